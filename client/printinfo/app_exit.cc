// The program's ways out: closing the registered windows, the end of a
// one-printer start, and a fatal start-up message.
#include "gui_motif.h"  // before the other X headers

#include <cstdlib>
#include <vector>

#include "domain.h"
#include "gui_registry.h"
#include "job.h"
#include "printer.h"
#include "spoolbase.h"
#include "spoolview.h"
#include "ttbus.h"

void ExitApp(int status) {
  if (GuiStatus && *GuiStatus) STF_DeleteList(*GuiStatus);
  tt_close();
  std::exit(status);
}

void CheckExitApp() {
  if (dtb_domain_domainmain.initialized || ActiveCount() != 0) return;
  ExitApp(0);
}

void CloseWindows() {
  // Job windows close with their unsaved-changes question.
  if (ObjectInstance** jobs = ListActiveObjects(KIND_JOB)) {
    std::vector<void*> records;
    for (ObjectInstance** job = jobs; *job; ++job) records.push_back(GetPopupData(*GuiStatus, *job));
    std::free(jobs);
    for (void* record : records) job_Job_menu_Close_item_CB1(nullptr, record, nullptr);
  }
  printer_closeAll();
  // Every entry left is removed here whatever its kind, so that the loop
  // ends.
  while (ObjectInstance* object = GetFirstPopup()) DeleteActivePopup(*GuiStatus, object);
}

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
