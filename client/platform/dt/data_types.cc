// Data types of files: the suite's printer files, PostScript, PCL, text;
// and the COPY_TO_ACTION attribute that leads a printer file to its action.
#include "desktop.h"
#include "dt_private.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// "<p>_Print" for a file in the user's ~/.dt/.Printers named so, else "".
std::string printerFileType(const std::string& file) {
  const auto slash = file.rfind('/');
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  if (!endsWith(name, "_Print") || name.size() == 6) return {};
  const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash);
  const std::string printers = dt_HomeDirectory() + "/.dt/.Printers";
  if (folder != printers && realPath(folder) != realPath(printers)) return {};
  return name;
}

// Text in the program's locale: no NUL bytes, valid multibyte characters (a
// character cut at the end of the sample is allowed).
bool looksLikeText(const unsigned char* data, size_t size) {
  if (std::memchr(data, 0, size)) return false;
  std::mbstate_t state{};
  size_t at = 0;
  while (at < size) {
    const size_t n = std::mbrtowc(nullptr, reinterpret_cast<const char*>(data + at), size - at,
                                  &state);
    if (n == static_cast<size_t>(-2)) return true;
    if (n == static_cast<size_t>(-1)) return false;
    at += n == 0 ? 1 : n;
  }
  return true;
}

// UTF-8, the encoding of today's text files, also where the program runs in
// the C locale (which refuses every byte above 127).
bool isUtf8(const unsigned char* data, size_t size) {
  size_t i = 0;
  while (i < size) {
    const unsigned char c = data[i];
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (extra == 9) return false;
    if (i + extra >= size && extra) return true;  // cut at the end of the sample
    for (size_t k = 1; k <= extra; ++k)
      if ((data[i + k] & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

char* DtDtsFileToDataType(const char* file) {
  if (!file || !*file) return nullptr;
  const std::string path = file;
  const std::string printer = printerFileType(path);
  if (!printer.empty()) return strdup(printer.c_str());

  const int fd = open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  unsigned char sample[512];
  ssize_t got = read(fd, sample, sizeof sample);
  close(fd);
  if (got < 0) return nullptr;
  const size_t size = static_cast<size_t>(got);
  auto startsWith = [&](const char* magic) {
    const size_t n = std::strlen(magic);
    return size >= n && std::memcmp(sample, magic, n) == 0;
  };
  const std::string lower = lowerCase(path);
  const char* type = "DATA";
  if (startsWith("%!") || startsWith("\004%!") || endsWith(lower, ".ps"))
    type = "POSTSCRIPT";
  else if (startsWith("\033E") || startsWith("\033%-12345X") || endsWith(lower, ".pcl"))
    type = "PCL";
  else if (looksLikeText(sample, size) || (!std::memchr(sample, 0, size) && isUtf8(sample, size)))
    type = "TEXTFILE";
  return strdup(type);
}

char* DtDtsDataTypeToAttributeValue(const char* data_type, const char* attribute, const char*) {
  if (!data_type || !attribute || std::strcmp(attribute, "COPY_TO_ACTION") != 0) return nullptr;
  const std::string type = data_type;
  if (!endsWith(type, "_Print") || type.size() == 6) return nullptr;
  return DtActionExists(type.c_str()) ? strdup(type.c_str()) : nullptr;
}

void DtDtsFreeDataType(char* data_type) { std::free(data_type); }

void DtDtsFreeAttributeValue(char* value) { std::free(value); }
