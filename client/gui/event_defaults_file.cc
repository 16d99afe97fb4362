// The user's event-notification defaults: one block of EVENT_PROFILE_SIZE
// bytes in ~/.dt/.Printers/tvlCommon, read and written whole.
#include "gui_desktop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "desktop_paths_private.h"

namespace {

// Where the block keeps its two texts (offset, size); a block read from a
// damaged file must not hand out a text without its terminating zero, and a
// sound block is handed out unchanged.
constexpr struct {
  int offset;
  int size;
} kTextFields[] = {{1088, 326}, {1416, 80}};

std::string defaultsPath() { return guiPrintersDirectory() + "/tvlCommon"; }

}  // namespace

int GUI_GetSavedEventDefaults(void* block) {
  if (!block) return 0;
  // Non-blocking, so that a FIFO in its place cannot stop the program.
  const int fd = open(defaultsPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return 0;
  }
  auto* bytes = static_cast<unsigned char*>(block);
  ssize_t total = 0;
  while (total < EVENT_PROFILE_SIZE) {
    const ssize_t got = read(fd, bytes + total, static_cast<size_t>(EVENT_PROFILE_SIZE - total));
    if (got <= 0) break;
    total += got;
  }
  close(fd);
  if (total != EVENT_PROFILE_SIZE) return 0;
  for (const auto& field : kTextFields) {
    unsigned char* text = bytes + field.offset;
    if (!std::memchr(text, '\0', static_cast<size_t>(field.size))) text[field.size - 1] = '\0';
  }
  return 1;
}

void GUI_SaveEventDefaults(const void* block) {
  if (!block) return;
  // Written beside the file and renamed over it: a failed write never leaves
  // a short defaults file.
  const std::string path = defaultsPath();
  const std::string scratch = path + ".new";
  FILE* file = std::fopen(scratch.c_str(), "w");
  if (!file) return;
  const bool written = std::fwrite(block, EVENT_PROFILE_SIZE, 1, file) == 1;
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (written && flushed && closed && std::rename(scratch.c_str(), path.c_str()) == 0) return;
  std::remove(scratch.c_str());
}
