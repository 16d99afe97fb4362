// Saving and restoring through the program's session callbacks, and the
// restart command that names the saved file.
#include "session.h"
#include "session_private.h"

#include "dtb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Saves and restores a program's state through two process-wide callbacks. A save climbs from a
// widget to its shell, reads the start command, lets the save callback fill a file, and turns the
// outcome into a restart command that is stored on the shell's window and returned. A restore
// looks up the path for a session file name and hands it to the restore callback. Until a callback
// is set it is null, which counts as failure.
DtbClientSessionSaveCB clientSave = nullptr;
DtbClientSessionRestoreCB clientRestore = nullptr;

Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

// The command line the program was started with (WM_COMMAND of its shell,
// which Xt sets from argv), else the saved program name.
std::vector<std::string> startCommand(Widget shell) {
  std::vector<std::string> command;
  char** argv = nullptr;
  int argc = 0;
  // WM_COMMAND lives on the window, so an unrealized shell has nothing to read and falls through
  // to the saved name.
  if (shell && XtIsRealized(shell) && XGetCommand(XtDisplay(shell), XtWindow(shell), &argv, &argc)) {
    for (int i = 0; i < argc; ++i) command.emplace_back(argv[i]);
    XFreeStringList(argv);
  }
  // Ensures at least one word, since sm_SaveSession takes start.front().
  if (command.empty()) command.emplace_back(*dtb_get_command() ? dtb_get_command() : "");
  return command;
}

void setWindowCommand(Widget shell, const std::vector<std::string>& command) {
  if (!shell || !XtIsRealized(shell)) return;
  // XSetCommand wants writable char pointers, so they point into this copy, which must not change
  // afterwards.
  std::vector<std::string> copy = command;
  std::vector<char*> argv;
  for (auto& word : copy) argv.push_back(word.data());
  XSetCommand(XtDisplay(shell), XtWindow(shell), argv.data(), static_cast<int>(argv.size()));
  XFlush(XtDisplay(shell));
}

}  // namespace

std::vector<std::string> sm_RestartCommand(const std::vector<std::string>& start,
                                           const std::string& sessionFile) {
  std::vector<std::string> restart;
  for (size_t i = 0; i < start.size(); ++i) {
    // Index 0 is the program name and is kept whatever it says. {"app", "-session", "old", "-v"}
    // with file "new" becomes {"app", "-v", "-session", "new"}. The old pair has to go because an
    // earlier save may have written it into WM_COMMAND.
    if (i > 0 && start[i] == "-session") {
      ++i;  // and its value
      continue;
    }
    restart.push_back(start[i]);
  }
  if (!sessionFile.empty()) {
    restart.emplace_back("-session");
    restart.push_back(sessionFile);
  }
  return restart;
}

SessionSaveResult sm_SaveSession(Widget widget) {
  SessionSaveResult result;
  Widget shell = shellOf(widget);
  const std::vector<std::string> start = startCommand(shell);
  char* path = nullptr;
  char* file = nullptr;
  bool saved = false;
  if (DtSessionSavePath(shell, &path, &file)) {
    saved = clientSave && clientSave(shell, path, file);
    if (saved) {
      result.savedPath = path;
      result.restartCommand = sm_RestartCommand(start, file);
    } else {
      // Removes whatever a failed callback left behind; savedPath stays empty to match.
      unlink(path);
    }
    XtFree(path);
    XtFree(file);
  }
  if (!saved) result.restartCommand = {start.front()};
  setWindowCommand(shell, result.restartCommand);
  return result;
}

void dtb_set_client_session_saveCB(DtbClientSessionSaveCB callback) { clientSave = callback; }

void dtb_set_client_session_restoreCB(DtbClientSessionRestoreCB callback) {
  clientRestore = callback;
}

void dtb_session_save(Widget widget, XtPointer, XtPointer) { sm_SaveSession(widget); }

Boolean dtb_session_restore(Widget widget, const char* session_file) {
  char* path = nullptr;
  if (!DtSessionRestorePath(widget, &path, session_file)) {
    std::fprintf(stderr, "The session file %s cannot be found; starting afresh.\n",
                 session_file ? session_file : "");
    return False;
  }
  // The path is freed right after this call, so a callback that needs it later must copy it.
  const Boolean restored = clientRestore ? clientRestore(widget, path) : False;
  XtFree(path);
  return restored;
}
