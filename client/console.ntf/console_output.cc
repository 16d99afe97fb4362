// The console lines: an event's ready-made text, or an object's name and
// the text of the event's identifier from the shared catalogue; one visible
// line of bounded length per notice, whatever the notice holds.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "spoolnote.h"

nl_catd Gui_msg_catd = reinterpret_cast<nl_catd>(-1);

namespace {

constexpr int kIdentifierTextSet = 1;
constexpr const char kCatalogue[] = "tavelin.cat";
constexpr const char kUndefinedIdentifier[] = "Undefined shoid";

// The console, or the file that TAVELIN_CONSOLE names.
const char* consolePath() {
  const char* path = std::getenv("TAVELIN_CONSOLE");
  return path != nullptr && *path != '\0' ? path : "/dev/console";
}

// Opens the console for one line and closes it again; a console that
// cannot be opened drops the line.  O_NOCTTY: the daemon leads a session,
// and opening a terminal must not make it the daemon's controlling one.
void writeConsoleLine(const std::string& line) {
  int fd = open(consolePath(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // One write keeps the line whole among other writers.
  std::size_t done = 0;
  while (done < line.size()) {
    ssize_t n = write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

// The longest text of one console line, in bytes; a longer one is cut
// (between characters) and ends in "...".
constexpr std::size_t kMaxLineBytes = 1024;

// The number of bytes of the UTF-8 character at text[at], 0 when the bytes
// there are no valid UTF-8 character.
std::size_t utf8Length(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xf0 && lead < 0xf5 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 0;
  return length;
}

// Text from a notice as one visible console line: control characters (a
// newline that would forge a second line, the escape sequences of a
// terminal, C1 controls) and bytes that are no UTF-8 become backslash
// escapes; the rest is kept as it stands, up to kMaxLineBytes.
std::string visibleLine(const std::string& text) {
  std::string out;
  bool cut = false;
  auto add = [&](std::string_view piece) {
    if (out.size() + piece.size() > kMaxLineBytes) cut = true;
    else out += piece;
  };
  auto escape = [&](const char* format, unsigned code) {
    char escaped[12];
    std::snprintf(escaped, sizeof escaped, format, code);
    add(escaped);
  };
  for (std::size_t at = 0; at < text.size() && !cut;) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (byte == '\n') {
      add("\\n");
    } else if (byte == '\t') {
      add("\\t");
    } else if (byte == '\r') {
      add("\\r");
    } else if (byte < 0x20 || byte == 0x7f) {
      escape("\\x%02x", byte);
    } else if (byte < 0x80) {
      add(std::string_view(text).substr(at, 1));
    } else if ((length = utf8Length(text, at)) == 0) {
      escape("\\x%02x", byte);
      length = 1;
    } else if (length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) {
      escape("\\u%04x", static_cast<unsigned char>(text[at + 1]));  // U+0080 to U+009F
    } else {
      add(std::string_view(text).substr(at, length));
    }
    at += length;
  }
  if (cut) out += "...";
  return out;
}

std::string identifierText(int identifier) {
  Gui_msg_catd = catopen(kCatalogue, -1);
  if (Gui_msg_catd == reinterpret_cast<nl_catd>(-1))
    std::fprintf(stderr, "WARNING: Could not open message catalog: %s. Messages will be defaults.\n", kCatalogue);
  std::string text = catgets(Gui_msg_catd, kIdentifierTextSet, identifier, kUndefinedIdentifier);
  if (Gui_msg_catd != reinterpret_cast<nl_catd>(-1)) catclose(Gui_msg_catd);
  Gui_msg_catd = reinterpret_cast<nl_catd>(-1);
  return text;
}

}  // namespace

void Convert_Print_Event(const char* text) {
  if (text == nullptr) return;
  writeConsoleLine(visibleLine(text) + "\n");
}

void Convert_Print_Oid(const char* object, int identifier) {
  std::string text = identifierText(identifier);
  writeConsoleLine(visibleLine(std::string(object != nullptr ? object : "") + ": " + text) + "\n");
}
