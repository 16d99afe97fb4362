// The "Printers Filter" dialog of the domain window's printers list.
#include "filter_dialog_parts.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>

#include "spoolview.h"

using namespace filter_parts;

namespace {

// Builds the printers filter window once and leaves filling, applying and cancelling to the shared
// filter_parts helpers. The initializer creates the frame, then the status criterion inside its
// selection pane, and finally hands the finished state row and the callbacks to finishDialog. Each
// callback casts its client data back to the record, which is the state they share.
DtbObjectHelpData printerHelp{nullptr, "spoolview", "howtoviewthefilters"};

DtbFilterFilterPrinterDialogInfo* recordOf(XtPointer data) {
  return static_cast<DtbFilterFilterPrinterDialogInfo*>(data);
}

// This table links the two toggles to their filter states for both directions, showing a filter
// and reading it back.
StateToggles stateToggles(DtbFilterFilterPrinterDialogInfo* r) {
  return {{r->enabled_item, FILTER_STATE_ENABLED}, {r->disabled_item, FILTER_STATE_DISABLED}};
}

}  // namespace

// A null record is ignored. Otherwise the handles are forgotten without destroying the widgets
// behind them.
void dtbFilterFilterPrinterDialogInfo_clear(DtbFilterFilterPrinterDialogInfo* record) {
  if (record) *record = DtbFilterFilterPrinterDialogInfo{};
}

// Gives -1 when the record or parent is null, and 0 both after building and when the record was
// initialized before.
int dtb_filter_filter_printer_dialog_initialize(DtbFilterFilterPrinterDialogInfo* r, Widget parent) {
  if (!r || !parent) return -1;
  if (r->initialized) return 0;
  const FilterTexts texts{22, "Printers Filter", 23, 24, 25,
                          "Show all printers (No filter)", "Show printers matching ALL selections below",
                          "Show printers matching ONE OR MORE selections below", 28, "Name:"};
  takeFrame(r, buildFilterFrame(parent, texts, &printerHelp));

  r->status_box = addCriterionBox(r->selection_pane, "status_box", "status_toggle", 17, "Status:", &r->status_toggle);
  // The row places a blank label to the left of the radio box, since a horizontal RowColumn lays
  // out its children in creation order.
  r->state_row = XtVaCreateManagedWidget("state_row", xmRowColumnWidgetClass, r->status_box, XmNorientation,
                                         XmHORIZONTAL, XmNmarginWidth, 0, XmNmarginHeight, 0, XmNtopAttachment,
                                         XmATTACH_FORM, nullptr);
  XmString blank = catXmString(17, 29, " ");
  r->state_row_label = XtVaCreateManagedWidget("state_row_label", xmLabelWidgetClass, r->state_row,
                                               XmNlabelString, blank, nullptr);
  // The label keeps its own copy of the string, so this one can be freed right after creation.
  XmStringFree(blank);
  // The box is created unmanaged and managed after its toggles exist, so it is laid out with both
  // in place.
  r->state_radiobox = XmCreateRadioBox(r->state_row, const_cast<char*>("state_radiobox"), nullptr, 0);
  XtVaSetValues(r->state_radiobox, XmNorientation, XmHORIZONTAL, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
  r->enabled_item = addStateToggle(r->state_radiobox, "enabled_item", 30, "Enabled");
  r->disabled_item = addStateToggle(r->state_radiobox, "disabled_item", 31, "Disabled");
  XmToggleButtonSetState(r->enabled_item, True, False);
  XtManageChild(r->state_radiobox);
  // The row is passed here, not the radio box, because the row is the direct child of the status
  // box.
  finishDialog(r, r->state_row,
               {filter_fltr_printer_choice_radiobox_items_CB1, printer_name_toggle_callback,
                printer_status_toggle_callback, filter_printer_apply_filter, filter_fltr_printer_cancel_button_CB1,
                filter_printer_dialog_prep});
  return 0;
}

Widget PrinterFilterActivateCallback(Widget parent, Widget listPane) {
  return openDialog<DtbFilterFilterPrinterDialogInfo>(parent, listPane, dtb_filter_filter_printer_dialog_initialize);
}

void filter_printer_dialog_prep(Widget, XtPointer data, XtPointer) {
  auto* r = recordOf(data);
  // The null stands where the job dialog passes its owner toggle; printers have no owner
  // criterion. Applying passes the same null.
  fillDialog(r, stateToggles(r), nullptr);
}

void filter_printer_apply_filter(Widget, XtPointer data, XtPointer) {
  auto* r = recordOf(data);
  applyDialog(r, stateToggles(r), nullptr);
}

void filter_fltr_printer_cancel_button_CB1(Widget, XtPointer data, XtPointer) { cancelDialog(recordOf(data)); }

void filter_fltr_printer_choice_radiobox_items_CB1(Widget toggle, XtPointer data, XtPointer callData) {
  choiceChanged(recordOf(data), toggle, callData);
}

void printer_name_toggle_callback(Widget, XtPointer data, XtPointer callData) {
  criterionToggled(recordOf(data)->name_textfield, callData);
}

void printer_status_toggle_callback(Widget, XtPointer data, XtPointer callData) {
  // The radio box alone is passed, so the blank label beside it is not involved.
  criterionToggled(recordOf(data)->state_radiobox, callData);
}
