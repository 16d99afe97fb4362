// The message-catalogue search path: the service's own catalogue folder is
// added to NLSPATH at start-up, so that catopen finds tavelin.cat.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "gui_nls.h"

#ifndef TAVELIN_DATADIR
#define TAVELIN_DATADIR "/usr/local/share/tavelin"
#endif

const char* GUI_SetNLSPath() {
  const std::string folder = std::string(TAVELIN_DATADIR) + "/nls/";
  const char* language = std::getenv("LANG");
  struct stat info {};
  const bool languageFolder = language && *language && stat((folder + language).c_str(), &info) == 0;
  const std::string entry = folder + (languageFolder ? "%L/%N" : "default/%N");
  const char* former = std::getenv("NLSPATH");
  // setenv keeps its own copy of the whole joined value.
  setenv("NLSPATH", former ? (std::string(former) + ":" + entry).c_str() : entry.c_str(), 1);
  return language;
}
