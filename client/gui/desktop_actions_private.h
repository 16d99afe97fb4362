// The printers' desktop actions as the list views ensure them.
#pragma once

#include <string>

// Writes the printer's action file and printer file when the desktop has no
// action "<printer>_Print"; true when an action file was written.
bool guiWritePrinterActions(const std::string& printer);
// Runs "ReloadActions" (when the desktop has it) on the application's
// toplevel and reloads the action database.
void guiReloadActions();

// PDPRINTER set to a printer for the life of the object (the desktop's
// actions run with the environment of the moment), then put back.
class ScopedPrinterVariable {
 public:
  explicit ScopedPrinterVariable(const std::string& printer);
  ~ScopedPrinterVariable();
  ScopedPrinterVariable(const ScopedPrinterVariable&) = delete;
  ScopedPrinterVariable& operator=(const ScopedPrinterVariable&) = delete;

 private:
  bool hadValue_;
  std::string former_;
};
