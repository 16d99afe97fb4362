// The printer and job windows' keys of the tool-state file.
#include "gui_filters.h"
#include "tool_state.h"
#include "window_settings.h"

// Holds the saved choices of the printer and job windows as global variables and moves them to and
// from the tool-state file. The window code reads these globals directly, as printer_getJobs does
// for the first view, order and filter of a job list. Each save function writes the current values
// under keys that equal the variable names, and its restore counterpart reads the same keys back,
// so a renamed key has to change in both.
unsigned char PrinterStatusWindow = 1;
unsigned char PrinterToolBar = 1;
int PrinterDefaultTab = 1;
int PrinterDeviceTabView = 1;
int PrinterDeviceTabSort = 1;
int PrinterJobTabView = 3;
int PrinterJobTabSort = 1;
int PrinterJobTabFilterMethod = FILTER_FLAG_NONE;
int PrinterJobTabFilterStatus = 0;
char* PrinterJobTabFilterName = nullptr;
char* PrinterJobTabFilterOwner = nullptr;
unsigned char JobStatusWindow = 1;
int JobDefaultTab = 1;

void Printer_SaveYourSelf() {
  SaveFlag("PrinterStatusWindow", PrinterStatusWindow);
  SaveFlag("PrinterToolBar", PrinterToolBar);
  SaveNumber("PrinterDefaultTab", PrinterDefaultTab);
  SaveNumber("PrinterDeviceTabView", PrinterDeviceTabView);
  SaveNumber("PrinterDeviceTabSort", PrinterDeviceTabSort);
  SaveNumber("PrinterJobTabView", PrinterJobTabView);
  SaveNumber("PrinterJobTabSort", PrinterJobTabSort);
  // The method is written before the early return, so that switching the filter off is recorded
  // too.
  SaveNumber("PrinterJobTabFilterMethod", PrinterJobTabFilterMethod);
  // The printer module compares the whole flag value, not its low bits.
  if (PrinterJobTabFilterMethod == FILTER_FLAG_NONE) return;
  SaveNumber("PrinterJobTabFilterStatus", PrinterJobTabFilterStatus);
  // The two texts may be null, which means no text was set; their keys are then left out.
  if (PrinterJobTabFilterName) Save("PrinterJobTabFilterName", PrinterJobTabFilterName);
  if (PrinterJobTabFilterOwner) Save("PrinterJobTabFilterOwner", PrinterJobTabFilterOwner);
}

void Printer_RestoreYourSelf() {
  // A missing flag key of the printer window turns its flag on.
  PrinterStatusWindow = PrinterToolBar = 1;
  restoreFlag("PrinterStatusWindow", &PrinterStatusWindow);
  restoreFlag("PrinterToolBar", &PrinterToolBar);
  // Unlike the flags, the numbers get no default here: each goes into the call with the value it
  // already holds, plus the bounds for its key, here 1 and 3.
  restoreNumber("PrinterDefaultTab", &PrinterDefaultTab, 1, 3);
  restoreNumber("PrinterDeviceTabView", &PrinterDeviceTabView, 1, 3);
  restoreNumber("PrinterDeviceTabSort", &PrinterDeviceTabSort, 1, 6);
  restoreNumber("PrinterJobTabView", &PrinterJobTabView, 1, 3);
  restoreNumber("PrinterJobTabSort", &PrinterJobTabSort, 1, 6);
  restoreNumber("PrinterJobTabFilterMethod", &PrinterJobTabFilterMethod, 0, 255);
  restoreNumber("PrinterJobTabFilterStatus", &PrinterJobTabFilterStatus, 0, 10);
  restoreText("PrinterJobTabFilterName", &PrinterJobTabFilterName);
  restoreText("PrinterJobTabFilterOwner", &PrinterJobTabFilterOwner);
}

void Job_SaveYourSelf() {
  SaveFlag("JobStatusWindow", JobStatusWindow);
  SaveNumber("JobDefaultTab", JobDefaultTab);
}

void Job_RestoreYourSelf() {
  // Set first, so that the flag is on when the file has no key for it.
  JobStatusWindow = 1;
  restoreFlag("JobStatusWindow", &JobStatusWindow);
  restoreNumber("JobDefaultTab", &JobDefaultTab, 1, 7);
}
