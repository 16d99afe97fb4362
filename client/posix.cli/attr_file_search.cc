// Finding an attribute file: a plain name is looked for in each directory of
// PDPATH (unset: the home directory), a path is taken as it stands.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "cli_parse.h"
#include "spoolbase.h"

namespace {

// A file name in the library's form; nullopt when the library refuses it.
using PathCall = int (*)(const char*, size_t, char**, size_t*);
std::optional<std::string> callPathConversion(PathCall call, const std::string& name) {
  char* converted = nullptr;
  size_t length = 0;
  if (call(name.c_str(), name.size() + 1, &converted, &length) != PS_OK || converted == nullptr) {
    API__Free(converted);
    return std::nullopt;
  }
  std::string result(converted, length);
  API__Free(converted);
  return result;
}

bool isSearchedName(const std::string& name) {
  const std::optional<std::string> reverted = callPathConversion(FA_RevertFilePath, name);
  if (!reverted) return false;
  int search = 0;
  return FA_CheckFilePath(reverted->c_str(), reverted->size(), &search) == PS_OK && search != 0;
}

// The home directory: HOME, else the user's entry in the password database.
std::optional<std::string> homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr) return std::string(home);
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return std::string(entry->pw_dir);
  return std::nullopt;
}

std::string inDirectory(const std::string& directory, const std::string& name) {
  // An empty entry of PDPATH is the current directory, as in PATH.
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

std::vector<std::string> AttrFileCandidates(const std::string& fileName) {
  const std::optional<std::string> converted = callPathConversion(FA_ConvertFilePath, fileName);
  if (!converted) return {};
  if (!isSearchedName(fileName)) return {*converted};

  const char* searchPath = std::getenv("PDPATH");
  if (searchPath == nullptr) {
    const std::optional<std::string> home = homeDirectory();
    if (!home) return {};
    return {inDirectory(*home, *converted)};
  }
  if (*searchPath == '\0') return {*converted};

  std::vector<std::string> candidates;
  const std::string_view path = searchPath;
  size_t start = 0;
  while (true) {
    const size_t colon = path.find(':', start);
    const std::string directory(path.substr(start, colon == std::string_view::npos ? path.npos : colon - start));
    candidates.push_back(inDirectory(directory, *converted));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return candidates;
}

CliStatus OpenAttrFile(const std::wstring& fileName, FilePtr* file) {
  const std::optional<std::string> name = Wide2Str(fileName);
  if (!name) return CLI_NO_MEMORY;
  for (const std::string& candidate : AttrFileCandidates(*name)) {
    const std::optional<std::string> path = callPathConversion(FA_ConvertFilePath, candidate);
    if (!path) continue;
    // Opened without waiting: a FIFO must not block the command.
    const int fd = open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A directory opens for reading, but holds no expressions: look further.
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      close(fd);
      continue;
    }
    FilePtr opened(fdopen(fd, "r"));
    if (!opened) {
      close(fd);
      continue;
    }
    *file = std::move(opened);
    return CLI_SUCCESS;
  }
  return CLI_FILE_NOT_FOUND;
}
