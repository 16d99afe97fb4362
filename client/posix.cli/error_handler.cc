// How spoolcmd reports a status on standard error, and the exit status that
// the first failure of a run gives.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cli_private.h"
#include "printreq.h"
#include "spoolbase.h"

namespace {

inline constexpr size_t MESSAGE_BUFFER_SIZE = 1024;

struct FreeBlock {
  void operator()(char* block) const { std::free(block); }
};
using Block = std::unique_ptr<char, FreeBlock>;

// The catalogue text with its one "%s" (if any) replaced by argument.  The
// text is never used as a printf format.
std::string fillIn(std::string text, const char* argument) {
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument != nullptr ? argument : "");
  return text;
}

// One warning or error of a request, taken off it; false when none is left.
bool nextCondition(RequestHandle request, Block* message, Block* detail) {
  int severity = 0;
  int code = 0;
  char* rawDetail = nullptr;
  char* rawMessage = nullptr;
  const bool found = DPAGetNextWarningOrError(request, &severity, &code, &rawDetail, &rawMessage) == PS_OK;
  message->reset(found ? rawMessage : nullptr);
  detail->reset(found ? rawDetail : nullptr);
  if (!found) {
    std::free(rawMessage);
    std::free(rawDetail);
  }
  return found && *message != nullptr;
}

void printCondition(const Block& message, const Block& detail) {
  std::fprintf(stderr, "%s\n", message.get());
  // The server's own words (or the library's reason), when the message
  // does not carry them already.
  if (detail != nullptr && detail.get()[0] != '\0' && std::strstr(message.get(), detail.get()) == nullptr)
    std::fprintf(stderr, " %s\n", detail.get());
}

// The library failure of a request: its warnings and errors (a list over
// every server has one per server that failed), after the operand when the
// first message does not name it itself.
void reportLibraryFailure(RequestHandle request, const char* text) {
  Block message;
  Block detail;
  const bool found = request != nullptr && nextCondition(request, &message, &detail);
  if (text != nullptr && (!found || std::strstr(message.get(), ":\n") == nullptr)) std::fprintf(stderr, "%s:\n ", text);
  if (!found) {
    // A request that failed without saying why still gets a line of its own.
    std::fprintf(stderr, "%s %s\n", ErrorSource2Str().c_str(), GetMsgText(CLI_LIBRARY_FAILED).c_str());
    return;
  }
  printCondition(message, detail);
  while (nextCondition(request, &message, &detail)) printCondition(message, detail);
}

}  // namespace

std::string GetMsgText(CliStatus id) {
  char buffer[MESSAGE_BUFFER_SIZE] = {};
  size_t length = 0;
  MSG_GetUnformatted(2, static_cast<unsigned long>(id), 0, sizeof buffer, &length, buffer);
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

std::string ErrorSource2Str() { return GetMsgText(CLI_MSG_SOURCE_PREFIX); }

int CLI__ErrHandler(RequestHandle request, CliStatus status, const char* text, int* exitStatus) {
  int code = 0;
  if (status == CLI_SUCCESS) {
    code = 0;
  } else if (status == CLI_LIBRARY_FAILED) {
    reportLibraryFailure(request, text);
    code = 1;
  } else {
    const std::string format = GetMsgText(status);
    if (text != nullptr && format.find("%s") == std::string::npos) {
      // The status's text does not name the operand: put it first.
      std::fprintf(stderr, "%s %s: %s\n", ErrorSource2Str().c_str(), text, format.c_str());
    } else {
      std::fprintf(stderr, "%s %s\n", ErrorSource2Str().c_str(), fillIn(format, text).c_str());
    }
    code = CLI_SUCCESS - status;
  }
  if (exitStatus != nullptr && *exitStatus == 0) *exitStatus = code;
  return code;
}
