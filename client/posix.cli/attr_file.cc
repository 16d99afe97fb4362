// Attribute files (option letter X, and the attribute-file pseudo attribute
// of an expression): attribute expressions line by line, with comments and
// empty lines; a file may name further files, but never itself.
#include <sys/stat.h>

#include <cwchar>

#include "cli_parse.h"
#include "spoolbase.h"

namespace {

// One read takes at most this many characters less one; a longer line is
// taken in pieces, each parsed as a line of its own.
constexpr int kLineBufferSize = 5000;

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

  // On the heap: files that name further files nest these.
  std::vector<wchar_t> buffer(kLineBufferSize);
  while (std::fgetws(buffer.data(), kLineBufferSize, file.get()) != nullptr) {
    std::wstring_view line(buffer.data(), std::wcslen(buffer.data()));
    if (isSkippedLine(line)) continue;
    if (const CliStatus status = ParseExtAttrsW(request, scratch, operation, line, filterGiven);
        status != CLI_SUCCESS)
      return status;
  }
  return std::ferror(file.get()) ? CLI_NO_MEMORY : CLI_SUCCESS;
}

CliStatus CLI__ParseAttrFile(RequestHandle request, RequestType operation, const char* fileName, int* filterGiven) {
  if (fileName == nullptr) return CLI_BAD_OPTION;
  return parseWithScratch(fileName, [&](RequestHandle scratch, std::wstring_view wide) {
    return ParseAttrFileW(request, scratch, operation, std::wstring(wide), filterGiven);
  });
}
