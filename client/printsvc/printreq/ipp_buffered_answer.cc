// IPP answers read whole into one buffer, in large pieces, and decoded
// there by the library's own decoder.
#include <poll.h>

#include <cstring>

#include "ipp_buffered_answer_private.h"
#include "ipp_transport_private.h"

namespace {

constexpr size_t FIRST_PIECE = 64 * 1024;

// Reads the rest of the answer's body into one buffer.  False when the
// connection broke (the bytes so far stay: the decoder tells a cut message)
// or the body is larger than any answer may be (*tooLarge).
bool readBody(http_t* http, std::unique_ptr<char[]>* bytes, size_t* size, bool* tooLarge) {
  const off_t announced = httpGetLength2(http);
  const bool known = announced > 0 && static_cast<unsigned long long>(announced) <= MAX_ANSWER_BYTES;
  size_t capacity = known ? static_cast<size_t>(announced) : FIRST_PIECE;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  size_t used = 0;
  bool ok = true;
  for (;;) {
    if (used == capacity) {
      if (known) break;  // all that was announced
      if (capacity >= MAX_ANSWER_BYTES) {
        *tooLarge = true;
        ok = false;
        break;
      }
      auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::memcpy(larger.get(), buffer.get(), used);
      buffer = std::move(larger);
      capacity *= 2;
    }
    ssize_t count = httpRead2(http, buffer.get() + used, capacity - used);
    if (count < 0) ok = false;
    if (count <= 0) break;
    used += static_cast<size_t>(count);
  }
  *bytes = std::move(buffer);
  *size = used;
  return ok;
}

}  // namespace

std::unique_ptr<IppMessage> ippDoRequestBuffered(http_t* http, ipp_t* request, const char* resource, bool* broken,
                                                 std::string* invalid) {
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
    return ippMessageFromIpp(cupsDoRequest(http, request, resource));
  }
  ippDelete(request);
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  bool tooLarge = false;
  readBody(http, &bytes, &size, &tooLarge);
  *broken = true;
  if (tooLarge) {
    *invalid = "the answer is larger than " + std::to_string(MAX_ANSWER_BYTES >> 20) + " MB";
    return nullptr;
  }
  IppDecodeStatus decoded = IppDecodeStatus::Malformed;
  std::string error;
  auto response = ippMessageDecode(std::move(bytes), size, &decoded, &error);
  if (decoded == IppDecodeStatus::Malformed) *invalid = "the answer is no valid IPP message: " + error;
  if (!response) return nullptr;
  *broken = false;
  httpFlush(http);  // whatever follows the IPP message, and the end of the body
  return response;
}
