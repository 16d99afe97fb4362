// spoolview's About dialog: the library's dialog with this program's name,
// title and version.
#include "about_box.h"

#include "dtb.h"
#include "gui_about.h"
#include "spoolview.h"

void showAboutBox() {
  DtbAboutBoxAboutDialogInfo* about = &dtb_about_box_about_dialog;
  if (!about->initialized &&
      dtb_about_box_about_dialog_initialize(about, dtb_get_toplevel_widget(), "spoolview",
                                            catText(4, 174, "Tavelin Printer Information"), version) != 0)
    return;
  XtManageChild(about->dialog_shellform);
  if (XtIsRealized(about->dialog)) XRaiseWindow(XtDisplay(about->dialog), XtWindow(about->dialog));
}
