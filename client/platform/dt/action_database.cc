// The action database: every action file along the action path, read into
// one table of named actions.
#include "desktop.h"
#include "dt_private.h"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef TAVELIN_DATADIR
// Loads the action files into one table and answers look-ups by name. DtDbLoad walks the folders
// from dt_ActionFolders, parses their files with dt_ReadActionFile and replaces the table as a
// whole at the end. dt_FindAction and DtActionExists read that table, so before the first load
// they find no action from a file.
#define TAVELIN_DATADIR "/usr/local/share/tavelin"
#endif

namespace {

// Built on first use, so callers do not depend on the order in which globals are initialized.
std::map<std::string, std::vector<ActionBlock>>& database() {
  static std::map<std::string, std::vector<ActionBlock>> actions;
  return actions;
}

std::vector<std::string> actionFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return files;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // The length test leaves out a file called just ".dt", while "print.dt" is taken.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".dt") == 0)
      files.push_back(folder + "/" + name);
  }
  closedir(dir);
  // readdir promises no order. Sorting fixes the order of the blocks, and dt_ChooseBlock takes the
  // first one that fits.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// An empty HOME counts as unset; then the password entry of the real user decides.
std::string dt_HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir ? entry->pw_dir : "";
  return {};
}

std::vector<std::string> dt_ActionFolders() {
  std::vector<std::string> folders;
  // When the variable is set, even to nothing, it replaces the default folders entirely.
  if (const char* path = std::getenv("TAVELIN_ACTION_PATH")) {
    std::stringstream in(path);
    std::string folder;
    while (std::getline(in, folder, ':'))
      if (!folder.empty()) folders.push_back(folder);
    return folders;
  }
  const std::string home = dt_HomeDirectory();
  if (!home.empty()) folders.push_back(home + "/.dt/types");
  folders.push_back(std::string(TAVELIN_DATADIR) + "/types");
  return folders;
}

void DtDbLoad() {
  std::map<std::string, std::vector<ActionBlock>> loaded;
  for (const std::string& folder : dt_ActionFolders()) {
    std::map<std::string, std::vector<ActionBlock>> here;
    for (const std::string& file : actionFilesIn(folder)) {
      std::ifstream in(file);
      if (!in) continue;
      std::vector<std::string> problems;
      for (ActionBlock& block : dt_ReadActionFile(in, file, &problems))
        here[block.name].push_back(std::move(block));
      for (const std::string& p : problems) std::fprintf(stderr, "Action file %s\n", p.c_str());
    }
    // An action that an earlier folder defines keeps that definition.
    for (auto& [name, blocks] : here) loaded.emplace(name, std::move(blocks));
  }
  // Swapping in the finished table ends the life of pointers that dt_FindAction gave out earlier.
  database() = std::move(loaded);
}

void DtDtsLoadDataTypes() {}

// The pointer leads into the table and holds until the next DtDbLoad.
const std::vector<ActionBlock>* dt_FindAction(const std::string& name) {
  auto found = database().find(name);
  return found == database().end() ? nullptr : &found->second;
}

Boolean DtActionExists(const char* name) {
  if (!name) return False;
  // Handled inside dt_ResolveAction and not found in the files, so it is answered before the
  // look-up.
  if (std::string(name) == "ReloadActions") return True;
  return dt_FindAction(name) ? True : False;
}
