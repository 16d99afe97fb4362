// CC_GetRequestServer: the server a request is addressed to, as a new
// SimpleName made under the request's own status list.
#include "gui_operations.h"

int CC_GetRequestServer(RequestHandle request, AttrValue** server) {
  if (!server) return PS_BAD_ARGUMENT;
  *server = nullptr;
  if (!request) return PS_BAD_ARGUMENT;
  AttrValue* own = nullptr;
  const int result = CC_GetRequestServerValue(request, &own);
  if (result == PS_ABSENT) return REQUEST_HAS_NO_SERVER;
  if (result != PS_OK) return result;
  // The server is held as a SimpleName; a copy under the request's list
  // compares equal to every value that addressed the request.
  StatusList status = CC_GetRequestStatusList(request);
  const int copied = CC_AVCopy(status, own, server);
  CC_AVDel(status, own);
  if (copied != PS_OK) *server = nullptr;
  return copied;
}
