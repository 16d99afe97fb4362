// The "Job Filter" dialog of the domain window's and the printer window's
// jobs lists.
#include "filter_dialog_parts.h"

#include <Xm/RowColumn.h>

#include "spoolview.h"

using namespace filter_parts;

namespace {

// Builds the job filter window from the shared filter_parts helpers and forwards its callbacks to
// them. The initializer takes the frame first, because the criteria go into its selection pane,
// and calls finishDialog last with the completed widgets. The callbacks get the record back from
// their client data, so it must stay at its address while they can run.
DtbObjectHelpData jobHelp{nullptr, "spoolview", "ihviewfilter"};

DtbFilterFilterJobDialogInfo* recordOf(XtPointer data) {
  return static_cast<DtbFilterFilterJobDialogInfo*>(data);
}

// Filling and applying both use this table, so a new state needs a toggle in the initializer and
// an entry here. It copies the widget handles and is useful only after the dialog is built.
StateToggles stateToggles(DtbFilterFilterJobDialogInfo* r) {
  return {{r->held_item, FILTER_STATE_HELD},           {r->pending_item, FILTER_STATE_PENDING},
          {r->processing_item, FILTER_STATE_PROCESSING}, {r->completed_item, FILTER_STATE_COMPLETED},
          {r->paused_item, FILTER_STATE_PAUSED},       {r->retained_item, FILTER_STATE_RETAINED}};
}

}  // namespace

// Overwrites the record with a value-initialized one. Widgets are not destroyed; just the handles
// to them are lost.
void dtbFilterFilterJobDialogInfo_clear(DtbFilterFilterJobDialogInfo* record) {
  if (record) *record = DtbFilterFilterJobDialogInfo{};
}

// Returns -1 for a null record or parent. A record already marked initialized gives 0 at once, so
// no second set of widgets is built.
int dtb_filter_filter_job_dialog_initialize(DtbFilterFilterJobDialogInfo* r, Widget parent) {
  if (!r || !parent) return -1;
  if (r->initialized) return 0;
  const FilterTexts texts{2, "Job Filter", 13, 14, 15,
                          "Show all jobs (No filter)", "Show jobs matching ALL selections below",
                          "Show jobs matching ONE OR MORE selections below", 6, "Name"};
  takeFrame(r, buildFilterFrame(parent, texts, &jobHelp));

  r->owner_box = addCriterionBox(r->selection_pane, "owner_box", "owner_toggle", 38, "Show only my jobs",
                                 &r->owner_toggle);
  r->status_box = addCriterionBox(r->selection_pane, "status_box", "status_toggle", 17, "Status:", &r->status_toggle);
  r->state_radiobox = XmCreateRadioBox(r->status_box, const_cast<char*>("state_radiobox"), nullptr, 0);
  // Vertical packing in two columns fills downwards first: Held, Pending and Processing on the
  // left, Completed, Paused and Retained on the right.
  XtVaSetValues(r->state_radiobox, XmNorientation, XmVERTICAL, XmNnumColumns, 2, XmNpacking, XmPACK_COLUMN,
                XmNmarginWidth, 0, XmNmarginHeight, 0, XmNtopAttachment, XmATTACH_FORM, nullptr);
  r->held_item = addStateToggle(r->state_radiobox, "held_item", 33, "Held");
  r->pending_item = addStateToggle(r->state_radiobox, "pending_item", 37, "Pending");
  r->processing_item = addStateToggle(r->state_radiobox, "processing_item", 34, "Processing");
  r->completed_item = addStateToggle(r->state_radiobox, "completed_item", 35, "Completed");
  r->paused_item = addStateToggle(r->state_radiobox, "paused_item", 18, "Paused");
  r->retained_item = addStateToggle(r->state_radiobox, "retained_item", 36, "Retained");
  // The final False suppresses the value-changed callbacks, so preselecting runs no handler.
  XmToggleButtonSetState(r->pending_item, True, False);
  XtManageChild(r->state_radiobox);
  XmToggleButtonSetState(r->owner_toggle, True, False);
  // The callbacks are matched by position and share one signature, so swapping two would still
  // compile.
  finishDialog(r, r->state_radiobox,
               {filter_fltr_job_choice_radiobox_items_CB1, job_name_toggle_callback, job_status_toggle_callback,
                filter_job_apply_filter, filter_fltr_job_cancel_button_CB1, filter_job_dialog_prep});
  return 0;
}

Widget JobFilterActivateCallback(Widget parent, Widget listPane) {
  return openDialog<DtbFilterFilterJobDialogInfo>(parent, listPane, dtb_filter_filter_job_dialog_initialize);
}

void filter_job_dialog_prep(Widget, XtPointer data, XtPointer) {
  auto* r = recordOf(data);
  fillDialog(r, stateToggles(r), r->owner_toggle);
}

void filter_job_apply_filter(Widget, XtPointer data, XtPointer) {
  auto* r = recordOf(data);
  applyDialog(r, stateToggles(r), r->owner_toggle);
}

void filter_fltr_job_cancel_button_CB1(Widget, XtPointer data, XtPointer) { cancelDialog(recordOf(data)); }

void filter_fltr_job_choice_radiobox_items_CB1(Widget toggle, XtPointer data, XtPointer callData) {
  choiceChanged(recordOf(data), toggle, callData);
}

// The dependent widget is passed, not the record. The owner toggle has no such callback, as it has
// no field of its own.
void job_name_toggle_callback(Widget, XtPointer data, XtPointer callData) {
  criterionToggled(recordOf(data)->name_textfield, callData);
}

void job_status_toggle_callback(Widget, XtPointer data, XtPointer callData) {
  criterionToggled(recordOf(data)->state_radiobox, callData);
}
