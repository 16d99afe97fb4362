// The IPP transport's entry: carries each request type to the CUPS
// operations that do it.
#include "ipp_list_private.h"
#include "ipp_operations_private.h"
#include "transport_private.h"

// Returns the chosen handler's result unchanged. Types that share a handler are not told apart
// here, so the handler must look at request.type itself.
int transportSubmit(PrintRequest& request) {
  switch (request.type) {
    case REQUEST_LIST:
    case REQUEST_QUERY: return ippSubmitList(request);
    case REQUEST_MODIFY:
    case REQUEST_SET: return ippSubmitModify(request);
    case REQUEST_PRINT: return ippSubmitPrint(request);
    case REQUEST_CANCEL:
    case REQUEST_CLEAN:
    case REQUEST_CREATE:
    case REQUEST_DELETE:
    case REQUEST_DISABLE:
    case REQUEST_ENABLE:
    case REQUEST_INTERRUPT:
    case REQUEST_PAUSE:
    case REQUEST_PROMOTE:
    case REQUEST_RESUBMIT:
    case REQUEST_RESUME:
    case REQUEST_SHUTDOWN: return ippSubmitOperation(request);
    // A new request type ends here until it gets a case above, and is refused without contacting a
    // server.
    default: return requestFail(request, PS_BAD_ARGUMENT, "The request has a type the print service does not know.");
  }
}
