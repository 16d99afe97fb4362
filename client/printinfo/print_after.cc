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
#include "gui_values.h"
#include "job.h"
#include "printvalue.h"
#include "spoolview.h"

namespace {

constexpr ObjectClass kJob = 1;
constexpr AttributeIdentifier kPrintAfter = 240;

StatusList status() { return *GuiStatus; }

void changed(DtbJobJobmainInfo* w) { job_settingChanged(w, w->printafterChanged_line); }

// The job's print-after time, or now when it has none.
time_t loadedTime(DtbJobJobmainInfo* w) {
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
    local.tm_year = year >= 100 ? year - 1900 : year;
    local.tm_isdst = -1;
    const time_t made = mktime(&local);
    if (made != static_cast<time_t>(-1)) when = made;
  }
  CC_AVDel(status(), value);
  return when;
}

bool jobHasPrintAfter(DtbJobJobmainInfo* w) {
  JobObjectPointer* p = job_objectPointer(w);
  AttrValue* value = nullptr;
  if (p) GUI_QueryToAV(status(), p->jobQuery, p->job, kJob, kPrintAfter, &value);
  const bool has = value != nullptr;
  CC_AVDel(status(), value);
  return has;
}

void carm_pat(Widget toggle, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  XtSetSensitive(w->pat_group, XmToggleButtonGetState(toggle));
  changed(w);
}

// Stores a broken-down local time back into the cell.
void storeLocal(DtbJobJobmainInfo* w, struct tm* local) {
  time_t* cell = job_printAfterCell(w);
  if (!cell) return;
  local->tm_isdst = -1;  // the system decides across a daylight-saving change
  const time_t made = mktime(local);
  if (made != static_cast<time_t>(-1)) *cell = made;
}

struct tm storedLocal(DtbJobJobmainInfo* w) {
  struct tm local{};
  if (time_t* cell = job_printAfterCell(w)) localtime_r(cell, &local);
  return local;
}

int position(Widget spin, XtPointer callData) {
  auto* cb = static_cast<XmSpinBoxCallbackStruct*>(callData);
  return cb ? cb->position : dtw_SpinBoxPosition(spin);
}

void cmonth_valueChanged_cb(Widget spin, XtPointer window, XtPointer callData) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  auto* cb = static_cast<XmSpinBoxCallbackStruct*>(callData);
  const int m = position(spin, callData);
  struct tm local = storedLocal(w);
  const int days = GetMaxDays(m, local.tm_year + 1900);
  if (local.tm_mday > days) local.tm_mday = days;
  local.tm_mon = m - 1;
  if (cb && cb->crossed_boundary &&
      (cb->reason == XmCR_OK || cb->reason == XmCR_SPIN_NEXT || cb->reason == XmCR_SPIN_PRIOR)) {
    if (m == 1) local.tm_year += 1;
    else local.tm_year -= 1;
  }
  storeLocal(w, &local);
  changed(w);
  if (time_t* cell = job_printAfterCell(w)) update_printafter_spinboxes(w, *cell);
  update_printafter_textfield(w);
}

// One part of the stored local time becomes the spin box's position.
void changePart(Widget spin, DtbJobJobmainInfo* w, XtPointer callData, int tm::*part, bool daySpins) {
  struct tm local = storedLocal(w);
  local.*part = position(spin, callData);
  storeLocal(w, &local);
  changed(w);
  if (time_t* cell = job_printAfterCell(w); cell && daySpins) update_printafter_spinboxes(w, *cell);
  update_printafter_textfield(w);
}

void cday_valueChanged_cb(Widget spin, XtPointer window, XtPointer callData) {
  changePart(spin, static_cast<DtbJobJobmainInfo*>(window), callData, &tm::tm_mday, true);
}

// An hour wrapping from 23 to 0 or back keeps the date.
void chour_valueChanged_cb(Widget spin, XtPointer window, XtPointer callData) {
  changePart(spin, static_cast<DtbJobJobmainInfo*>(window), callData, &tm::tm_hour, false);
}

void pat_reset(Widget, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  setup_printafter_textfield(w->printafter_textfield, nullptr, w);
  if (time_t* cell = job_printAfterCell(w)) update_printafter_spinboxes(w, *cell);
  update_printafter_textfield(w);
}

}  // namespace

int GetMaxDays(int month, int year) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 2: return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    default: return 30;
  }
}

void gettime_r(time_t* time, struct tm* local) {
  localtime_r(time, local);
  if (local->tm_min != 0 || local->tm_sec != 0) {
    *time = *time - local->tm_sec - 60 * local->tm_min + 3600;
    localtime_r(time, local);
  }
}

time_t* job_printAfterCell(DtbJobJobmainInfo* w) {
  time_t* cell = nullptr;
  if (w && w->printafter_textfield) XtVaGetValues(w->printafter_textfield, XmNuserData, &cell, nullptr);
  return cell;
}

void setup_pat_label(Widget, XtPointer, XtPointer window) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  if (!job_objectPointer(w)) {
    AddSelfAsFrameToggle(w->pat_group_frame, &w->pat_label);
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
  if (!cell) cell = static_cast<time_t*>(std::malloc(sizeof(time_t)));
  if (!cell) return;
  *cell = loadedTime(w);
  XtVaSetValues(textField, XmNuserData, cell, nullptr);
  GUI_setBackgroundColor(textField);
}

void update_printafter_textfield(DtbJobJobmainInfo* w) {
  time_t* cell = job_printAfterCell(w);
  if (!cell) return;
  struct tm local{};
  gettime_r(cell, &local);
  char text[128] = "";
  strftime(text, sizeof text, "%c", &local);
  XmTextFieldSetString(w->printafter_textfield, text);
}

void update_printafter_spinboxes(DtbJobJobmainInfo* w, time_t time) {
  struct tm local{};
  gettime_r(&time, &local);
  dtw_SpinBoxSetPosition(w->hour_spinbox, local.tm_hour);
  dtw_SpinBoxSetLimits(w->day_spinbox, 1, GetMaxDays(local.tm_mon + 1, local.tm_year + 1900));
  dtw_SpinBoxSetPosition(w->day_spinbox, local.tm_mday);
  dtw_SpinBoxSetPosition(w->month_spinbox, local.tm_mon + 1);
}

void job_printAfterLoad(DtbJobJobmainInfo* w) {
  setup_pat_label(w->pat_label, nullptr, w);
  XtSetSensitive(w->pat_group, XmToggleButtonGetState(w->pat_label));
  setup_printafter_textfield(w->printafter_textfield, nullptr, w);
  if (time_t* cell = job_printAfterCell(w)) update_printafter_spinboxes(w, *cell);
  job_setMarker(w->printafterChanged_line, false);
  update_printafter_textfield(w);
}

void job_connectPrintAfter(DtbJobJobmainInfo* w) {
  XtAddCallback(w->month_spinbox, XmNvalueChangedCallback, cmonth_valueChanged_cb, w);
  XtAddCallback(w->day_spinbox, XmNvalueChangedCallback, cday_valueChanged_cb, w);
  XtAddCallback(w->hour_spinbox, XmNvalueChangedCallback, chour_valueChanged_cb, w);
  XtAddCallback(w->pat_reset_button, XmNactivateCallback, pat_reset, w);
}
