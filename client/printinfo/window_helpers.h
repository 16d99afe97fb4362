// The small services of spoolview's shell that every window uses: raising
// a window, following its iconic state, labelling the Pause/Resume and
// Disable/Enable buttons, the Tool Bar and Status Window options, and the
// refresh after an operation.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_objects.h"

// De-iconifies the shell when it is iconic, otherwise raises its window.
void ShowWindow(Widget shell);
// Property-change handler of printer and job shells: keeps the shell's
// iconic resource in step with the window manager's WM_STATE.
void minimize_cb(Widget shell, XtPointer clientData, XEvent* event, Boolean* goOn);
// State 0: the button reads "Pause" (catalogue set, pauseNumber); state 1:
// "Resume" (set, resumeNumber).  The state goes into XmNuserData.
void setPauseButton(Widget button, int state, int set, int resumeNumber, int pauseNumber);
// State 0: "Disable" with mnemonic D; state 1: "Enable" with mnemonic E.
void setDisableButton(Widget button, int state, int set, int enableNumber, int disableNumber);
// Value-changed callback of the Tool Bar and Status Window toggles: the
// widget in client data is shown while the toggle is set.
void statusWindow_option_changed_cb(Widget toggle, XtPointer widget, XtPointer callData);
// Xt time-out: refreshes what an operation on the selection of the menu of
// the item in client data changed.
void DelayedUpdate(XtPointer item, XtIntervalId* id);
// After an object of kind changed: closes its own window and, with
// refresh, reloads the lists that show it.
void UpdateSystemDisplays(ObjectInstance* instance, ObjectKind kind, Boolean refresh);
// Activation (double click) of a printer entry: opens or raises its window.
void DomainPrinterIconActivateCallback(Widget label, XtPointer clientData, XtPointer callData);
// Activation of a job entry: opens or raises its window.
void PSJobsIconActivateCallback(Widget label, XtPointer clientData, XtPointer callData);
