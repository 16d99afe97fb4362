// The entry functions of the grammar fuzz targets (grammar_entries.h).
#include "grammar_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_parse.h"

namespace {

// The private folder of the attribute files; plain storage, so that it
// is still there when the exit handler removes the folder.
char folder[64];

void removeFolder() { std::filesystem::remove_all(folder); }

// Once per process: a UTF-8 locale, so that multibyte texts reach the
// grammars, and the private folder.
const char* setUp() {
  if (folder[0] != '\0') return folder;
  std::setlocale(LC_ALL, "C.UTF-8");
  // In memory where the machine has it: the file fuzzer writes a file a run.
  struct stat shm {};
  const char* base = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm" : "/tmp";
  std::snprintf(folder, sizeof folder, "%s/spoolcmd-fuzz-XXXXXX", base);
  if (mkdtemp(folder) == nullptr) std::abort();
  // Plain names are searched here, so a file can name itself as "self".
  setenv("PDPATH", folder, 1);
  std::atexit(removeFolder);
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
  if (status < CLI_FILE_NAMES_ITSELF || status > CLI_SUCCESS) std::abort();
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
  const std::string folderName = setUp();
  // A file may name any file; devices and kernel files never end (the
  // user who names /dev/zero asked for it), so the fuzzer stays off them.
  const std::string content(reinterpret_cast<const char*>(data), size);
  for (const char* endless : {"/dev", "/proc", "/sys"})
    if (content.find(endless) != std::string::npos) return -1;
  const std::string path = folderName + "/self";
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
