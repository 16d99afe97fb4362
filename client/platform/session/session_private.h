// Inside the session layer: the save routine shared by the window manager's
// protocol and the session manager's save callback.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

struct SessionSaveResult {
  std::vector<std::string> restartCommand;
  std::string savedPath;  // empty when no file was kept
};

// Runs the save (file, program callback, window command) for the shell of
// widget.
SessionSaveResult sm_SaveSession(Widget widget);
// The start command without its "-session x" pairs, plus "-session file"
// when a file was kept.
std::vector<std::string> sm_RestartCommand(const std::vector<std::string>& start,
                                           const std::string& sessionFile);
