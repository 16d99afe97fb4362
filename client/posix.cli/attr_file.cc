// Attribute files (option letter X, and the attribute-file pseudo attribute
// of an expression): attribute expressions line by line, with comments and
// empty lines; a file may name further files, but never itself.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "cli_parse.h"
#include "spoolbase.h"

namespace {

// One read takes at most this many characters less one; a longer line is
// taken in pieces, each parsed as a line of its own.
constexpr int kLineBufferSize = 5000;
// The largest attribute file read: far above any list of expressions.
constexpr size_t kMaxFileBytes = 1024 * 1024;

// The files being parsed, outermost first: a file that is among them
// already names itself, directly or through the files after it.
struct OpenFile {
  dev_t device;
  ino_t inode;
  std::string name;
};
std::vector<OpenFile> filesInProgress;

// Keeps a file on filesInProgress while it is parsed.
struct InProgress {
  explicit InProgress(OpenFile file) { filesInProgress.push_back(std::move(file)); }
  ~InProgress() { filesInProgress.pop_back(); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
};

void reportCycle(const std::string& name) {
  std::string chain;
  for (const OpenFile& file : filesInProgress) chain += file.name + " -> ";
  std::fprintf(stderr, "%s the attribute file %s names itself: %s%s\n", MSG_SourcePrefix(), name.c_str(),
               chain.c_str(), name.c_str());
}

bool isSkippedLine(std::wstring_view line) {
  skipBlanks(line);
  return line.empty() || line[0] == L'#';
}

// An attribute file is read whole, first, and only when it is a regular
// file of a sane size without NUL bytes: a FIFO, a device such as
// /dev/zero or a huge file would block or flood the command, and a NUL
// byte would cut its line short without a word.  False after a line on
// standard error that says why.
bool readWhole(FILE* file, const struct stat& info, const std::string& name, std::string* content) {
  const char* const prefix = MSG_SourcePrefix();
  if (!S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "%s the attribute file %s is not a regular file.\n", prefix, name.c_str());
    return false;
  }
  content->resize(kMaxFileBytes + 1);
  const size_t count = std::fread(content->data(), 1, content->size(), file);
  if (std::ferror(file)) {
    std::fprintf(stderr, "%s the attribute file %s cannot be read.\n", prefix, name.c_str());
    return false;
  }
  content->resize(count);
  if (count > kMaxFileBytes) {
    std::fprintf(stderr, "%s the attribute file %s is larger than %zu bytes.\n", prefix, name.c_str(),
                 kMaxFileBytes);
    return false;
  }
  if (const size_t nul = content->find('\0'); nul != std::string::npos) {
    const long line = 1 + std::count(content->begin(), content->begin() + static_cast<long>(nul), '\n');
    std::fprintf(stderr, "%s the attribute file %s holds a NUL byte on line %ld.\n", prefix, name.c_str(), line);
    return false;
  }
  return true;
}

// The next piece of the file from *at, as the line reads of a 5000-character
// buffer take it: up to and with its newline, at most 4999 characters.
// False when the bytes are no text of the current locale.
bool nextLine(const std::string& content, size_t* at, std::wstring* line) {
  line->clear();
  std::mbstate_t state{};
  while (*at < content.size() && line->size() < static_cast<size_t>(kLineBufferSize - 1)) {
    wchar_t wide = 0;
    const size_t used = std::mbrtowc(&wide, content.data() + *at, content.size() - *at, &state);
    if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used == 0) return false;
    *at += used;
    line->push_back(wide);
    if (wide == L'\n') break;
  }
  return true;
}

}  // namespace

CliStatus ParseAttrFileW(RequestHandle request, RequestHandle scratch, RequestType operation,
                         const std::wstring& fileName, int* filterGiven) {
  FilePtr file;
  if (const CliStatus status = OpenAttrFile(fileName, &file); status != CLI_SUCCESS) return status;

  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0) return CLI_NO_MEMORY;
  const std::string name = Wide2Str(fileName).value_or("?");
  for (const OpenFile& open : filesInProgress) {
    if (open.device == info.st_dev && open.inode == info.st_ino) {
      reportCycle(name);
      return CLI_FILE_NAMES_ITSELF;
    }
  }
  const InProgress guard({info.st_dev, info.st_ino, name});

  std::string content;
  if (!readWhole(file.get(), info, name, &content)) return CLI_NO_MEMORY;
  file.reset();

  std::wstring line;
  for (size_t at = 0; at < content.size();) {
    if (!nextLine(content, &at, &line)) return CLI_NO_MEMORY;  // not text of the current locale
    std::wstring_view text(line);
    if (isSkippedLine(text)) continue;
    if (const CliStatus status = ParseExtAttrsW(request, scratch, operation, text, filterGiven);
        status != CLI_SUCCESS)
      return status;
  }
  return CLI_SUCCESS;
}

CliStatus CLI__ParseAttrFile(RequestHandle request, RequestType operation, const char* fileName, int* filterGiven) {
  if (fileName == nullptr) return CLI_BAD_OPTION;
  return parseWithScratch(fileName, [&](RequestHandle scratch, std::wstring_view wide) {
    return ParseAttrFileW(request, scratch, operation, std::wstring(wide), filterGiven);
  });
}
