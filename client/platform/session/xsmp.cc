// X session management: the session shell's save and die callbacks.
#include "session.h"
#include "session_private.h"

#include <X11/Shell.h>

#include <set>
#include <vector>

namespace {

// Answers a session manager's requests on session shells. Once sm_Attach has hooked a shell, a
// save request runs the shared save and publishes its restart and discard commands as shell
// resources. A die request goes to the program's callback or, without one, ends the application's
// main loop. The die callback and its data are shared by all attached shells.
XtCallbackProc dieCallback = nullptr;
XtPointer dieClientData = nullptr;

// Xt copies the command lists it is given.
void setCommand(Widget shell, const char* resource, const std::vector<std::string>& command) {
  if (command.empty()) {
    // The first NULL is the value and the second ends the argument list, so an earlier save's
    // command is cleared.
    XtVaSetValues(shell, resource, NULL, NULL);
    return;
  }
  std::vector<std::string> copy = command;
  std::vector<char*> argv;
  for (auto& word : copy) argv.push_back(word.data());
  // Xt finds the end of these lists by a null pointer.
  argv.push_back(nullptr);
  XtVaSetValues(shell, resource, argv.data(), NULL);
}

void onSave(Widget shell, XtPointer, XtPointer callData) {
  auto* token = static_cast<XtCheckpointToken>(callData);
  const SessionSaveResult result = sm_SaveSession(shell);
  setCommand(shell, XtNrestartCommand, result.restartCommand);
  if (result.savedPath.empty())
    setCommand(shell, XtNdiscardCommand, {});
  else
    setCommand(shell, XtNdiscardCommand, {"rm", "-f", result.savedPath});
  if (token) token->save_success = True;
}

void onDie(Widget shell, XtPointer, XtPointer callData) {
  if (dieCallback) {
    dieCallback(shell, dieClientData, callData);
    return;
  }
  XtAppSetExitFlag(XtWidgetToApplicationContext(shell));
}

}  // namespace

void sm_Attach(Widget toplevel) {
  if (!toplevel || !XtIsSubclass(toplevel, sessionShellWidgetClass)) return;
  static std::set<Widget> attached;  // once per shell
  // A second attach would otherwise add the callbacks again and run each save twice.
  if (!attached.insert(toplevel).second) return;
  XtAddCallback(toplevel, XtNsaveCallback, onSave, nullptr);
  XtAddCallback(toplevel, XtNdieCallback, onDie, nullptr);
}

void sm_SetDieCallback(XtCallbackProc callback, XtPointer client_data) {
  dieCallback = callback;
  dieClientData = client_data;
}
