// The one way out of spoolsend: what the run holds is released in a fixed
// order before the process ends with its status.
#include "spoolsend.h"

#include <cstdlib>

#include "gui_registry.h"
#include "gui_values.h"
#include "spoolbase.h"

void ExitApp(int status) {
  StatusList list = GuiStatus ? *GuiStatus : nullptr;
  if (subHandle) CC_CloseRequest(&subHandle);
  subHandle = nullptr;
  LpForgetFormattedCopies();
  API__FreeObjectInstance(list, dtlp_printer_inst);
  dtlp_printer_inst = nullptr;
  printer_freePrinterObjectPointer(list, printerData);
  printerData = nullptr;
  DeleteStoredSettings();
  DeleteAllPopups(list);
  // The printer combo box owns the name of its selected printer.
  if (Widget combo = dtb_lptool_mainwindow.lpprinter_combobox) {
    XtPointer remembered = nullptr;
    XtVaGetValues(combo, XmNuserData, &remembered, nullptr);
    XtFree(static_cast<char*>(remembered));
    XtVaSetValues(combo, XmNuserData, nullptr, nullptr);
  }
  Widget shell = dtb_lptool_mainwindow.mainwindow;
  if (dtb_lptool_mainwindow.initialized && shell && XtIsRealized(shell)) XtDestroyWidget(shell);
  if (list) STF_DeleteList(list);
  GuiStatus = nullptr;
  std::exit(status);
}
