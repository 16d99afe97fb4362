// File names on the wire: text/uri-list and FILE_NAME.
#include "dnd_private.h"

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace {

// Converts between item lists and the byte strings a drag carries: URI lists, separated file names
// and length-prefixed buffers. Parsing URI lists skips entries it can't use and keeps the rest,
// whereas unpacking buffers fails as a whole on a truncated record.
bool keptInUri(unsigned char c) {
  return std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string localHostName() {
  // The array is zeroed and its last byte withheld from gethostname, so the result is terminated
  // even if a long name is cut.
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

}  // namespace

std::string dnd_FilesToUriList(const std::vector<std::string>& files) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const std::string& file : files) {
    out += "file://";
    for (unsigned char c : file) {
      if (keptInUri(c)) {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> dnd_UriListToFiles(const std::string& list) {
  std::vector<std::string> files;
  std::istringstream in(list);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 5, "file:") != 0) continue;
    std::string rest = line.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
      // file://host/path: only this host's files (or no host) are ours.
      const auto slash = rest.find('/', 2);
      if (slash == std::string::npos) continue;
      const std::string host = rest.substr(2, slash - 2);
      if (!host.empty() && host != "localhost" && host != localHostName()) continue;
      rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/') continue;
    std::string path;
    bool valid = true;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] != '%') {
        path += rest[i];
        continue;
      }
      // Two digits must follow the percent sign. "%41" gives 4 * 16 + 1 = 65, the letter A, while
      // a trailing "%4" drops the whole entry.
      const int high = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
      const int low = high >= 0 ? hexValue(rest[i + 2]) : -1;
      if (low < 0) { valid = false; break; }
      const char decoded = static_cast<char>(high * 16 + low);
      if (decoded == '\0') { valid = false; break; }
      path += decoded;
      i += 2;
    }
    if (valid) files.push_back(path);
  }
  return files;
}

// NUL and newline both end a name, empty names are dropped, and the last name needs no terminator:
// "a\0\0b" gives "a" and "b".
std::vector<std::string> dnd_SplitFileNames(const std::string& data) {
  std::vector<std::string> names;
  std::string current;
  for (char c : data) {
    if (c == '\0' || c == '\n') {
      if (!current.empty()) names.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) names.push_back(current);
  return names;
}

std::string dnd_PackBuffers(const std::vector<std::string>& buffers) {
  std::string out;
  for (const std::string& b : buffers) {
    // The length goes out as four bytes in the machine's own byte order, so "ab" takes six bytes.
    const auto size = static_cast<uint32_t>(b.size());
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out += b;
  }
  return out;
}

// Returns false for empty input or a record cut short; the vector may then still hold the records
// read before the break.
bool dnd_UnpackBuffers(const std::string& data, std::vector<std::string>* buffers) {
  buffers->clear();
  size_t at = 0;
  while (at < data.size()) {
    uint32_t size = 0;
    if (data.size() - at < sizeof size) return false;
    std::memcpy(&size, data.data() + at, sizeof size);
    at += sizeof size;
    // Comparing with the remaining bytes, instead of adding the length to the offset, avoids
    // overflow from a large length.
    if (data.size() - at < size) return false;
    buffers->push_back(data.substr(at, size));
    at += size;
  }
  return !buffers->empty();
}
