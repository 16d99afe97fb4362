// The user's home directory and the desktop folders under it.
#include "desktop_paths_private.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string guiHomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string guiPrintersDirectory() { return guiHomeDirectory() + "/.dt/.Printers"; }

std::string guiTypesDirectory() { return guiHomeDirectory() + "/.dt/types"; }
