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

// Adds one criterion to a request's filters: a node combining by
// `combination` under *under (NULL: at the top) with one item comparing
// `attribute` with `value` by `relation`.  The value is adopted; NULL stands
// for a value that could not be made, and only RELATION_PRESENT needs none.
// QUERY_SUCCESS and *under the new node; QUERY_FAILURE when the criterion
// could not be set, which the caller must report: its list would show more
// objects than were asked for.
int queryAddFilterCriterion(RequestHandle request, FilterHandle* under, int combination, int relation,
                            AttributeIdentifier attribute, AttrValue* value);
