// Opening a job's window and closing it with the unsaved-changes check.
#include "gui_motif.h"  // before the other X headers

#include "busy.h"
#include "gui_registry.h"
#include "gui_values.h"
#include "job.h"
#include "spoolview.h"
#include "tool_state.h"
#include "window_helpers.h"

// Returns the window already registered for this job after raising it, so a job is not opened
// twice; otherwise builds, registers and pops up a new one. Returns null for a null job or a
// failed copy.
DtbJobJobmainInfo* OpenJobWindow(const ObjectInstance* job) {
  if (!job) return nullptr;
  if (auto* open = static_cast<DtbJobJobmainInfo*>(GetPopupData(*GuiStatus, job))) {
    ShowWindow(open->jobmain);
    return open;
  }
  job_initialize_messages();
  auto* window = new DtbJobJobmainInfo{};
  dtbJobJobmainInfo_clear(window);
  // The window keeps its own copy of the job, which job_destroy_main_CB1 frees, so the object
  // passed in stays with the caller.
  if (API__CopyObjectInstance(*GuiStatus, &window->objectRef, job) != 0 || !window->objectRef) {
    delete window;
    return nullptr;
  }
  window->objectRef->kind = KIND_JOB;
  dtb_job_jobmain_initialize(window, dtb_get_toplevel_widget());
  AddActivePopup(*GuiStatus, window->objectRef, window, window->messageArea_textpane, KIND_JOB);
  XtAddEventHandler(window->jobmain, PropertyChangeMask, False, minimize_cb, nullptr);
  XtPopup(window->jobmain, XtGrabNone);
  return window;
}

// With a null widget the question is asked without its Cancel button.
void job_Job_menu_Close_item_CB1(Widget widget, XtPointer data, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(data);
  if (!w) return;
  if (XtIsManaged(w->Save_item) && XtIsSensitive(w->Save_item)) {
    job_initialize_messages();
    if (!widget) dtb_job_unsaved.cancel_button = False;
    ShowWindow(w->jobmain);
    const int answer = dtb_show_modal_message(w->jobmain, &dtb_job_unsaved, nullptr, nullptr, nullptr);
    if (answer == DTB_ANSWER_CANCEL || answer == DTB_ANSWER_NONE) return;
    if (answer == DTB_ANSWER_ACTION1) job_settingsApply(nullptr, w, nullptr);
  }
  XtPopdown(w->jobmain);
  // Runs before the destroy because job_storeSettings reads the tab set and the toggle.
  if (SaveToolState()) job_storeSettings(w);
  XtDestroyWidget(w->jobmain);
}
