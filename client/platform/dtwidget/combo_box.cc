// The combo box: XmComboBox with 0-based positions, selection without
// callbacks, and a way to forget a stale selection.
#include "dtwidget.h"

#include <Xm/List.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

Widget comboOf(Widget w) {
  while (w && XtClass(w) != xmComboBoxWidgetClass) w = XtParent(w);
  return w;
}

// The arrow keys on a closed list step from the item shown and stop at
// either end.  The toolkit's own steps wrap around, so Down on the last
// item would choose the first, which in the settings windows is the fixed
// "no value" item, unseen by a user who only meant to stay at the end.
void stepItem(Widget w, XEvent*, String* params, Cardinal* count) {
  Widget combo = comboOf(w);
  Widget list = dtw_ComboBoxList(combo);
  if (!list || !count || *count != 1) return;
  const int step = std::strcmp(params[0], "up") == 0 ? -1 : 1;
  int items = 0;
  XtVaGetValues(list, XmNitemCount, &items, NULL);
  if (items == 0) return;
  const int current = dtw_ComboBoxSelectedPosition(combo) + 1;  // 1-based, 0: none
  const int target = current == 0 ? 1 : std::clamp(current + step, 1, items);
  if (target == current) return;
  // Through the list, as a pointer choice goes: the combo box shows the
  // item and calls its selection callbacks.
  XmListSelectPos(list, target, True);
}

const char kStepTranslations[] = "~Alt<Key>osfUp: dtwComboStep(up)\n~Alt<Key>osfDown: dtwComboStep(down)";

}  // namespace

Widget DtCreateComboBox(Widget parent, const char* name, ArgList args, Cardinal count) {
  std::vector<Arg> all(args, args + count);
  Arg zeroBased;
  XtSetArg(zeroBased, XmNpositionMode, XmZERO_BASED);
  all.push_back(zeroBased);
  Widget combo = XmCreateComboBox(parent, const_cast<char*>(name), all.data(),
                                  static_cast<Cardinal>(all.size()));
  static XtActionsRec actions[] = {{const_cast<char*>("dtwComboStep"), stepItem}};
  XtAppAddActions(XtWidgetToApplicationContext(combo), actions, XtNumber(actions));
  XtTranslations steps = XtParseTranslationTable(kStepTranslations);
  XtOverrideTranslations(combo, steps);
  if (Widget text = XtNameToWidget(combo, "Text")) XtOverrideTranslations(text, steps);
  return combo;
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
