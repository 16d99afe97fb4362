// Helpers that the query, filter and operation files of the GUI library
// share: values made for requests and the server test of a request.
#pragma once

#include "gui_objects.h"
#include "gui_query.h"

// A new SimpleName of `text` (code set 5); NULL when it cannot be made.
AttrValue* queryMakeSimpleName(StatusList status, const char* text);
// A new Identifier value; NULL when it cannot be made.
AttrValue* queryMakeIdentifier(StatusList status, AttributeIdentifier identifier);
// True when the request's server is `server` (CC_AVCompare order 0).
bool queryRequestHasServer(RequestHandle request, const AttrValue* server);
