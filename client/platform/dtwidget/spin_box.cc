// The numeric spin box: XmSimpleSpinBox whose positions stay inside the
// limits without toolkit warnings, with the text field's callbacks.
#include "dtwidget.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Limits {
  int minimum = 0;
  int maximum = 10;
  int position = 0;
};

Limits limitsOf(Widget spin) {
  Limits l;
  XtVaGetValues(spin, XmNminimumValue, &l.minimum, XmNmaximumValue, &l.maximum, XmNposition,
                &l.position, NULL);
  return l;
}

// Sets all three at once, the position already inside: the spin box then
// has nothing to correct and nothing to warn about.
void apply(Widget spin, int minimum, int maximum, int position) {
  maximum = std::max(maximum, minimum);
  position = std::clamp(position, minimum, maximum);
  XtVaSetValues(spin, XmNminimumValue, minimum, XmNmaximumValue, maximum, XmNposition, position,
                NULL);
}

short columnsFor(int minimum, int maximum) {
  const auto digits = [](int v) { return static_cast<short>(std::to_string(v).size()); };
  return std::max<short>(2, std::max(digits(minimum), digits(maximum)));
}

}  // namespace

Widget DtCreateSpinBox(Widget parent, const char* name, ArgList args, Cardinal count) {
  std::vector<Arg> all;
  bool hasIncrement = false;
  bool hasChildType = false;
  bool hasColumns = false;
  bool hasWidth = false, hasHeight = false;
  int minimum = 0, maximum = 10, position = 0;
  bool hasPosition = false;
  for (Cardinal i = 0; i < count; ++i) {
    const char* resource = args[i].name;
    if (std::strcmp(resource, XmNincrementValue) == 0) hasIncrement = true;
    if (std::strcmp(resource, XmNspinBoxChildType) == 0) hasChildType = true;
    if (std::strcmp(resource, XmNcolumns) == 0) hasColumns = true;
    if (std::strcmp(resource, XmNwidth) == 0) hasWidth = true;
    if (std::strcmp(resource, XmNheight) == 0) hasHeight = true;
    if (std::strcmp(resource, XmNminimumValue) == 0) minimum = static_cast<int>(args[i].value);
    if (std::strcmp(resource, XmNmaximumValue) == 0) maximum = static_cast<int>(args[i].value);
    if (std::strcmp(resource, XmNposition) == 0) {
      position = static_cast<int>(args[i].value);
      hasPosition = true;
      continue;  // set below, inside the limits
    }
    all.push_back(args[i]);
  }
  Arg extra;
  if (!hasChildType) { XtSetArg(extra, XmNspinBoxChildType, XmNUMERIC); all.push_back(extra); }
  if (!hasIncrement) { XtSetArg(extra, XmNincrementValue, 1); all.push_back(extra); }
  maximum = std::max(maximum, minimum);
  if (!hasColumns) {
    // The text field as wide as the longest value: a field of Motif's
    // default width would push the arrows out of a narrow spin box.
    XtSetArg(extra, XmNcolumns, columnsFor(minimum, maximum));
    all.push_back(extra);
  }
  XtSetArg(extra, XmNposition, std::clamp(hasPosition ? position : minimum, minimum, maximum));
  all.push_back(extra);
  Widget spin = XmCreateSimpleSpinBox(parent, const_cast<char*>(name), all.data(),
                                      static_cast<Cardinal>(all.size()));
  if (hasWidth && !hasHeight) {
    // Given only a width, the spin box takes a height of 1: ask it for its
    // own.
    XtWidgetGeometry preferred{};
    XtQueryGeometry(spin, nullptr, &preferred);
    if (preferred.height > 1) XtVaSetValues(spin, XmNheight, preferred.height, NULL);
  }
  return spin;
}

void dtw_SpinBoxSetPosition(Widget spin, int position) {
  if (!spin) return;
  const Limits l = limitsOf(spin);
  XtVaSetValues(spin, XmNposition, std::clamp(position, l.minimum, std::max(l.minimum, l.maximum)),
                NULL);
}

void dtw_SpinBoxSetLimits(Widget spin, int minimum, int maximum) {
  if (!spin) return;
  apply(spin, minimum, maximum, limitsOf(spin).position);
}

void dtw_SpinBoxSetMaximum(Widget spin, int maximum) {
  if (!spin) return;
  const Limits l = limitsOf(spin);
  apply(spin, std::min(l.minimum, maximum), maximum, l.position);
}

int dtw_SpinBoxPosition(Widget spin) { return spin ? limitsOf(spin).position : 0; }

Widget dtw_SpinBoxTextField(Widget spin) {
  Widget text = nullptr;
  if (spin) XtVaGetValues(spin, XmNtextField, &text, NULL);
  return text;
}

void dtw_SpinBoxAddTextCallbacks(Widget spin, XtCallbackProc proc, XtPointer client_data) {
  Widget text = dtw_SpinBoxTextField(spin);
  if (!text || !proc) return;
  XtAddCallback(text, XmNactivateCallback, proc, client_data);
  XtAddCallback(text, XmNlosingFocusCallback, proc, client_data);
}
