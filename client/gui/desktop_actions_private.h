// The printers' desktop actions as the list views ensure them.
#pragma once

#include <string>

// Writes the printer's action file and printer file when the desktop has no
// action "<printer>_Print"; true when an action file was written.
bool guiWritePrinterActions(const std::string& printer);
// Runs "ReloadActions" (when the desktop has it) on the application's
// toplevel and reloads the action database.
void guiReloadActions();
