// Numbers typed into a spin box: taken when they lie within its limits,
// replaced by the position in force otherwise.
#include "gui_motif.h"

#include <Xm/TextF.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "dtwidget.h"
#include "gui_widgets.h"

void GUI_SpinBoxActivate(Widget /*widget*/, XtPointer clientData, XtPointer callData) {
  Widget spinBox = static_cast<Widget>(clientData);
  if (!spinBox) return;
  Widget text = dtw_SpinBoxTextField(spinBox);
  if (!text || !XmIsTextField(text)) return;
  int minimum = 0, maximum = 0, former = 0;
  XtVaGetValues(spinBox, XmNminimumValue, &minimum, XmNmaximumValue, &maximum, XmNposition, &former, NULL);

  char* typed = XmTextFieldGetString(text);
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(typed ? typed : "", &end, 10);
  const bool whole = typed && *typed && end && *end == '\0' && errno == 0;
  XtFree(typed);
  const bool taken = whole && parsed >= minimum && parsed <= maximum;
  dtw_SpinBoxSetPosition(spinBox, taken ? static_cast<int>(parsed) : former);
  XmTextFieldSetString(text, const_cast<char*>(std::to_string(dtw_SpinBoxPosition(spinBox)).c_str()));

  if (parsed != former) {
    // The value-changed callbacks read a spin box's call data: give them
    // one, made from the event that ended the typing.
    XmSpinBoxCallbackStruct changed{};
    changed.reason = XmCR_OK;
    changed.event = callData ? static_cast<XmAnyCallbackStruct*>(callData)->event : nullptr;
    changed.widget = text;
    changed.doit = True;
    changed.position = dtw_SpinBoxPosition(spinBox);
    changed.value = nullptr;
    changed.crossed_boundary = False;
    XtCallCallbacks(spinBox, XmNvalueChangedCallback, &changed);
  }
}
