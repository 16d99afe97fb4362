// The console lines: an event's ready-made text, or an object's name and
// the text of the event's identifier from the shared catalogue.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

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
  writeConsoleLine(std::string(text) + "\n");
}

void Convert_Print_Oid(const char* object, int identifier) {
  std::string text = identifierText(identifier);
  writeConsoleLine(std::string(object != nullptr ? object : "") + ": " + text + "\n");
}
