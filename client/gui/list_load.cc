// One step of a list load: one submission of one server's list request, its
// objects handed on, the request marked done at its end or failure.
#include "gui_list_load.h"
#include "gui_objects.h"

#include <cstdlib>

// Carries out a list request server by server, with a time limit and a count limit set on each
// request first. PrefetchQueryLoad can start all of a query's requests early, ListLoadNextReady
// tells whether an unsubmitted one has its answer, and ListLoadStep submits the next one and hands
// its objects to the handlers. The state shared between calls is the query's record of which
// requests are submitted.
int ListLoadSettings(RequestHandle request, long countLimit, long timeoutSeconds) {
  StatusList status = CC_GetRequestStatusList(request);
  AttrValue* timeout = nullptr;
  AttrValue* limit = nullptr;
  if (CC_AVCreateDeltaTime(status, &timeout, timeoutSeconds) != PS_OK) return PS_NO_MEMORY;
  int result = CC_SetAttributeType(request, CLASS_LOAD_SETTING, 103, timeout, nullptr);
  if (result != PS_OK) return result;
  // The count limit also travels in a delta-time value, like the timeout.
  if (CC_AVCreateDeltaTime(status, &limit, countLimit) != PS_OK) return PS_NO_MEMORY;
  return CC_SetAttributeType(request, CLASS_REQUEST, 1049, limit, nullptr);
}

int PrefetchListLoad(RequestHandle request, long countLimit, long timeoutSeconds) {
  int result = ListLoadSettings(request, countLimit, timeoutSeconds);
  return result == PS_OK ? CC_PrefetchRequest(request) : result;
}

// A failing request does not stop the others: all are tried, and the first failure is returned.
// The array from ListDPAHandles is freed here, but its requests are not closed.
int PrefetchQueryLoad(Query* query, long countLimit, long timeoutSeconds) {
  if (!query) return QUERY_NULL;
  RequestHandle* requests = nullptr;
  int count = 0;
  ListDPAHandles(query, &requests, &count);
  int first = PS_OK;
  for (int i = 0; i < count; ++i) {
    const int result = PrefetchListLoad(requests[i], countLimit, timeoutSeconds);
    if (first == PS_OK) first = result;
  }
  std::free(requests);
  return first;
}

// LIST_LOAD_WAITING means that unsubmitted requests exist but none has an answer yet;
// QUERY_NOTHING_TO_SUBMIT means that none is left, which includes an empty query.
int ListLoadNextReady(Query* query, RequestHandle* request) {
  if (request) *request = nullptr;
  if (!query || !request) return QUERY_NULL;
  bool left = false;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    if (node->submitted) continue;
    left = true;
    if (CC_AnswerReady(node->request, 0)) {
      *request = node->request;
      return QUERY_SUCCESS;
    }
  }
  return left ? LIST_LOAD_WAITING : QUERY_NOTHING_TO_SUBMIT;
}

int ListLoadStep(Query* query, ObjectKind kind, long countLimit, long timeoutSeconds,
                 const ListLoadHandlers* handlers) {
  if (!query) return QUERY_NULL;
  RequestHandle request = nullptr;
  const int next = GetNextHandleToSubmit(query, &request);
  if (next != QUERY_SUCCESS) return next;

  int result = ListLoadSettings(request, countLimit, timeoutSeconds);
  if (result == PS_OK) result = CC_SubmitRequest(request);
  if (result != PS_OK) {
    // Nothing further, not allowed (skipped silently), or a failure that
    // the window reports; this server is done for this load.
    SetHandleSubmitState(query, request, 1);
    if (result != PS_NOTHING_LEFT && result != PS_NOT_ALLOWED && handlers && handlers->serverFailed)
      handlers->serverFailed(handlers->data, request, result);
    // A failed server still counts as a successful step, so a caller that loops until another code
    // comes goes on to the next server.
    return QUERY_SUCCESS;
  }
  ObjectInstance* object = nullptr;
  while (GetObjInstanceFromDPA(request, &object, kind) == QUERY_SUCCESS) {
    // The handler takes over the object, which is not freed here after the call; without a handler
    // it is freed at once.
    if (handlers && handlers->object) handlers->object(handlers->data, request, object);
    else API__FreeObjectInstance(CC_GetRequestStatusList(request), object);
    object = nullptr;
  }
  return QUERY_SUCCESS;
}
