// The server list of the name space: where it comes from (environment,
// user file, system file, libcups's own server) and how an entry is read.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "ipp_transport_private.h"

namespace {

// Builds the list of print servers once and keeps it for the process. serverList loads it on first
// use from the first source that is present: the environment variable, the user's file, the system
// file, or libcups's own settings. serverListParse splits the text and serverEntryParse turns each
// piece into a name, host and port; bad or repeated entries are reported and skipped, so they do
// not fail the whole list. The list and its loaded flag share one mutex, and serverListReload
// drops the old connections before the sources are read again.
std::string trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

bool parsePort(std::string_view text, int* port) {
  // With five digits at most, the value cannot overflow an int (99999 at worst) before the range
  // check.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = value;
  return true;
}

// Reads "host", "host:port", "[v6]", "[v6]:port", a bare IPv6 address (only
// with a name) or "/path/of/socket".
bool parseAddress(std::string_view text, bool named, ServerEntry* entry, std::string* error) {
  if (text.empty()) { *error = "the address is empty"; return false; }
  if (text[0] == '/') {
    entry->host = std::string(text);
    entry->port = 0;
    return true;
  }
  if (text[0] == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos) { *error = "an IPv6 address lacks its closing ']'"; return false; }
    // An unnamed entry normally takes its host as its name, and a name may not hold ':', so IPv6
    // needs one given.
    if (!named) { *error = "an IPv6 address needs a name (name=address)"; return false; }
    entry->host = std::string(text.substr(1, close - 1));
    std::string_view rest = text.substr(close + 1);
    // "[::1]" keeps the entry's default port; "[::1]:8631" stores host "::1" and port 8631.
    if (rest.empty()) return true;
    if (rest[0] != ':' || !parsePort(rest.substr(1), &entry->port)) {
      *error = "the port is not a number from 1 to 65535";
      return false;
    }
    return true;
  }
  // One colon parts host and port; a second means IPv6, where a port could not be told from the
  // address.
  size_t first = text.find(':');
  if (first != std::string_view::npos && text.find(':', first + 1) != std::string_view::npos) {
    if (!named) { *error = "an IPv6 address needs a name (name=address)"; return false; }
    entry->host = std::string(text);  // a bare IPv6 address, default port
    return true;
  }
  entry->host = std::string(text.substr(0, first));
  if (entry->host.empty()) { *error = "the host is empty"; return false; }
  if (first != std::string_view::npos && !parsePort(text.substr(first + 1), &entry->port)) {
    *error = "the port is not a number from 1 to 65535";
    return false;
  }
  return true;
}

bool validName(const std::string& name, std::string* error) {
  if (name.empty()) { *error = "the name is empty"; return false; }
  for (unsigned char c : name) {
    // Operands are written server:object, and derived names use '/'.
    if (c == ':' || c == '/' || c == ',' || std::isspace(c) || std::iscntrl(c)) {
      *error = "a server name may not hold ':', '/', ',', blanks or control characters";
      return false;
    }
  }
  return true;
}

// Works on a copy, so that it can lower the case and drop a trailing dot: "LocalHost." matches
// "localhost". An IPv4 address counts when its first byte is 127.
bool isLoopback(std::string host) {
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!host.empty() && host.back() == '.') host.pop_back();
  constexpr std::string_view local = "localhost", localSuffix = ".localhost";
  if (host == local || (host.size() > localSuffix.size() && host.ends_with(localSuffix))) return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// This machine's scheduler goes by the machine's name, as people call it,
// rather than by the socket file or loopback address libcups reaches it at.
std::string localServerName() {
  // The last byte stays zero because gethostname need not terminate a name that it cuts.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    std::string name(host, std::strcspn(host, "."));
    std::string ignored;
    // Linux reports "(none)" when no name is set; that, or a name validName refuses, falls back to
    // "localhost".
    if (name != "(none)" && validName(name, &ignored)) return name;
  }
  return "localhost";
}

// `loaded` is kept apart from `entries` so that an empty list is not read again on each call;
// `lock` guards both.
struct ServerListState {
  std::mutex lock;
  bool loaded = false;
  std::vector<ServerEntry> entries;
};

ServerListState& state() {
  static ServerListState instance;
  return instance;
}

// A server list is read only when it is a regular file of a sane size: a
// FIFO would block every program, a device such as /dev/zero flood it.
// Another file says so on standard error and is passed over.
constexpr size_t MAX_LIST_BYTES = 1024 * 1024;
bool readFile(const std::string& path, std::string* text) {
  // O_NONBLOCK lets the open itself return at once on a FIFO without a writer. A file that cannot
  // be opened is passed over silently.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const char* refusal = nullptr;
  // Checked on the open descriptor, so the file tested is the file read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) refusal = "it is not a regular file";
  text->clear();
  char block[65536];
  // The limit is tested before each append, so it holds even if the file grows meanwhile: exactly
  // 1048576 bytes pass, one more is refused.
  for (ssize_t count = 0; !refusal && (count = read(fd, block, sizeof block)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) refusal = std::strerror(errno);
    else if (text->size() + static_cast<size_t>(count) > MAX_LIST_BYTES) refusal = "it is larger than 1 MB";
    else text->append(block, static_cast<size_t>(count));
  }
  close(fd);
  if (refusal) std::fprintf(stderr, "tavelin: %s is not read: %s.\n", path.c_str(), refusal);
  return refusal == nullptr;
}

// Sources are not merged: a user file without a usable entry gives an empty list, not the system
// file's.
std::vector<ServerEntry> loadServerList() {
  std::vector<std::string> warnings;
  std::vector<ServerEntry> entries;
  std::string source;
  if (const char* env = std::getenv("TAVELIN_SERVERS"); env && *env) {
    source = "TAVELIN_SERVERS";
    entries = serverListParse(env, false, &warnings);
  } else {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
      config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
      config = std::string(home) + "/.config";
    std::string text;
    if (!config.empty() && readFile(config + "/tavelin/servers", &text)) {
      source = config + "/tavelin/servers";
      entries = serverListParse(text, true, &warnings);
    } else if (readFile("/etc/tavelin/servers", &text)) {
      source = "/etc/tavelin/servers";
      entries = serverListParse(text, true, &warnings);
    } else {
      source = "the CUPS client settings";
      std::string address = cupsServer();
      // libcups gives host and port apart: "printhost" with port 8631 becomes "printhost:8631".
      // Socket paths and addresses that already hold a colon are left alone.
      if (address[0] != '/' && address.find(':') == std::string::npos && ippPort() != 631)
        address.append(":").append(std::to_string(ippPort()));
      entries = serverListParse(address, false, &warnings);
    }
  }
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "tavelin: %s: %s\n", source.c_str(), warning.c_str());
  return entries;
}

}  // namespace

bool serverEntryParse(std::string_view text, ServerEntry* entry, std::string* error) {
  std::string body = trim(text);
  *entry = ServerEntry{};
  // A trailing word "supervisor" lists the server as a supervisor too.
  constexpr std::string_view marker = "supervisor";
  // The word must follow a blank: "lab=host1 supervisor" sets the flag, while "supervisor" alone
  // is a host of that name.
  if (body.size() > marker.size() && body.compare(body.size() - marker.size(), marker.size(), marker) == 0 &&
      std::isspace(static_cast<unsigned char>(body[body.size() - marker.size() - 1]))) {
    entry->supervisor = true;
    body = trim(std::string_view(body).substr(0, body.size() - marker.size()));
  }
  if (body.find_first_of(" \t") != std::string::npos) {
    *error = "an entry is name=address or an address, optionally followed by \"supervisor\"";
    return false;
  }
  size_t equals = body.find('=');
  bool named = equals != std::string::npos;
  std::string address = named ? body.substr(equals + 1) : body;
  if (!parseAddress(address, named, entry, error)) return false;
  if (named) {
    entry->name = body.substr(0, equals);
  } else if (entry->isSocket()) {
    entry->name = localServerName();
  } else {
    entry->name = isLoopback(entry->host) ? localServerName() : entry->host;
    // The port keeps two schedulers on one host apart: "host1:8631" is named "host1_8631".
    if (entry->port != 631) entry->name.append("_").append(std::to_string(entry->port));
  }
  return validName(entry->name, error);
}

std::vector<ServerEntry> serverListParse(std::string_view text, bool lines, std::vector<std::string>* warnings) {
  std::vector<ServerEntry> entries;
  char separator = lines ? '\n' : ',';
  size_t position = 0;
  // `position` passes text.size() once the last piece is taken, which ends the loop. Empty pieces,
  // as in "a,,b", are skipped without a warning.
  while (position <= text.size()) {
    size_t end = text.find(separator, position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(position, end - position);
    position = end + 1;
    if (lines) piece = piece.substr(0, piece.find('#'));
    std::string item = trim(piece);
    if (item.empty()) continue;
    ServerEntry entry;
    std::string error;
    if (!serverEntryParse(item, &entry, &error)) {
      if (warnings) warnings->push_back("entry \"" + item + "\" ignored: " + error);
      continue;
    }
    bool duplicate = false;
    for (const ServerEntry& known : entries) duplicate = duplicate || known.name == entry.name;
    // serverFind looks entries up by name, so the first one keeps it. An unnamed socket and an
    // unnamed loopback address on port 631 both get the machine's name, and the second is dropped.
    if (duplicate) {
      if (warnings) warnings->push_back("entry \"" + item + "\" ignored: the name " + entry.name + " is used already");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The lock is held through the load, so that threads arriving together read the sources once.
// loadServerList must not call this function, since the mutex is not recursive.
const std::vector<ServerEntry>& serverList() {
  ServerListState& list = state();
  std::lock_guard guard(list.lock);
  if (!list.loaded) {
    list.entries = loadServerList();
    list.loaded = true;
  }
  return list.entries;
}

// Connections are dropped while the old names are still known. The inner block ends before
// serverList is called, because that takes the same lock and would deadlock.
void serverListReload() {
  {
    ServerListState& list = state();
    std::lock_guard guard(list.lock);
    for (const ServerEntry& entry : list.entries) connectionDrop(entry.name);
    list.loaded = false;
  }
  serverList();
}

// The match is exact, case included. The pointer leads into the shared list and holds until a
// reload replaces it; null means no such server.
const ServerEntry* serverFind(std::string_view name) {
  for (const ServerEntry& entry : serverList())
    if (entry.name == name) return &entry;
  return nullptr;
}
