// Finding things for the value readers: the request of a query that holds
// an object, and the server of a named object in the name service.
#include "gui_objects.h"
#include "gui_query.h"
#include "printreq.h"
#include "spoolbase.h"
#include "value_helpers_private.h"

namespace {

// False only when the request's server is readable and differs from the
// object's; a comparison that itself fails does not rule the request out.
bool mayHoldServer(RequestHandle request, const AttrValue* server) {
  AttrValue* requestServer = nullptr;
  if (CC_GetRequestServerValue(request, &requestServer) != PS_OK || !requestServer) return false;
  OwnedValue owned(requestServer);
  int order = 0;
  if (CC_AVCompare(nullptr, requestServer, server, &order) != PS_OK) return true;
  return order == 0;
}

}  // namespace

RequestHandle GetDPAHandle(Query* query, const ObjectInstance* object) {
  if (!query) return nullptr;
  if (!object) return query->cursor ? query->cursor->request : nullptr;
  // Without an identification there is nothing to position on (asking the
  // library for "no identification" would step to some other object).
  if (!object->identification) return nullptr;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    if (!node->request) continue;
    if (object->server && !mayHoldServer(node->request, object->server)) continue;
    AttrValue* found = nullptr;
    if (CC_GetObjectInstance(node->request, object->identification, &found) == PS_OK) {
      CC_AVDel(nullptr, found);
      return node->request;
    }
  }
  return nullptr;
}

AttrValue* LookupServerName(const AttrValue* identification, ObjectClass objectClass) {
  const auto name = identificationName(nullptr, identification);
  if (!name) return nullptr;
  NSObject* record = nullptr;
  if (NS_GetObject(DPAClassToNSClass(objectClass), name->c_str(), 0, &record) != 0 || !record) return nullptr;
  AttrValue* server = nullptr;
  if (record->serverName) {
    const std::string serverName = record->serverName;
    if (serverName.size() <= UINT16_MAX)
      CC_AVCreateSimpleName(nullptr, &server, CODE_SET_DEFAULT, serverName.data(),
                            static_cast<uint16_t>(serverName.size()));
  }
  NS_FreeObject(record);
  return server;
}
