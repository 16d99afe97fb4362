// The job window's operations (Pause or Resume, Promote, Cancel), the rules
// that tie the Job menu and the state display to the job's state and the
// user's privileges, the read-only look, and the release of a window.
#include "gui_motif.h"  // before the other X headers

#include <Xm/ToggleB.h>

#include <cstdlib>

#include "TabSet.h"
#include "domain.h"
#include "gui_look.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "job.h"
#include "printreq.h"
#include "spoolview.h"
#include "window_helpers.h"
#include "window_settings.h"

namespace {

constexpr ObjectClass kJob = 1;
// Serves both as the state shown when no state is known and as the identifier SetDisplayToJobState
// starts from.
constexpr int kUnknownState = 111;
constexpr AttributeIdentifier kCurrentJobState = 248;
constexpr int kRetained = 254, kHeld = 255, kPaused = 256, kTerminating = 257, kCancelled = 258,
              kCompleted = 259;
constexpr RequestType kCancel = 0, kDelete = 3, kPause = 9, kPromote = 12, kResume = 14;

StatusList status() { return *GuiStatus; }

// Shows the state the request answered with, then closes it.
void showAnsweredState(DtbJobJobmainInfo* w, RequestHandle request) {
  // Stays null when there is no request, and SetDisplayToJobState then shows the unknown state.
  // The handle is a by-value copy, so after this call the caller's own handle refers to a closed
  // request and must not be used.
  AttrValue* state = nullptr;
  if (request) {
    GUI_DPAToAV(status(), request, nullptr, kJob, 2, kCurrentJobState, &state);
    CC_CloseRequest(&request);
  }
  SetDisplayToJobState(w, state);
  CC_AVDel(status(), state);
}

}  // namespace

// Brings the picture, the status text and the Job menu in line with one state. The caller keeps
// ownership of the state passed in; null is accepted and shown as unknown.
void SetDisplayToJobState(DtbJobJobmainInfo* w, const AttrValue* state) {
  if (!w) return;
  AttrValue* unknown = nullptr;
  if (!state) {
    CC_AVCreateIdentifier(status(), &unknown, kUnknownState);
    state = unknown;
  }
  char* picture = nullptr;
  if (GUI_GetStateIconFromAttributes(status(), w->objectRef, nullptr, state, nullptr, nullptr, nullptr, &picture) ==
          1 &&
      picture)
    SetIconState(w->jobPicture_label, picture);
  std::free(picture);
  GUI_AVToLabel(status(), w->jobStatusField_label, state);
  AttributeIdentifier id = kUnknownState;
  if (state) CC_AVGetIdentifier(status(), state, &id);
  // Paused (256) and held (255) both give 1, so the item offers the way back; other states give 0.
  // job_Job_menu_Pause_item_CB2 has to tell the two apart again.
  setPauseButton(w->Pause_item, id == kPaused || id == kHeld ? 1 : 0, 8, 53, 54);
  // A job that has ended (completed or cancelled) or is ending can no
  // longer be paused or promoted.
  if (id == kRetained || id == kCompleted || id == kTerminating || id == kCancelled) {
    XtSetSensitive(w->Pause_item, False);
    XtSetSensitive(w->Promote_item, False);
  }
  if (id == kCompleted) XtSetSensitive(w->Cancel_item, (w->objectRef->privilege & PRIVILEGE_ADMINISTER) != 0);
  // Leaves the state on the item for job_cancelJob, which chooses its request by it. Each change
  // of the displayed state must pass through here, or Cancel acts on an old state.
  XtVaSetValues(w->Cancel_item, XmNuserData, reinterpret_cast<XtPointer>(static_cast<long>(id)), nullptr);
  CC_AVDel(status(), unknown);
}

void job_Job_menu_Pause_item_CB2(Widget item, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  long mode = 0;
  // The item's user data holds the mode: 0 asks for a pause, another value for a resume. The
  // variable is a long because the resource is pointer-sized.
  XtVaGetValues(item, XmNuserData, &mode, nullptr);
  RequestHandle request = nullptr;
  if (mode == 0) {
    if (GUI_Op(status(), w->objectRef, kPause, &request) != PS_OK)
      GUI_DisplayErrors(w->jobmain, request, dtb_domain_pause_failed_initialize, &dtb_domain_pause_failed);
  } else {
    JobObjectPointer* p = job_objectPointer(w);
    // A held job needs a release and a paused one a resume, but both have the same mode, so the
    // job's queried attributes decide.
    const bool held = p && GUI_IsAttribute(status(), p->jobQuery, p->job, kCurrentJobState, kJob, kHeld);
    const int result = held ? GUI_Release(status(), w->objectRef, &request)
                            : GUI_Op(status(), w->objectRef, kResume, &request);
    if (result != PS_OK)
      GUI_DisplayErrors(w->jobmain, request, dtb_domain_resume_failed_initialize, &dtb_domain_resume_failed);
  }
  // The request is closed in here, after GUI_DisplayErrors has had its use of it.
  showAnsweredState(w, request);
}

void job_promoteItem_CB(Widget, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  RequestHandle request = nullptr;
  if (GUI_Op(status(), w->objectRef, kPromote, &request) != PS_OK)
    GUI_DisplayErrors(w->jobmain, request, dtb_domain_promote_failed_initialize, &dtb_domain_promote_failed);
  showAnsweredState(w, request);
}

void job_cancelJob(Widget item, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  job_initialize_messages();
  if (dtb_show_modal_message(item, &dtb_job_delete_confirm, nullptr, nullptr, nullptr) != DTB_ANSWER_ACTION1) return;
  long state = 0;
  XtVaGetValues(w->Cancel_item, XmNuserData, &state, nullptr);
  RequestHandle request = nullptr;
  int result = 0;
  // Three meanings of Cancel: state 254 resets the retention period, 259 deletes the job, and the
  // rest, including the unknown state 111, sends a real cancel.
  if (state == kRetained) result = GUI_ResetRetentionPeriod(status(), w->objectRef, &request);
  else if (state == kCompleted) result = GUI_Op(status(), w->objectRef, kDelete, &request);
  else result = GUI_Op(status(), w->objectRef, kCancel, &request);
  if (result != PS_OK) {
    GUI_DisplayModalErrors(w->jobmain, request, dtb_domain_cancel_job_failed_initialize,
                           &dtb_domain_cancel_job_failed);
    CC_CloseRequest(&request);
    return;
  }
  CC_CloseRequest(&request);
  ObjectInstance* copy = nullptr;
  // The copy stays valid even if the window and its objectRef are destroyed while the displays are
  // updated.
  API__CopyObjectInstance(status(), &copy, w->objectRef);
  UpdateSystemDisplays(copy, KIND_JOB, True);
  API__FreeObjectInstance(status(), copy);
}

void job_disableFeatures(DtbJobJobmainInfo* w) {
  const Widget flat[] = {w->jobMessage_textpane,     w->jobname_textfield,   w->jobComment_textpane,
                         w->documentSheets_combobox, w->jobCopies_spinbox,   w->sides_radiobox,
                         w->xshift_scale,            w->yshift_scale,        w->inputTray_combobox,
                         w->finishing_combobox,      w->media_combobox,      w->docFormat_combobox,
                         w->numberUp_radiobox,       w->requestedDevice_combobox, w->retentionPeriod_spinbox,
                         w->printafter_textfield,    w->month_spinbox,       w->day_spinbox,
                         w->hour_spinbox};
  for (Widget widget : flat) GUI_makeFlat(widget);
}

// Reads live widgets into program-wide settings, so it has to be called before the window is
// destroyed.
void job_storeSettings(DtbJobJobmainInfo* w) {
  JobDefaultTab = TabGetActiveTab(w->layers);
  JobStatusWindow = XmToggleButtonGetState(w->Status_Window_item) ? 1 : 0;
}

// Runs as the shell's destroy callback. Xt has by then called the children's destroy callbacks but
// not yet freed the widgets, so their resources can still be read here. The record itself ends
// with this function.
void job_destroy_main_CB1(Widget, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  std::free(job_printAfterCell(w));
  DeleteStoredSettings(w);
  // The selection lists of the two menus go with their icons.
  for (Widget menu : {w->Selected_menu, w->files_menu}) {
    SelectionList* node = nullptr;
    XtVaGetValues(menu, XmNuserData, &node, nullptr);
    while (node) {
      SelectionList* next = node->next;
      delete node;
      node = next;
    }
    XtVaSetValues(menu, XmNuserData, nullptr, nullptr);
  }
  // The registry entry is found by objectRef, so it has to go before the object is freed.
  DeleteActivePopup(status(), w->objectRef);
  API__FreeObjectInstance(status(), w->objectRef);
  w->objectRef = nullptr;
  delete w;
}
