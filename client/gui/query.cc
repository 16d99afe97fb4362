// Building and submitting a Query: one list request per server, all with the
// same requested attributes, target and filters; the debug counters.
#include <cstdio>
#include <cstdlib>

#include "attribute_registry.h"
#include "gui_objects.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "gui_values.h"
#include "query_private.h"

namespace {

// A Query is a linked chain of nodes, each owning one request handle, and the functions here edit
// that chain as a unit. CreateQuery starts it with one request, AddServerToQuery addresses or
// extends it, and the attribute, target and filter calls repeat the same change on each node. A
// request opened later copies the tail's settings, while the edits touch only nodes already
// present. SubmitQuery sends the whole chain; GetNextHandleToSubmit and SetHandleSubmitState let a
// caller send the requests one by one, sharing the node's submitted flag. DestroyQuery closes the
// handles, so handles given out must not outlive the Query.
int createdCount = 0;
int destroyedCount = 0;

// Takes over the request only on success; on nullptr the caller still has to close it.
QueryRequestNode* appendNode(Query* query, RequestHandle request) {
  auto* node = static_cast<QueryRequestNode*>(std::calloc(1, sizeof(QueryRequestNode)));
  if (!node) return nullptr;
  node->request = request;
  if (query->tail) query->tail->next = node;
  else query->head = node;
  query->tail = node;
  // The first node becomes the start of the result walk; later appends leave a walk already under
  // way where it is.
  if (!query->cursor) query->cursor = query->head;
  return node;
}

// Every value of the request's own requested attributes (1001).
void readRequestedAttributes(RequestHandle request, AttrValue*** values, int* count) {
  *values = nullptr;
  *count = 0;
  if (CC_FindAttributeType(request, GROUP_REQUEST, CLASS_REQUEST, ATTR_REQUESTED_ATTRIBUTES) != PS_OK) return;
  AttrValue* value = nullptr;
  while (CC_GetValueIncr(request, &value) == PS_OK) {
    // The result goes to a separate pointer because a failed realloc leaves the old array valid,
    // and the values read so far stay reachable through *values.
    auto* grown = static_cast<AttrValue**>(std::realloc(*values, sizeof(AttrValue*) * (*count + 1)));
    if (!grown) {
      CC_AVDel(CC_GetRequestStatusList(request), value);
      break;
    }
    *values = grown;
    (*values)[(*count)++] = value;
  }
}

// Adds one identifier to a request's requested attributes.  The list is set
// again as a whole: a request made from a template holds the attribute but
// has none "just set" to append to.
int addRequestedAttribute(RequestHandle request, ObjectClass objectClass, AttributeIdentifier attribute) {
  StatusList status = CC_GetRequestStatusList(request);
  AttrValue** held = nullptr;
  int heldCount = 0;
  readRequestedAttributes(request, &held, &heldCount);
  // The result class is set only along with the first attribute; once the request holds values,
  // objectClass has no effect.
  if (heldCount == 0 && CC_SetResultClass(request, objectClass) != PS_OK) return QUERY_FAILURE;
  AttrValue* added = queryMakeIdentifier(status, attribute);
  if (!added) {
    GUI_FreeAVList(status, held, heldCount);
    return QUERY_FAILURE;
  }
  // The first value replaces the list and the rest are appended in order. Holding A and B and
  // adding C gives set A, append B, append C; with nothing held, C itself is set and the append
  // below is skipped.
  int result =
      CC_SetAttributeType(request, CLASS_REQUEST, ATTR_REQUESTED_ATTRIBUTES, heldCount ? held[0] : added, nullptr);
  // After a failure the values not yet handed over are deleted here, since no later call will take
  // them.
  for (int i = 1; i < heldCount; ++i)
    if (result == PS_OK) result = CC_AppendValue(request, held[i]);
    else CC_AVDel(status, held[i]);
  if (heldCount) {
    if (result == PS_OK) result = CC_AppendValue(request, added);
    else CC_AVDel(status, added);
  }
  // Frees the pointer array alone; each value has by now been passed to the request or deleted.
  std::free(held);
  return result == PS_OK ? QUERY_SUCCESS : QUERY_FAILURE;
}

}  // namespace

int CreateQuery(Query** query) {
  if (!query) return QUERY_NULL;
  *query = static_cast<Query*>(std::calloc(1, sizeof(Query)));
  if (!*query) return QUERY_NO_MEMORY;
  RequestHandle request = nullptr;
  if (CC_OpenRequest(&request, REQUEST_LIST, nullptr) != PS_OK) {
    // This failure leaves *query non-null, so it counts as a creation and the caller still has to
    // call DestroyQuery. The out-of-memory exits leave *query null and are not counted.
    ++createdCount;  // the caller holds a Query without requests
    return QUERY_FAILURE;
  }
  if (!appendNode(*query, request)) {
    CC_CloseRequest(&request);
    std::free(*query);
    *query = nullptr;
    return QUERY_NO_MEMORY;
  }
  ++createdCount;
  return QUERY_SUCCESS;
}

// A failed close is reported but does not stop the teardown: the remaining nodes are still freed
// and *query becomes null either way.
int DestroyQuery(Query** query) {
  if (!query || !*query) return QUERY_NULL;
  int result = QUERY_SUCCESS;
  for (QueryRequestNode* node = (*query)->head; node;) {
    // The successor is read before the node is freed.
    QueryRequestNode* next = node->next;
    if (CC_CloseRequest(&node->request) != PS_OK) result = QUERY_FAILURE;
    std::free(node);
    node = next;
  }
  // The result is ignored because FreeList reports failure for a query that was never sorted.
  FreeList(&(*query)->sorted);
  std::free(*query);
  *query = nullptr;
  ++destroyedCount;
  return result;
}

// Adding the same server twice changes nothing. Starting with one unaddressed request, server A
// takes that request, server B opens a second one, and A again returns success at once.
int AddServerToQuery(Query* query, const ObjectInstance* object) {
  if (!query) return QUERY_NULL;
  if (!object || !object->server) return QUERY_FAILURE;
  QueryRequestNode* unaddressed = nullptr;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    AttrValue* server = nullptr;
    const int result = CC_GetRequestServer(node->request, &server);
    // Only the first request without a server is remembered, and the search goes on because a
    // later node may already hold this server.
    if (result == REQUEST_HAS_NO_SERVER && !unaddressed) unaddressed = node;
    CC_AVDel(CC_GetRequestStatusList(node->request), server);
    if (result == PS_OK && queryRequestHasServer(node->request, object->server)) return QUERY_SUCCESS;
  }
  QueryRequestNode* target = unaddressed;
  if (!target) {
    // A new request carries the attributes and filters set so far.
    RequestHandle request = nullptr;
    if (CC_OpenRequest(&request, REQUEST_LIST, query->tail ? query->tail->request : nullptr) != PS_OK)
      return QUERY_FAILURE;
    AttrValue* server = nullptr;
    // The server is copied under the new request's own status list, and the request joins the
    // chain only once it is addressed, so a failure leaves the query as it was.
    if (CC_AVCopy(CC_GetRequestStatusList(request), object->server, &server) != PS_OK ||
        CC_SetObjectInstance(request, server, nullptr) != PS_OK) {
      CC_CloseRequest(&request);
      return QUERY_FAILURE;
    }
    if (!appendNode(query, request)) {
      CC_CloseRequest(&request);
      return QUERY_NO_MEMORY;
    }
    return QUERY_SUCCESS;
  }
  AttrValue* server = nullptr;
  if (CC_AVCopy(CC_GetRequestStatusList(target->request), object->server, &server) != PS_OK) return QUERY_FAILURE;
  return CC_SetObjectInstance(target->request, server, nullptr) == PS_OK ? QUERY_SUCCESS : QUERY_FAILURE;
}

// Stops at the first failure, so earlier requests may already have the attribute while later ones
// do not.
int AddAttributeToQuery(Query* query, ObjectClass objectClass, AttributeIdentifier attribute) {
  if (!query) return QUERY_NULL;
  for (QueryRequestNode* node = query->head; node; node = node->next)
    if (addRequestedAttribute(node->request, objectClass, attribute) != QUERY_SUCCESS) return QUERY_FAILURE;
  return QUERY_SUCCESS;
}

// The object's server is set on each request along with the identification, replacing the server
// given before. Each request gets its own copies, made under its own status list.
int AddObjectInstanceToQuery(Query* query, const ObjectInstance* object) {
  if (!query) return QUERY_NULL;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    StatusList status = CC_GetRequestStatusList(node->request);
    AttrValue* server = nullptr;
    AttrValue* identification = nullptr;
    if (object && object->server && CC_AVCopy(status, object->server, &server) != PS_OK) return QUERY_FAILURE;
    if (object && object->identification && CC_AVCopy(status, object->identification, &identification) != PS_OK) {
      CC_AVDel(status, server);
      return QUERY_FAILURE;
    }
    if (!object) {
      // No target: the whole list of the request's server.
      if (CC_SetObjectInstance(node->request, nullptr, nullptr) != PS_OK) return QUERY_FAILURE;
      continue;
    }
    if (CC_SetObjectInstance(node->request, server, identification) != PS_OK) return QUERY_FAILURE;
  }
  return QUERY_SUCCESS;
}

// Unlike AddAttributeToQuery, a failure on one request does not keep the others from getting the
// filter; the result reports it at the end.
int AddFilterToQuery(Query* query, int relation, AttributeIdentifier attribute, const AttrValue* value) {
  if (!query) return QUERY_NULL;
  int result = QUERY_SUCCESS;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    StatusList status = CC_GetRequestStatusList(node->request);
    // The request's top filter, when it has one, is the parent of the new node.
    FilterHandle top = nullptr;
    if (!CC_FilterIsEmpty(node->request) && CC_GetTopFilter(node->request, &top) != PS_OK) top = nullptr;
    AttrValue* copy = nullptr;
    if (value && CC_AVCopy(status, value, &copy) != PS_OK) copy = nullptr;
    // A null value is passed on as it is, which succeeds only for RELATION_PRESENT; a value that
    // could not be copied counts as a failure even for that relation.
    if ((value && !copy) ||
        queryAddFilterCriterion(node->request, &top, FILTER_AND, relation, attribute, copy) != QUERY_SUCCESS)
      result = QUERY_FAILURE;
  }
  return result;
}

int SubmitQuery(Query* query) {
  if (!query) return QUERY_NULL;
  int result = QUERY_SUCCESS;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    if (CC_SubmitRequest(node->request) != PS_OK) result = QUERY_SUBMIT_FAILED;
    // Set even when the submission failed, so GetNextHandleToSubmit will not offer this request
    // again unless its state is put back to 0.
    node->submitted = 1;
  }
  return result;
}

// Does not mark the request it returns: without SetHandleSubmitState in between, the next call
// yields the same handle.
int GetNextHandleToSubmit(Query* query, RequestHandle* request) {
  if (request) *request = nullptr;
  if (!query || !request) return QUERY_NULL;
  for (QueryRequestNode* node = query->head; node; node = node->next)
    if (!node->submitted) {
      *request = node->request;
      return QUERY_SUCCESS;
    }
  return QUERY_NOTHING_TO_SUBMIT;
}

int SetHandleSubmitState(Query* query, RequestHandle request, int state) {
  if (!query) return QUERY_NULL;
  for (QueryRequestNode* node = query->head; node; node = node->next)
    if (node->request == request) {
      node->submitted = state;
      return QUERY_SUCCESS;
    }
  // An unknown handle gives the same code as a null query.
  return QUERY_NULL;
}

// The caller frees the array with free(), but the handles in it still belong to the query. On
// failure the array is null and the count 0.
int ListDPAHandles(Query* query, RequestHandle** requests, int* count) {
  if (requests) *requests = nullptr;
  if (count) *count = 0;
  if (!query || !requests || !count) return QUERY_NULL;
  int total = 0;
  for (QueryRequestNode* node = query->head; node; node = node->next) ++total;
  if (total == 0) return QUERY_SUCCESS;
  *requests = static_cast<RequestHandle*>(std::calloc(static_cast<size_t>(total), sizeof(RequestHandle)));
  if (!*requests) return QUERY_NO_MEMORY;
  // *count was cleared on entry, serves as the write index and ends equal to total.
  for (QueryRequestNode* node = query->head; node; node = node->next) (*requests)[(*count)++] = node->request;
  return QUERY_SUCCESS;
}

void QueryPrintDebug() {
  std::printf("Number Creates = %d and number Destroys = %d\n", createdCount, destroyedCount);
  std::fflush(stdout);
}

int QueryCreateCount() { return createdCount; }
int QueryDestroyCount() { return destroyedCount; }
