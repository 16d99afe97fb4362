// An IPP exchange without document data whose answer is read through a
// buffer of its own (ipp_buffered_answer.cc).
#pragma once

#include <cups/cups.h>

// Sends `request` (consumed) on `http` and reads the answer as
// cupsDoRequest does, but in large pieces: libcups reads an answer field by
// field straight off the socket, four reads per attribute, which for a long
// job list is tens of thousands of system calls.  An HTTP answer other than
// 200 (a password wanted, a refusal) is left to libcups, which sends the
// request again and authenticates or reports it as always: the server did
// not act on a request it refused.  NULL with *broken set when the
// connection broke before the whole answer came (the server may have acted
// on the request: it is never sent again); NULL without it when libcups
// failed, with cupsLastError() saying why.  A kept connection that the
// server closed while it was idle is opened again first.
ipp_t* ippDoRequestBuffered(http_t* http, ipp_t* request, const char* resource, bool* broken);
