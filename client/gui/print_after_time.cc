// The print-after time's calendar steps, its rounding to the full hour and
// its shown forms.
#include "gui_print_after.h"

#include <Xm/TextF.h>

#include "dtwidget.h"
#include "printvalue.h"

namespace {

// A broken-down local time made into a time again; the earlier time when
// the calendar cannot hold it.
time_t normalised(struct tm local, time_t earlier) {
  local.tm_isdst = -1;  // the system decides across a daylight-saving change
  // mktime also carries fields that are out of range into the next unit, such as 31 April into 1
  // May.
  const time_t made = mktime(&local);
  return made == static_cast<time_t>(-1) ? earlier : made;
}

}  // namespace

int GetMaxDays(int month, int year) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    // 2024 and 2000 give 29 days, 2023 and 1900 give 28.
    case 2: return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    default: return 30;
  }
}

// Rounds up to the next full hour and changes the caller's time too. At 14:20:30 it takes off 30
// and 1200 seconds and adds 3600, which gives 15:00:00; a time on the hour stays.
void gettime_r(time_t* time, struct tm* local) {
  localtime_r(time, local);
  if (local->tm_min != 0 || local->tm_sec != 0) {
    *time = *time - local->tm_sec - 60 * local->tm_min + 3600;
    // Broken down again because the step can change the day as well, as from 23:20 to midnight.
    localtime_r(time, local);
  }
}

time_t GUI_PrintAfterMonth(time_t time, int month, const XmSpinBoxCallbackStruct* change) {
  struct tm local{};
  localtime_r(&time, &local);
  const int days = GetMaxDays(month, local.tm_year + 1900);
  // Without this, 31 March moved to February would roll over into March. The old year is enough
  // for the check, since a year change runs between December and January, both with 31 days.
  if (local.tm_mday > days) local.tm_mday = days;
  local.tm_mon = month - 1;
  if (change && change->crossed_boundary &&
      (change->reason == XmCR_OK || change->reason == XmCR_SPIN_NEXT || change->reason == XmCR_SPIN_PRIOR))
    local.tm_year += month == 1 ? 1 : -1;
  return normalised(local, time);
}

// Sets one field, in the units of struct tm, and keeps the others.
time_t GUI_PrintAfterPart(time_t time, int tm::*part, int value) {
  struct tm local{};
  localtime_r(&time, &local);
  local.*part = value;
  return normalised(local, time);
}

// Takes the time by address: the caller's time is rounded to the hour shown.
void GUI_PrintAfterShow(Widget textField, time_t* time) {
  struct tm local{};
  gettime_r(time, &local);
  char text[128] = "";
  strftime(text, sizeof text, "%c", &local);
  XmTextFieldSetString(textField, text);
}

void GUI_PrintAfterSpinBoxes(Widget month, Widget day, Widget hour, time_t time) {
  struct tm local{};
  // Rounds only the local copy; the caller's time stays as it was.
  gettime_r(&time, &local);
  dtw_SpinBoxSetPosition(hour, local.tm_hour);
  // The day's limits follow the month and are set before its position, so that day 31 is placed in
  // a range that holds it.
  dtw_SpinBoxSetLimits(day, 1, GetMaxDays(local.tm_mon + 1, local.tm_year + 1900));
  dtw_SpinBoxSetPosition(day, local.tm_mday);
  dtw_SpinBoxSetPosition(month, local.tm_mon + 1);
}

int GUI_PrintAfterValue(StatusList status, time_t time, AttrValue** value) {
  struct tm local{};
  localtime_r(&time, &local);
  // struct tm counts months from 0 and years from 1900, so 5 and 124 become 6 and 2024. The
  // minutes go in unrounded.
  return CC_AVCreateGeneralizedTime(status, value, static_cast<short>(local.tm_mday),
                                    static_cast<short>(local.tm_mon + 1), static_cast<short>(local.tm_year + 1900),
                                    static_cast<short>(local.tm_hour), static_cast<short>(local.tm_min), 0);
}
