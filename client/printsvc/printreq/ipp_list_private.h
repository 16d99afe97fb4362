// List and query requests of the IPP transport (ipp_list.cc).
#pragma once

#include "ipp_transport_private.h"

// The class of the objects a list or query hands out: the request's result
// class, else the class that spoolcmd's class setting names, else jobs of a
// server or the target's own class.
ObjectClass requestListClass(const PrintRequest& request, const ObjectAddress& target);
// One submission of a list or query: the next page of objects (PS_OK), or
// PS_NOTHING_LEFT once the list is done, or a failure with a condition.
int ippSubmitList(PrintRequest& request);
