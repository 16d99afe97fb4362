// The entry functions of the grammar fuzz targets (grammar_entries.h).
#include "grammar_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli_parse.h"

namespace {

// Once per process: a UTF-8 locale, so that multibyte texts reach the
// grammars, and a private folder for the attribute files.
const std::string& setUp() {
  static const std::string folder = [] {
    std::setlocale(LC_ALL, "C.UTF-8");
    char pattern[] = "/tmp/spoolcmd-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    // Plain names are searched here, so a file can name itself as "self".
    setenv("PDPATH", made, 1);
    return std::string(made);
  }();
  return folder;
}

// The input as a command-line argument would hold it: up to its first NUL.
std::string asArgument(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

// The commands whose rules differ for the grammars.
constexpr RequestType commands[] = {REQUEST_MODIFY, REQUEST_PRINT, REQUEST_LIST, REQUEST_CANCEL};

struct Request {
  RequestHandle handle = nullptr;
  explicit Request(RequestType type) {
    if (DPAOpenRequest(&handle, type, nullptr) != PS_OK) std::abort();
  }
  ~Request() { DPACloseRequest(handle); }
};

// Every status the grammars return is one of spoolcmd's status ids.
void checkStatus(CliStatus status) {
  if (status < CLI_BAD_OPTION || status > CLI_SUCCESS) std::abort();
}

}  // namespace

int fuzzAttrExpression(const uint8_t* data, size_t size) {
  setUp();
  const std::string text = asArgument(data, size);
  for (RequestType command : commands) {
    Request request(command);
    int filterGiven = 0;
    checkStatus(CLI__ParseExtAttrs(request.handle, command, text.c_str(), &filterGiven));
  }
  return 0;
}

int fuzzAttrFile(const uint8_t* data, size_t size) {
  const std::string& folder = setUp();
  // A file may name any file; devices and kernel files never end (the
  // user who names /dev/zero asked for it), so the fuzzer stays off them.
  const std::string content(reinterpret_cast<const char*>(data), size);
  for (const char* endless : {"/dev", "/proc", "/sys"})
    if (content.find(endless) != std::string::npos) return -1;
  const std::string path = folder + "/self";
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (RequestType command : {REQUEST_MODIFY, REQUEST_LIST}) {
    Request request(command);
    int filterGiven = 0;
    checkStatus(CLI__ParseAttrFile(request.handle, command, "self", &filterGiven));
  }
  return 0;
}

int fuzzRequestedAttrs(const uint8_t* data, size_t size) {
  setUp();
  const std::string text = asArgument(data, size);
  for (RequestType command : {REQUEST_LIST, REQUEST_CREATE}) {
    Request request(command);
    checkStatus(CLI__ParseReqAttrs(request.handle, 1, command, text.c_str()));
    // Inside an expression the list ends where the next item starts.
    Request inExpression(command);
    int filterGiven = 0;
    const std::string expression = std::string(OID_REQUESTED_ATTRIBUTES) + "=" + text;
    checkStatus(CLI__ParseExtAttrs(inExpression.handle, command, expression.c_str(), &filterGiven));
  }
  return 0;
}

int fuzzFilterExpression(const uint8_t* data, size_t size) {
  setUp();
  const std::string text = asArgument(data, size);
  Request request(REQUEST_LIST);
  checkStatus(CLI__ParseFilterExp(request.handle, text.c_str()));
  return 0;
}
