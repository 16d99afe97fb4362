// Shared steps of the setting groups: their children and toggles.
#pragma once

#include "gui_motif.h"

#include <Xm/ToggleB.h>

#include <vector>

inline std::vector<Widget> childrenOf(Widget parent) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  if (parent) XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, NULL);
  return std::vector<Widget>(children, children + count);
}

// The child at index, or NULL when there is none.
inline Widget childAt(const std::vector<Widget>& children, size_t index) {
  return index < children.size() ? children[index] : nullptr;
}

inline void setToggle(Widget toggle, bool on, bool notify) {
  if (toggle) XmToggleButtonSetState(toggle, on ? True : False, notify ? True : False);
}

inline bool toggleIsOn(Widget toggle) { return toggle && XmToggleButtonGetState(toggle); }

inline void setSensitive(Widget widget, bool sensitive) {
  if (widget) XtSetSensitive(widget, sensitive ? True : False);
}
