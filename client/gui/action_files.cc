// The per-printer desktop files: an action file with the printer's two
// "<printer>_Print" actions, the printer file whose data type leads to them,
// the front-panel control, and the folders they live in.  Only names made of
// letters, digits, "-" and "_" get files: a name goes into paths and into
// the action's command words unquoted.
#include "gui_desktop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

#include "desktop_paths_private.h"

namespace {

constexpr char kPrinterFileText[] = "echo \"Common Desktop Environment DT action.\"";

// Opens the file for a new content: nothing when it exists with content or
// cannot be opened (symbolic links are not followed).
FILE* openForNewContent(const std::string& path, mode_t mode) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && info.st_size != 0) return nullptr;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "w");
  if (!file) close(fd);
  return file;
}

// Flushes, closes and sets the mode; true when all of it went well.
bool finish(FILE* file, const std::string& path, mode_t mode) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const bool closed = std::fclose(file) == 0;
  return flushed && closed && chmod(path.c_str(), mode) == 0;
}

// mkdir of every missing component of the folder, as the umask allows.
void makeFolder(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) return;
  for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
    const std::string component = folder.substr(0, slash);
    if (stat(component.c_str(), &info) != 0) mkdir(component.c_str(), 0777);
    if (slash == std::string::npos) break;
  }
}

std::string creationDate() {
  char date[300] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(date, sizeof date, "%c", &local);
  return date;
}

}  // namespace

int GUI_VerifyNameString(const char* text) {
  if (!text) return 0;
  for (const char* at = text; *at; ++at) {
    const unsigned char c = static_cast<unsigned char>(*at);
    // ASCII only: a letter of another script is no safe file or action name.
    if (!(std::isalnum(c) && c < 0x80) && c != '-' && c != '_') return 0;
  }
  return 1;
}

void CreateDirectories() {
  const std::string home = guiHomeDirectory();
  if (home.empty()) return;
  makeFolder(home + "/.dt/.Printers");
  makeFolder(home + "/.dt/types");
}

int CreateActionFiles(const char* printerName) {
  if (!GUI_VerifyNameString(printerName) || !*printerName) return 0;
  const std::string path = guiTypesDirectory() + "/" + printerName + ".dt";
  FILE* file = openForNewContent(path, 0644);
  if (!file) return 0;
  const char* p = printerName;
  std::fprintf(file, "################################################################\n\n");
  std::fprintf(file, "#    This is the action file for Printer \"%s\"\n\n", p);
  std::fprintf(file, "#    This file was create by the \"SpoolAdmin\" program.\n\n");
  std::fprintf(file, "#    Date of creation: %s\n\n", creationDate().c_str());
  std::fprintf(file, "################################################################\n\n");
  std::fprintf(file, "ACTION %s_Print\n", p);
  std::fprintf(file, "{\n");
  std::fprintf(file, "        ARG_TYPE                *\n");
  std::fprintf(file, "        LABEL                   %s\n", p);
  std::fprintf(file, "        ICON                    %s\n", "lprint");
  std::fprintf(file, "        TYPE                    COMMAND\n");
  std::fprintf(file, "        WINDOW_TYPE             NO_STDIO\n");
  std::fprintf(file, "        EXEC_STRING             env PDPRINTER=%s \\\n", p);
  std::fprintf(file, "                                /usr/dt/bin/dtaction Print %%(File)Args%% \n");
  std::fprintf(file, "}\n\n");
  std::fprintf(file, "ACTION %s_Print\n", p);
  std::fprintf(file, "{\n");
  std::fprintf(file, "        ARG_COUNT               0\n");
  std::fprintf(file, "        TYPE                    COMMAND\n");
  std::fprintf(file, "        WINDOW_TYPE             NO_STDIO\n");
  std::fprintf(file, "        EXEC_STRING             /usr/dt/bin/dtaction spoolview %s\n", p);
  std::fprintf(file, "}\n");
  return finish(file, path, 0644) ? 1 : 0;
}

void WriteComponentFile(const char* printerName) {
  if (!GUI_VerifyNameString(printerName) || !*printerName) return;
  const std::string path = guiPrintersDirectory() + "/" + printerName + "_Print";
  FILE* file = openForNewContent(path, 0755);
  if (!file) return;
  std::fputs(kPrinterFileText, file);
  finish(file, path, 0755);
}

void WriteDynamicFile(const char* printerName) {
  if (!GUI_VerifyNameString(printerName) || !*printerName) return;
  const std::string home = guiHomeDirectory();
  const std::string path = home + "/.dt/types/fp_dynamic/" + printerName + "1.fp";
  FILE* file = openForNewContent(path, 0644);
  if (!file) return;
  std::fprintf(file, "CONTROL %s_Print\n", printerName);
  std::fprintf(file, "{\n");
  std::fprintf(file, "        TYPE file\n");
  std::fprintf(file, "        CONTAINER_TYPE          SUBPANEL\n");
  std::fprintf(file, "        CONTAINER_NAME          PersPrintersSubpanel\n");
  std::fprintf(file, "        POSITION_HINTS          LAST\n");
  std::fprintf(file, "        ICON                    lprint\n");
  std::fprintf(file, "        FILE_NAME               %s/.dt/.Printers/%s_Print\n", home.c_str(), printerName);
  std::fprintf(file, "}\n");
  finish(file, path, 0644);
}
