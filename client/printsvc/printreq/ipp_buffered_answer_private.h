// An IPP exchange without document data whose answer is read whole into
// one buffer and decoded there (ipp_buffered_answer.cc).
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

#include "ipp_message_private.h"

// Sends `request` (consumed) on `http` and reads the answer as
// cupsDoRequest does, but its whole body at once, in large pieces, decoded
// by the library's own decoder: libcups reads an answer field by field
// straight off the socket, four reads per attribute, and keeps every name
// and text in a string pool that all threads share under one lock.  An
// HTTP answer other than 200 (a password wanted, a refusal) is left to
// libcups, which sends the request again and authenticates or reports it
// as always: the server did not act on a request it refused.  NULL with
// *broken set when the connection broke before the whole answer came, or
// the answer is no IPP message (then *invalid says why); the server may
// have acted on the request: it is never sent again.  NULL without
// *broken when libcups failed, with cupsLastError() saying why.  A kept
// connection that the server closed while it was idle is opened again
// first.
std::unique_ptr<IppMessage> ippDoRequestBuffered(http_t* http, ipp_t* request, const char* resource, bool* broken,
                                                 std::string* invalid);
// The most bytes an answer may have: far above any list CUPS gives.
inline constexpr size_t MAX_ANSWER_BYTES = size_t{256} << 20;
