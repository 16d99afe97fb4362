// The program's ways out.
#include "gui_motif.h"  // before the other X headers

#include "domain.h"
#include "spoolview.h"

void DisplayErrorAndExit(const char* text) {
  Widget toplevel = dtb_get_toplevel_widget();
  // A dialog needs a realized parent; the toplevel may not be shown yet.
  if (toplevel && !XtIsRealized(toplevel)) {
    XtVaSetValues(toplevel, XmNmappedWhenManaged, False, XmNwidth, 1, XmNheight, 1, nullptr);
    XtRealizeWidget(toplevel);
  }
  XmString message = XmStringCreateLocalized(const_cast<char*>(text ? text : ""));
  dtb_show_modal_message(toplevel, &dtb_domain_generic_message, message, nullptr, nullptr);
  XmStringFree(message);
  ExitApp(2);
}
