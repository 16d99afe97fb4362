// Desktop initialisation: the pixmap search path and the application the
// desktop services work for.
#include "desktop.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#ifndef TAVELIN_DATADIR
#define TAVELIN_DATADIR "/usr/local/share/tavelin"
#endif

int _DtEnvControl(int request) {
  if (request != DT_ENV_SET) return -1;
  std::vector<std::string> folders;
  if (const char* path = std::getenv("TAVELIN_PIXMAP_PATH")) {
    std::stringstream in(path);
    std::string folder;
    // Empty elements are dropped, so "/a::/b" gives two folders.
    while (std::getline(in, folder, ':'))
      if (!folder.empty()) folders.push_back(folder);
  }
  // Goes last, so an image also present in a TAVELIN_PIXMAP_PATH folder is taken from there.
  folders.push_back(std::string(TAVELIN_DATADIR) + "/pixmaps");
  std::string value;
  for (const std::string& folder : folders) {
    // Each folder is tried with the bare image name, then with ".pm" added: "/a" becomes
    // "/a/%B:/a/%B.pm".
    const std::string entry = folder + "/%B:" + folder + "/%B.pm";
    value += (value.empty() ? "" : ":") + entry;
  }
  const char* current = std::getenv("XMICONSEARCHPATH");
  if (current && *current) {
    // Only a match at the very start counts; a repeated call then leaves the variable as it is
    // instead of lengthening it.
    if (std::string(current).find(value) == 0) return 0;  // set already
    value += std::string(":") + current;
  }
  setenv("XMICONSEARCHPATH", value.c_str(), 1);
  return 0;
}

Boolean DtAppInitialize(XtAppContext app, Display* display, Widget toplevel, const char*,
                        const char*) {
  if (!app || !display || !toplevel) return False;
  DtDbLoad();
  return True;
}
