// IPP answers read through a buffer: the bytes of the answer's body come
// off the connection 64 KB at a time and the IPP parser reads from them.
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ipp_buffered_answer_private.h"
#include "ipp_transport_private.h"

namespace {

struct BufferedBody {
  explicit BufferedBody(http_t* connection) : http(connection), data(64 * 1024) {}
  http_t* http;
  std::vector<char> data;
  size_t used = 0;
  size_t next = 0;
};

// ippReadIO's reader: what is asked, from the buffer, refilled as needed;
// fewer bytes than asked only at the end of the body or on an error.
ssize_t readFromBuffer(void* context, ipp_uchar_t* buffer, size_t wanted) {
  auto* body = static_cast<BufferedBody*>(context);
  size_t given = 0;
  while (given < wanted) {
    if (body->next == body->used) {
      ssize_t count = httpRead2(body->http, body->data.data(), body->data.size());
      if (count <= 0) break;
      body->used = static_cast<size_t>(count);
      body->next = 0;
    }
    size_t piece = std::min(wanted - given, body->used - body->next);
    std::memcpy(buffer + given, body->data.data() + body->next, piece);
    body->next += piece;
    given += piece;
  }
  return static_cast<ssize_t>(given);
}

}  // namespace

ipp_t* ippDoRequestBuffered(http_t* http, ipp_t* request, const char* resource, bool* broken) {
  *broken = false;
  // A kept connection that has something to read between exchanges was
  // closed by the server (CUPS ends idle ones): open it again before
  // anything is sent, so that no request goes into a dead connection (when
  // that fails, the send below fails with libcups's reason).
  if (pollfd idle{httpGetFd(http), POLLIN | POLLRDHUP, 0}; idle.fd >= 0 && poll(&idle, 1, 0) > 0)
    httpReconnect2(http, transportTimeoutSeconds() * 1000, nullptr);
  http_status_t status = cupsSendRequest(http, request, resource, ippLength(request));
  if (status == HTTP_STATUS_CONTINUE) {
    do status = httpUpdate(http);
    while (status == HTTP_STATUS_CONTINUE);
  }
  if (status == HTTP_STATUS_ERROR) {
    ippDelete(request);
    *broken = true;
    return nullptr;
  }
  if (status != HTTP_STATUS_OK) {
    // Refused before the server read the request: libcups's own way.
    httpFlush(http);
    return cupsDoRequest(http, request, resource);
  }
  ippDelete(request);
  ipp_t* response = ippNew();
  BufferedBody body(http);
  if (ippReadIO(&body, readFromBuffer, 1, nullptr, response) != IPP_STATE_DATA) {
    ippDelete(response);
    *broken = true;
    return nullptr;
  }
  httpFlush(http);  // whatever follows the IPP message, and the end of the body
  return response;
}
