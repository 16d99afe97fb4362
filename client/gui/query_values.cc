// Values made for the requests of queries and operations, and whether a
// request is addressed to a server.
#include <cstring>

#include "gui_operations.h"
#include "printvalue.h"
#include "query_private.h"

// Makes values under a request's status list and uses them in filters and server tests; the makers
// turn any library failure into a null pointer.
AttrValue* queryMakeSimpleName(StatusList status, const char* text) {
  if (!text) return nullptr;
  AttrValue* value = nullptr;
  const size_t length = std::strlen(text);
  // The library takes a 16-bit length: 65535 bytes still fit, while 65536 would be cast to 0.
  if (length > UINT16_MAX) return nullptr;
  if (CC_AVCreateSimpleName(status, &value, CODE_SET_DEFAULT, text, static_cast<uint16_t>(length)) != PS_OK)
    return nullptr;
  return value;
}

AttrValue* queryMakeIdentifier(StatusList status, AttributeIdentifier identifier) {
  AttrValue* value = nullptr;
  if (CC_AVCreateIdentifier(status, &value, identifier) != PS_OK) return nullptr;
  return value;
}

int queryAddFilterCriterion(RequestHandle request, FilterHandle* under, int combination, int relation,
                            AttributeIdentifier attribute, AttrValue* value) {
  FilterHandle node = nullptr;
  // The value is deleted here because no filter item will take it over. The null check comes
  // first, so no filter node is opened for a criterion that lacks its value.
  if ((!value && relation != RELATION_PRESENT) || CC_OpenFilter(request, *under, combination, &node) != PS_OK) {
    CC_AVDel(CC_GetRequestStatusList(request), value);
    return QUERY_FAILURE;
  }
  if (CC_SetFilterItem(request, node, relation, attribute, value) != PS_OK) return QUERY_FAILURE;
  *under = node;
  return QUERY_SUCCESS;
}

// A server that cannot be read or compared counts as no match, so AddServerToQuery goes on
// searching.
bool queryRequestHasServer(RequestHandle request, const AttrValue* server) {
  AttrValue* own = nullptr;
  if (CC_GetRequestServer(request, &own) != PS_OK) return false;
  int order = 1;
  const bool same = CC_AVCompare(CC_GetRequestStatusList(request), own, server, &order) == PS_OK && order == 0;
  CC_AVDel(CC_GetRequestStatusList(request), own);
  return same;
}
