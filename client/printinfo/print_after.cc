// The print-after time editor of the job window's Controls page: one stored
// system time, changed by month, day and hour through the local calendar
// (broken-down local time and back with mktime), shown and saved as the
// next full hour at or after it.
#include "gui_motif.h"  // before the other X headers

#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <ctime>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_print_after.h"
#include "gui_values.h"
#include "job.h"
#include "printvalue.h"
#include "spoolview.h"

namespace {

constexpr ObjectClass kJob = 1;
// The loaded time and the toggle's state are both queried under this attribute, so they describe
// the same value.
constexpr AttributeIdentifier kPrintAfter = 240;

StatusList status() { return *GuiStatus; }

void changed(DtbJobJobmainInfo* w) { job_settingChanged(w, w->printafterChanged_line); }

// The job's print-after time, or now when it has none.
time_t loadedTime(DtbJobJobmainInfo* w) {
  // Now stays the answer when there is no job, no value, a failed conversion or a date mktime
  // rejects.
  time_t when = time(nullptr);
  JobObjectPointer* p = job_objectPointer(w);
  AttrValue* value = nullptr;
  if (p) GUI_QueryToAV(status(), p->jobQuery, p->job, kJob, kPrintAfter, &value);
  short day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (value && CC_AVGetGeneralizedTime(status(), value, &day, &month, &year, &hour, &minute, &second) == PS_OK) {
    struct tm local{};
    local.tm_sec = second;
    local.tm_min = minute;
    local.tm_hour = hour;
    local.tm_mday = day;
    local.tm_mon = month - 1;
    // A year of 100 or more is taken as a full year, 2024 becoming 124; a smaller one already
    // counts from 1900, so 99 means 1999.
    local.tm_year = year >= 100 ? year - 1900 : year;
    // Minus one lets mktime decide whether daylight saving time applies; the 0 left by the braces
    // could shift a summer time by an hour.
    local.tm_isdst = -1;
    const time_t made = mktime(&local);
    if (made != static_cast<time_t>(-1)) when = made;
  }
  CC_AVDel(status(), value);
  return when;
}

// Tests only that a value exists: one that cannot be converted still turns the toggle on, while
// loadedTime falls back to now.
bool jobHasPrintAfter(DtbJobJobmainInfo* w) {
  JobObjectPointer* p = job_objectPointer(w);
  AttrValue* value = nullptr;
  if (p) GUI_QueryToAV(status(), p->jobQuery, p->job, kJob, kPrintAfter, &value);
  const bool has = value != nullptr;
  CC_AVDel(status(), value);
  return has;
}

// Also runs when setup_pat_label changes the toggle with notification, so a load can raise the
// changed marker; job_printAfterLoad lowers it again.
void carm_pat(Widget toggle, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  XtSetSensitive(w->pat_group, XmToggleButtonGetState(toggle));
  changed(w);
}

int position(Widget spin, XtPointer callData) {
  auto* cb = static_cast<XmSpinBoxCallbackStruct*>(callData);
  return cb ? cb->position : dtw_SpinBoxPosition(spin);
}

// The stored time becomes made; Save, the marker and the shown time follow.
void store(DtbJobJobmainInfo* w, time_t made, bool daySpins) {
  time_t* cell = job_printAfterCell(w);
  if (!cell) return;
  *cell = made;
  changed(w);
  if (daySpins) update_printafter_spinboxes(w, *cell);
  update_printafter_textfield(w);
}

void cmonth_valueChanged_cb(Widget spin, XtPointer window, XtPointer callData) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  if (time_t* cell = job_printAfterCell(w))
    store(w, GUI_PrintAfterMonth(*cell, position(spin, callData), static_cast<XmSpinBoxCallbackStruct*>(callData)),
          true);
}

void cday_valueChanged_cb(Widget spin, XtPointer window, XtPointer callData) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  if (time_t* cell = job_printAfterCell(w)) store(w, GUI_PrintAfterPart(*cell, &tm::tm_mday, position(spin, callData)), true);
}

// An hour wrapping from 23 to 0 or back keeps the date.
void chour_valueChanged_cb(Widget spin, XtPointer window, XtPointer callData) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  // False leaves the spin boxes alone: the date is kept and the hour box already stands at its new
  // position.
  if (time_t* cell = job_printAfterCell(w)) store(w, GUI_PrintAfterPart(*cell, &tm::tm_hour, position(spin, callData)), false);
}

void pat_reset(Widget, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  setup_printafter_textfield(w->printafter_textfield, nullptr, w);
  if (time_t* cell = job_printAfterCell(w)) update_printafter_spinboxes(w, *cell);
  update_printafter_textfield(w);
}

}  // namespace

// The stored time is heap memory that the text field's user data points to, so writing through the
// result changes it for all readers. It is NULL until setup_printafter_textfield has run.
time_t* job_printAfterCell(DtbJobJobmainInfo* w) {
  time_t* cell = nullptr;
  if (w && w->printafter_textfield) XtVaGetValues(w->printafter_textfield, XmNuserData, &cell, nullptr);
  return cell;
}

// With no job object yet this builds the toggle; later calls set it from the job. The record comes
// in the third argument.
void setup_pat_label(Widget, XtPointer, XtPointer window) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  if (!job_objectPointer(w)) {
    AddSelfAsFrameToggle(w->pat_group_frame, &w->pat_label);
    // Set silently and before the callback is added, so building the toggle marks no change.
    XmToggleButtonSetState(w->pat_label, True, False);
    XtAddCallback(w->pat_label, XmNvalueChangedCallback, carm_pat, w);
    XtManageChild(w->pat_label);
    return;
  }
  // Set exactly when the job has a print-after time.
  XmToggleButtonSetState(w->pat_label, jobHasPrintAfter(w), True);
}

void setup_printafter_textfield(Widget textField, XtPointer, XtPointer window) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  time_t* cell = nullptr;
  XtVaGetValues(textField, XmNuserData, &cell, nullptr);
  // The first call allocates the cell and later ones overwrite it, so a reload or reset keeps its
  // address. If allocation fails, the user data stays NULL and the editor's updates do nothing.
  if (!cell) cell = static_cast<time_t*>(std::malloc(sizeof(time_t)));
  if (!cell) return;
  *cell = loadedTime(w);
  XtVaSetValues(textField, XmNuserData, cell, nullptr);
  GUI_setBackgroundColor(textField);
}

void update_printafter_textfield(DtbJobJobmainInfo* w) {
  if (time_t* cell = job_printAfterCell(w)) GUI_PrintAfterShow(w->printafter_textfield, cell);
}

void update_printafter_spinboxes(DtbJobJobmainInfo* w, time_t time) {
  GUI_PrintAfterSpinBoxes(w->month_spinbox, w->day_spinbox, w->hour_spinbox, time);
}

void job_printAfterLoad(DtbJobJobmainInfo* w) {
  setup_pat_label(w->pat_label, nullptr, w);
  // Set directly, since carm_pat may not have run when the toggle already had the right state.
  XtSetSensitive(w->pat_group, XmToggleButtonGetState(w->pat_label));
  setup_printafter_textfield(w->printafter_textfield, nullptr, w);
  if (time_t* cell = job_printAfterCell(w)) update_printafter_spinboxes(w, *cell);
  // Must follow setup_pat_label, whose notification can raise the marker; otherwise a freshly
  // loaded job would look edited.
  job_setMarker(w->printafterChanged_line, false);
  update_printafter_textfield(w);
}

// Call once, after the widgets exist: Xt keeps duplicate callbacks, so a second call would run
// each handler twice per change.
void job_connectPrintAfter(DtbJobJobmainInfo* w) {
  XtAddCallback(w->month_spinbox, XmNvalueChangedCallback, cmonth_valueChanged_cb, w);
  XtAddCallback(w->day_spinbox, XmNvalueChangedCallback, cday_valueChanged_cb, w);
  XtAddCallback(w->hour_spinbox, XmNvalueChangedCallback, chour_valueChanged_cb, w);
  XtAddCallback(w->pat_reset_button, XmNactivateCallback, pat_reset, w);
}
