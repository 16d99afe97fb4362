// The desktop actions of the printers a view shows, one printer per call of
// an Xt work procedure, and one reload of the action database after them.
#include "gui_desktop.h"

#include <deque>
#include <memory>
#include <string>

#include "desktop_actions_private.h"
#include "desktop.h"
#include "dtb.h"

bool guiWritePrinterActions(const std::string& printer) {
  // A name that gets no files is not looked up either.
  if (!GUI_VerifyNameString(printer.c_str()) || DtActionExists((printer + "_Print").c_str())) return false;
  const bool written = CreateActionFiles(printer.c_str()) == 1;
  WriteComponentFile(printer.c_str());
  return written;
}

void guiReloadActions() {
  if (DtActionExists("ReloadActions")) {
    char* host = GuiGetLocalHostName();
    DtActionInvoke(dtb_get_toplevel_widget(), "ReloadActions", nullptr, 0, nullptr, host, nullptr, True,
                   nullptr, nullptr);
    XtFree(host);
  }
  DtDbLoad();
}

namespace {

struct ActionFilesBatch {
  std::deque<std::string> names;
  bool filesWritten = false;
};

Boolean actionFilesWorkProc(XtPointer data) {
  std::unique_ptr<ActionFilesBatch> batch(static_cast<ActionFilesBatch*>(data));
  if (!batch->names.empty()) {
    if (guiWritePrinterActions(batch->names.front())) batch->filesWritten = true;
    batch->names.pop_front();
  }
  if (!batch->names.empty()) {
    batch.release();  // called again with the rest
    return False;
  }
  if (batch->filesWritten) guiReloadActions();
  return True;
}

}  // namespace

XtWorkProcId GUI_AddActionFilesWorkProc(XtAppContext app, const char* const* printerNames, int count) {
  if (!app || !printerNames || count <= 0) return 0;
  auto batch = std::make_unique<ActionFilesBatch>();
  for (int i = 0; i < count; ++i)
    if (printerNames[i]) batch->names.emplace_back(printerNames[i]);
  if (batch->names.empty()) return 0;
  return XtAppAddWorkProc(app, actionFilesWorkProc, batch.release());
}
