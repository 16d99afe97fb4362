// The application's toplevel shell, its program name and the program's own
// directory (found from argv[0], PATH and PWD).
#include "dtb.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

Widget savedToplevel = nullptr;
std::string savedCommand;
std::string exeDir;  // empty: unknown

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string currentDirectory() {
  // PWD keeps the user's view of the path (symbolic links); use it when it
  // really names the current directory.
  const char* pwd = std::getenv("PWD");
  struct stat a {}, b {};
  if (pwd && pwd[0] == '/' && stat(pwd, &a) == 0 && stat(".", &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino)
    return pwd;
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return {};
}

// "dir/name", built by appending (GCC 12 misreads the operator+ chain).
std::string joinPath(const std::string& dir, const std::string& name) {
  std::string path = dir;
  path += '/';
  path += name;
  return path;
}

// The program's directory: an argv[0] with "/" names it (relative to the
// current directory), otherwise the first PATH entry that holds it.
std::string findExeDir(const std::string& argv0) {
  if (argv0.empty()) return {};
  if (argv0.find('/') != std::string::npos) {
    std::string dir = directoryOf(argv0);
    while (dir.rfind("./", 0) == 0) dir.erase(0, 2);
    if (dir[0] != '/') {
      const std::string cwd = currentDirectory();
      if (cwd.empty()) return {};
      dir = dir == "." ? cwd : joinPath(cwd, dir);
    }
    return dir;
  }
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find(':', start);
    if (end == std::string::npos) end = rest.size();
    std::string dir(end > start ? std::string_view(rest).substr(start, end - start) : std::string_view("."));
    if (isExecutableFile(joinPath(dir, argv0))) {
      if (dir[0] != '/') {
        const std::string cwd = currentDirectory();
        if (cwd.empty()) return {};
        dir = dir == "." ? cwd : joinPath(cwd, dir);
      }
      return dir;
    }
    start = end + 1;
  }
  return {};
}

// Images beside the program: "<dir>/%B:<dir>/%B.pm" at the end of the
// pixmap search path, which Motif reads at the first image look-up.
void addImageSearchEntry(const std::string& dir) {
  const std::string entry = dir + "/%B:" + dir + "/%B.pm";
  const char* current = std::getenv("XMICONSEARCHPATH");
  std::string value = current && *current ? std::string(current) : std::string();
  if (value.find(entry) != std::string::npos) return;
  value = value.empty() ? entry : value + ":" + entry;
  setenv("XMICONSEARCHPATH", value.c_str(), 1);
}

}  // namespace

void dtb_save_toplevel_widget(Widget toplevel) { savedToplevel = toplevel; }

Widget dtb_get_toplevel_widget() { return savedToplevel; }

void dtb_save_command(const char* argv0) {
  savedCommand = argv0 ? argv0 : "";
  exeDir = findExeDir(savedCommand);
  while (exeDir.size() > 1 && exeDir.back() == '/') exeDir.pop_back();
  if (!exeDir.empty()) addImageSearchEntry(exeDir);
}

const char* dtb_get_command() { return savedCommand.c_str(); }

const char* dtb_get_exe_dir() { return exeDir.empty() ? nullptr : exeDir.c_str(); }
