// The "Print After Time" group of the details dialog's Controls page: a
// frame toggle that says whether the job waits at all, the time it waits
// for (in whole hours), its month, day and hour spin boxes and Reset; the
// time kept between uses, the warning about a time already past, and the
// job's print-after attribute (240) in the print request.
#include "details.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_print_after.h"
#include "gui_widgets.h"
#include "printvalue.h"

// The print-after time last committed with OK, 0 meaning that the job does not wait.
// details_send_print_after writes it and details_restore_print_after puts it back into the
// widgets.
time_t Prev_printAfter;
// The clock reading taken when the text field is set up; details_print_after_confirmed judges
// "already past" against this value.
time_t Init_printAfter;

namespace {

constexpr int SET = 4;  // the details dialog's catalogue set
constexpr AttributeIdentifier kPrintAfter = 240;

// Set once the past-time warning has come up, so that further OKs go through unasked until
// details_forget_print_after clears it.
Boolean PatWarnShown;

StatusList status() { return *GuiStatus; }

// The edited time, kept in the text field's XmNuserData.
time_t* editedTime(DtbDetailsDtlDialogInfo* r) {
  // Stays null when the field has not been made or its storage could not be allocated, so every
  // caller tests the result before using it.
  time_t* time = nullptr;
  if (r->printAfter_textfield) XtVaGetValues(r->printAfter_textfield, XmNuserData, &time, nullptr);
  return time;
}

void dtlupdate_printAfter_textfield(DtbDetailsDtlDialogInfo* r) {
  if (time_t* time = editedTime(r)) GUI_PrintAfterShow(r->printAfter_textfield, time);
}

void dtlupdate_dtlprintafter_spinboxes(DtbDetailsDtlDialogInfo* r, time_t time) {
  GUI_PrintAfterSpinBoxes(r->month_spinbox, r->day_spinbox, r->hour_spinbox, time);
}

// The edited time becomes made and is shown (with the spin boxes when a
// change of month or day may have moved the others).
void edited(DtbDetailsDtlDialogInfo* r, time_t made, bool spinBoxes) {
  time_t* time = editedTime(r);
  if (!time) return;
  *time = made;
  // Both displays are drawn from the stored time, so it has to be assigned before either of them
  // is refreshed.
  if (spinBoxes) dtlupdate_dtlprintafter_spinboxes(r, *time);
  dtlupdate_printAfter_textfield(r);
}

// Prefers the position carried by the callback and asks the widget itself when there is no
// callback data.
int position(Widget spin, XtPointer callData) {
  auto* change = static_cast<XmSpinBoxCallbackStruct*>(callData);
  return change ? change->position : dtw_SpinBoxPosition(spin);
}

// Takes another route than day and hour: GUI_PrintAfterMonth also receives the callback structure,
// which may be null, while the other two replace a single tm member through GUI_PrintAfterPart.
void month_valueChange_cb(Widget spin, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  if (time_t* time = editedTime(r))
    edited(r, GUI_PrintAfterMonth(*time, position(spin, callData), static_cast<XmSpinBoxCallbackStruct*>(callData)),
           true);
}

// The position goes into tm_mday without an offset, which fits the 1 to 31 limits the box is built
// with.
void day_valueChange_cb(Widget spin, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  if (time_t* time = editedTime(r)) edited(r, GUI_PrintAfterPart(*time, &tm::tm_mday, position(spin, callData)), true);
}

// The hour wrapping from 23 to 0 (or back) keeps the date.
void hour_valueChange_cb(Widget spin, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  if (time_t* time = editedTime(r)) edited(r, GUI_PrintAfterPart(*time, &tm::tm_hour, position(spin, callData)), false);
}

// Greys or opens the group with the toggle, then marks the dialog as changed. dtltouched expects
// the same dialog record, so clientData is passed straight on.
void dtlarm_pat(Widget toggle, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  XtSetSensitive(r->pat_group, XmToggleButtonGetState(toggle));
  dtltouched(toggle, clientData, callData);
}

// The field owns its time, allocated with malloc and therefore released with free. Clearing
// XmNuserData afterwards makes editedTime return null instead of a pointer to freed storage.
void details_printAfter_textfield_destroy_cb(Widget field, XtPointer, XtPointer) {
  time_t* time = nullptr;
  XtVaGetValues(field, XmNuserData, &time, nullptr);
  std::free(time);
  XtVaSetValues(field, XmNuserData, nullptr, nullptr);
}

// Gives the field its own time, starting at the present, and resets the kept time to 0 so that a
// newly built dialog has nothing committed. If the allocation fails, XmNuserData is null and edits
// do nothing.
void setup_printafter_textfield(Widget field) {
  auto* time = static_cast<time_t*>(std::malloc(sizeof(time_t)));
  if (time) *time = ::time(nullptr);
  XtVaSetValues(field, XmNuserData, time, nullptr);
  XtAddCallback(field, XmNdestroyCallback, details_printAfter_textfield_destroy_cb, nullptr);
  Prev_printAfter = 0;
  Init_printAfter = ::time(nullptr);
  GUI_setBackgroundColor(field);
}

void setup_pat_label(DtbDetailsDtlDialogInfo* r) {
  AddSelfAsFrameToggle(r->pat_group_frame, &r->pat_label);
  // Set without notifying and before dtlarm_pat is attached: pat_group is created only after this
  // function returns, and dtlarm_pat would use it.
  XmToggleButtonSetState(r->pat_label, True, False);
  XtManageChild(r->pat_label);
  XtAddCallback(r->pat_label, XmNvalueChangedCallback, dtlarm_pat, r);
}

Widget label(Widget parent, const char* name, int number, const char* english) {
  XmString text = LpXmText(SET, number, english);
  Widget made = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNlabelString, text, nullptr);
  // The label widget keeps its own copy of the compound string, so this one can be freed at once.
  XmStringFree(text);
  return made;
}

Widget spinBox(DtbDetailsDtlDialogInfo* r, Widget parent, const char* name, int minimum, int maximum, int start,
               XtCallbackProc changed) {
  Arg args[] = {{const_cast<char*>(XmNspinBoxChildType), DtNUMERIC}, {const_cast<char*>(XmNminimumValue), minimum},
                {const_cast<char*>(XmNmaximumValue), maximum},       {const_cast<char*>(XmNincrementValue), 1},
                {const_cast<char*>(XmNposition), start}};
  Widget spin = DtCreateSpinBox(parent, const_cast<char*>(name), args, XtNumber(args));
  XtManageChild(spin);
  dtw_SpinBoxAddTextCallbacks(spin, GUI_SpinBoxActivate, spin);
  XtAddCallback(spin, XmNvalueChangedCallback, changed, r);
  // Xt runs callbacks in the order they were added, so the edited time is updated before the
  // dialog is marked as changed.
  XtAddCallback(spin, XmNvalueChangedCallback, dtltouched, r);
  return spin;
}

}  // namespace

// Builds from the outside in, because later widgets attach to or live in earlier ones: the frame
// hangs below the widget passed in, the label becomes its toggle, and the row of spin boxes hangs
// below the text field.
void details_build_print_after(DtbDetailsDtlDialogInfo* r, Widget above) {
  r->pat_group_frame = XtVaCreateManagedWidget(
      "pat_group_frame", xmFrameWidgetClass, r->controls_controlpane, XmNshadowType, XmSHADOW_ETCHED_IN,
      XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, 10, XmNleftAttachment, XmATTACH_FORM,
      XmNrightAttachment, XmATTACH_FORM, nullptr);
  r->pat_label = label(r->pat_group_frame, "pat_label", 106, "Print After Time");
  setup_pat_label(r);
  r->pat_group = XtVaCreateManagedWidget("pat_group", xmFormWidgetClass, r->pat_group_frame, XmNmarginWidth, 10,
                                         XmNmarginHeight, 10, nullptr);
  // Read-only and skipped by keyboard traversal; the time shown here changes through the spin
  // boxes and Reset.
  r->printAfter_textfield = XtVaCreateManagedWidget(
      "printAfter_textfield", xmTextFieldWidgetClass, r->pat_group, XmNmaxLength, 255, XmNcolumns, 30, XmNeditable,
      False, XmNcursorPositionVisible, False, XmNtraversalOn, False, XmNtopAttachment, XmATTACH_FORM,
      XmNleftAttachment, XmATTACH_FORM, nullptr);
  setup_printafter_textfield(r->printAfter_textfield);

  Widget parts = XtVaCreateManagedWidget("pat_parts", xmRowColumnWidgetClass, r->pat_group, XmNorientation,
                                         XmHORIZONTAL, XmNspacing, 6, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                                         r->printAfter_textfield, XmNtopOffset, 8, XmNleftAttachment, XmATTACH_FORM,
                                         nullptr);
  label(parts, "month_label", 80, "Month");
  // Months run from 1 to 12 here while tm_mon counts from 0, so this position cannot be stored in
  // a tm as it stands.
  r->month_spinbox = spinBox(r, parts, "month_spinbox", 1, 12, 1, month_valueChange_cb);
  label(parts, "day_label", 94, "Day");
  r->day_spinbox = spinBox(r, parts, "day_spinbox", 1, 31, 1, day_valueChange_cb);
  label(parts, "hour_label", 96, "Hour");
  r->hour_spinbox = spinBox(r, parts, "hour_spinbox", 0, 23, 12, hour_valueChange_cb);
  XmString reset = LpXmText(SET, 107, "Reset");
  r->pat_reset_button = XtVaCreateManagedWidget("pat_reset_button", xmPushButtonWidgetClass, parts,
                                                XmNlabelString, reset, nullptr);
  XmStringFree(reset);
  XtAddCallback(r->pat_reset_button, XmNactivateCallback, dpat_reset, r);
}

// Takes the present time and refreshes the spin boxes too. It ignores its widget and call data,
// which lets details_restore_print_after call it directly.
void dpat_reset(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  edited(r, time(nullptr), true);
}

void details_restore_print_after(DtbDetailsDtlDialogInfo* r) {
  // Notifying lets dtlarm_pat set the group's sensitivity to match. That also marks the dialog as
  // changed, which is why ResetDetails clears the mark after this call.
  XmToggleButtonSetState(r->pat_label, Prev_printAfter != 0, True);
  if (Prev_printAfter == 0) {
    dpat_reset(r->pat_reset_button, r, nullptr);
    return;
  }
  edited(r, Prev_printAfter, true);
}

// True lets OK go on. With a reference time of 1000, an edited time of 1001 passes, while 1000 or
// 900 brings up the warning; then only answer 2 continues.
bool details_print_after_confirmed(DtbDetailsDtlDialogInfo* r, Widget widget) {
  time_t* time = editedTime(r);
  if (PatWarnShown || !XmToggleButtonGetState(r->pat_label) || !time || *time > Init_printAfter) return true;
  // Set before the message appears, so the warning counts as given whichever button is chosen.
  PatWarnShown = True;
  return dtb_show_modal_message(widget, &dtb_lptool_dtlpatwarn_message, nullptr, nullptr, nullptr) == 2;
}

void details_send_print_after(DtbDetailsDtlDialogInfo* r) {
  time_t* time = editedTime(r);
  // With the toggle off no attribute is added to the request, and the kept 0 makes the next
  // restore turn the toggle off again.
  if (!XmToggleButtonGetState(r->pat_label) || !time) {
    Prev_printAfter = 0;
    return;
  }
  // Kept before the conversion, so the dialog restores this time even if no attribute value can be
  // made from it.
  Prev_printAfter = *time;
  AttrValue* value = nullptr;
  if (GUI_PrintAfterValue(status(), *time, &value) == PS_OK && value)
    AddAttribute(subHandle, value, SYNTAX_GENERALIZED_TIME, kPrintAfter, CLASS_JOB);
  else
    CC_AVDel(status(), value);
}

void details_forget_print_after() {
  PatWarnShown = False;
  Prev_printAfter = 0;
}
