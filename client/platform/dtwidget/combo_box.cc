// The combo box: XmComboBox with 0-based positions, selection without
// callbacks, and a way to forget a stale selection.
#include "dtwidget.h"

#include <Xm/List.h>

#include <cstring>
#include <vector>

Widget DtCreateComboBox(Widget parent, const char* name, ArgList args, Cardinal count) {
  std::vector<Arg> all(args, args + count);
  Arg zeroBased;
  XtSetArg(zeroBased, XmNpositionMode, XmZERO_BASED);
  all.push_back(zeroBased);
  return XmCreateComboBox(parent, const_cast<char*>(name), all.data(),
                          static_cast<Cardinal>(all.size()));
}

Widget dtw_ComboBoxList(Widget combo) {
  return combo ? XtNameToWidget(combo, "*List") : nullptr;
}

void DtComboBoxAddItem(Widget combo, XmString item, int position, Boolean unique) {
  if (!combo || !item) return;
  XmComboBoxAddItem(combo, item, position, unique);
}

void DtComboBoxSelectItem(Widget combo, XmString item) {
  Widget list = dtw_ComboBoxList(combo);
  if (!list || !item || !XmListItemExists(list, item)) return;
  XmComboBoxSelectItem(combo, item);
}

void dtw_ComboBoxForgetSelection(Widget combo) {
  if (!combo) return;
  // The combo box keeps its remembered item (and text) after list changes;
  // a NULL selected item clears both.
  XtVaSetValues(combo, XmNselectedItem, NULL, NULL);
  if (Widget list = dtw_ComboBoxList(combo)) XmListDeselectAllItems(list);
}

int dtw_ComboBoxSelectedPosition(Widget combo) {
  Widget list = dtw_ComboBoxList(combo);
  if (!list) return -1;
  XmString selected = nullptr;
  XtVaGetValues(combo, XmNselectedItem, &selected, NULL);
  if (!selected) return -1;
  const int position = XmListItemPos(list, selected);  // 1-based, 0 when absent
  XmStringFree(selected);
  return position - 1;
}
