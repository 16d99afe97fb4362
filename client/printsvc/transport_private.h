// The submit path: what CC_SubmitRequest / DPASubmitRequest hand the request
// to.  The transport is the IPP one of client/printsvc/printreq/ipp_*.cc; the
// library as first built carries only a stand-in in
// client/printsvc/printreq/ipp_submit.cc, which the IPP transport replaces.
#pragma once

#include "request_private.h"

// Carries the request to its server and fills request.results (and
// conditions) from the answer.  Called after the request layer has cleared
// the previous results and checked the request's shape.
// Returns PS_OK; for a list, PS_NOTHING_LEFT when nothing further is to
// come (request.listFinished is then set by the caller); PS_NOT_ALLOWED when
// the user may not; another negative code on failure.  Every failure leaves
// at least one condition on the request that says what went wrong.
// On entry: request.server is the server (NULL: the transport resolves
// request.operand or the target through the name service), request.target the
// object, request.attributes the settings, request.filter the filter tree,
// request.documents the documents, request.transportState what the
// transport kept from the request's previous submit (NULL at the first).
int transportSubmit(PrintRequest& request);

// Starts fetching a list or query's answers in the background (one worker
// per request; the submits then hand them out in order).  PS_OK, or
// PS_BAD_STATE with a condition for another request or one submitted
// already.
int transportPrefetch(PrintRequest& request);
// True when the next submit will not wait for a background fetch: its
// answer arrived, or the request has no fetch; waits at most `milliseconds`.
bool transportAnswerReady(PrintRequest& request, int milliseconds);
// The fetch's descriptor that is readable while the next submit will not
// wait; -1 for a request without a fetch (or a fetch without descriptor).
int transportAnswerDescriptor(PrintRequest& request);
