// The print-after time that the job window and spoolsend's details dialog
// edit in whole hours: one system time, changed by month, day and hour
// through the local calendar (broken-down local time and back), and shown
// as the next full hour at or after it.
#pragma once

#include "gui_motif.h"
#include "printreq.h"

#include <ctime>

// Days of a month (1-12) of a four-digit year.
int GetMaxDays(int month, int year);
// Rounds a time up to the next full hour (a full hour stays) into *time and
// *local.
void gettime_r(time_t* time, struct tm* local);

// The time with its month set from a month spin box's change (change may be
// NULL): a day past the end of the new month becomes its last day, and a
// wrap of the spin box past December or January moves the year on or back.
time_t GUI_PrintAfterMonth(time_t time, int month, const XmSpinBoxCallbackStruct* change);
// The time with its day of the month or its hour (part) set to value; an
// hour or day wrapping in its spin box keeps the other parts of the date.
time_t GUI_PrintAfterPart(time_t time, int tm::*part, int value);
// Rounds *time up to the full hour in place and shows it in the text field.
void GUI_PrintAfterShow(Widget textField, time_t* time);
// Sets the month, day (with the days of that month as its maximum) and hour
// spin boxes from the rounded time; the time itself stays.
void GUI_PrintAfterSpinBoxes(Widget month, Widget day, Widget hour, time_t time);
// The time as a generalized time of its local day, month, four-digit year,
// hour and minute, seconds 0; the library's result.
int GUI_PrintAfterValue(StatusList status, time_t time, AttrValue** value);
