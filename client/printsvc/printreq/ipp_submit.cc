// Stand-in for the IPP transport: a library built without it fails every
// submit with a plain condition.  The IPP transport replaces this file.
#include "transport_private.h"

int transportSubmit(PrintRequest& request) {
  return requestFail(request, PS_NO_TRANSPORT,
                     "The print service library has no transport: the request was not sent.");
}
