// Session files in ~/.dt/sessions: a new one for each save, found again by
// name at the restart.
#include "session.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Makes and finds the files that hold a program's saved state. Saving creates the session folder
// if needed, then a uniquely named file in it, and hands back both the full path and the bare
// name. Restoring joins such a bare name to the folder again, so both ways depend on sessionFolder
// giving the same answer. The output pointers are set only on success.
std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir ? entry->pw_dir : "";
  return {};
}

// Makes each missing folder of path (mode 0700, only the user's).
bool makeFolders(const std::string& path) {
  // For "/home/a/.dt/sessions" this tries "/home", "/home/a", "/home/a/.dt", then the whole path,
  // when find returns npos.
  for (size_t slash = 1; slash != std::string::npos;) {
    slash = path.find('/', slash + 1);
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  // EEXIST also comes up for a plain file, so the end result is checked to be a folder.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string sessionFolder() {
  const std::string home = homeDirectory();
  return home.empty() ? std::string() : home + "/.dt/sessions";
}

std::string programName(Widget widget) {
  String name = nullptr, className = nullptr;
  if (widget) XtGetApplicationNameAndClass(XtDisplay(widget), &name, &className);
  std::string result = name && *name ? name : "session";
  // A slash would name a subfolder, and DtSessionRestorePath refuses relative names containing
  // one.
  for (char& c : result)
    if (c == '/') c = '_';
  return result;
}

}  // namespace

Boolean DtSessionSavePath(Widget widget, char** save_path, char** save_file) {
  if (!save_path || !save_file) return False;
  const std::string folder = sessionFolder();
  if (folder.empty() || !makeFolders(folder)) {
    std::fprintf(stderr, "Cannot save the session: the folder %s cannot be made.\n",
                 folder.c_str());
    return False;
  }
  std::string path = folder + "/" + programName(widget) + ".XXXXXX";
  // Replaces the X's in place and creates the file, so path holds the real name from here on.
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    std::fprintf(stderr, "Cannot save the session in %s: %s.\n", folder.c_str(),
                 std::strerror(errno));
    return False;
  }
  // The empty file stays and keeps the name taken until the state is written.
  close(fd);
  *save_path = XtNewString(path.c_str());
  *save_file = XtNewString(path.substr(folder.size() + 1).c_str());
  return True;
}

Boolean DtSessionRestorePath(Widget, char** restore_path, const char* restore_file) {
  if (!restore_path || !restore_file || !*restore_file) return False;
  std::string path = restore_file;
  if (path[0] != '/') {
    // The restart command names a file of the session folder.
    if (path.find('/') != std::string::npos) return False;
    path = sessionFolder() + "/" + path;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return False;
  *restore_path = XtNewString(path.c_str());
  return True;
}
