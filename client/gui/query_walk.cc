// Walking the result objects of a Query, request after request.
#include "gui_objects.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "query_private.h"

namespace {

// A new instance of the request's current object: its identification, the
// request's result class and server, and the user's privilege bits on it.
ObjectInstance* instanceOfCurrentObject(RequestHandle request, AttrValue* identification, ObjectKind kind) {
  StatusList status = CC_GetRequestStatusList(request);
  AttrValue* server = nullptr;
  if (CC_GetRequestServer(request, &server) != PS_OK) server = nullptr;
  ObjectInstance* object = API__CreateObjectInstance(status, kind, server, identification, 0);
  if (!object) return nullptr;
  ObjectClass resultClass = CLASS_REQUEST;
  if (CC_GetResultClass(request, &resultClass) == PS_OK) object->objectClass = resultClass;
  GetPrivilegeLevelFromDPAHandle(status, request, object, 0);
  return object;
}

}  // namespace

int GetObjInstanceFromDPA(RequestHandle request, ObjectInstance** object, ObjectKind kind) {
  if (object) *object = nullptr;
  if (!request || !object) return QUERY_FETCH_ERROR;
  AttrValue* identification = nullptr;
  if (CC_GetObjectInstance(request, nullptr, &identification) != PS_OK) return QUERY_FETCH_ERROR;
  *object = instanceOfCurrentObject(request, identification, kind);
  return *object ? QUERY_SUCCESS : QUERY_FETCH_ERROR;
}

int GetObjInstance(Query* query, ObjectInstance** object, ObjectKind kind) {
  if (object) *object = nullptr;
  if (!query || !object) return QUERY_NULL;
  for (;;) {
    if (!query->cursor) {
      query->cursor = query->head;
      return QUERY_END_OF_RESULTS;
    }
    AttrValue* identification = nullptr;
    const int result = CC_GetObjectInstance(query->cursor->request, nullptr, &identification);
    if (result > 0) {
      // This request has no further object; its next walk starts again.
      query->cursor = query->cursor->next;
      continue;
    }
    if (result < 0) return QUERY_FETCH_ERROR;
    *object = instanceOfCurrentObject(query->cursor->request, identification, kind);
    return *object ? QUERY_SUCCESS : QUERY_NO_MEMORY;
  }
}

int ResetQuery(Query* query) {
  if (!query) return QUERY_NULL;
  // Run each request from the cursor on to its end: its walk then restarts.
  for (QueryRequestNode* node = query->cursor; node; node = node->next) {
    AttrValue* identification = nullptr;
    while (CC_GetObjectInstance(node->request, nullptr, &identification) == PS_OK) {
      CC_AVDel(CC_GetRequestStatusList(node->request), identification);
      identification = nullptr;
    }
  }
  query->cursor = query->head;
  return QUERY_SUCCESS;
}
