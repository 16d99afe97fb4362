// The View and Sort menus' toggles, shared by the list windows.
#include "view_sort_menus.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include "spoolview.h"

namespace {

// Builds the View and Sort menus from two constant tables and later adjusts their toggles by
// position. The create functions pass each entry through makeToggle, with a client data number one
// above its table index. The set functions turn that number back into an index to mark the current
// view or key, while the availability functions manage or unmanage children to fit the list on
// show. Table order, SortChild and the order of the menu's children must therefore stay in step.
struct MenuEntry {
  const char* widgetName;
  int catalogueNumber;
  const char* builtIn;
};

constexpr MenuEntry kViewEntries[] = {
    {"Icons_item", 1, "Icons"},
    {"Tree_item", 2, "Tree"},
    {"Details_item", 3, "Details"},
};

// In key order (client data 1 to 6).
constexpr MenuEntry kSortEntries[] = {
    {"Sort_by_Name_item", 4, "by Name"},         {"Sort_by_Owner_item", 5, "by Owner"},
    {"Sort_by_Order_item", 6, "by Order"},       {"Sort_by_Status_item", 8, "by Status"},
    {"Sort_by_Location_item", 9, "by Location"}, {"Sort_by_Type_item", 7, "by Type"},
};

// Indexes into the Sort menu's children, each one less than the key: Location is child 4 and key
// 5. The catalogue numbers follow another order and cannot serve as indexes.
enum SortChild { BY_NAME, BY_OWNER, BY_ORDER, BY_STATUS, BY_LOCATION, BY_TYPE };

Widget makeToggle(Widget menu, const MenuEntry& entry, XtCallbackProc callback, long clientData,
                  Boolean set, int position) {
  XmString label = catXmString(1, entry.catalogueNumber, entry.builtIn);
  // A negative position puts a null where the next resource name would stand. That ends the
  // argument list early, so the toggle is simply appended.
  Widget toggle = XtVaCreateManagedWidget(entry.widgetName, xmToggleButtonWidgetClass, menu,
                                          XmNlabelString, label, XmNindicatorType, XmONE_OF_MANY,
                                          XmNvisibleWhenOff, False, XmNset, set,
                                          position >= 0 ? XmNpositionIndex : nullptr, position, nullptr);
  XmStringFree(label);
  if (callback) XtAddCallback(toggle, XmNvalueChangedCallback, callback, reinterpret_cast<XtPointer>(clientData));
  return toggle;
}

void showChild(Widget child, bool show) {
  if (!child) return;
  if (show && !XtIsManaged(child)) XtManageChild(child);
  if (!show && XtIsManaged(child)) XtUnmanageChild(child);
}

}  // namespace

void create_view_menu(Widget menu, Widget* items, XtCallbackProc callback) {
  if (!menu || !items) return;
  for (int i = 0; i < 3; ++i) {
    if (items[i]) XtDestroyWidget(items[i]);
    // Positions 0 to 2 put the toggles ahead of the menu's other entries, which is why
    // SetViewAvailability can take child 1 as Tree.
    items[i] = makeToggle(menu, kViewEntries[i], callback, i + 1, i == 0, i);
  }
}

void create_sort_menu(Widget menu, XtCallbackProc callback) {
  if (!menu) return;
  XtVaSetValues(menu, XmNradioBehavior, True, nullptr);
  for (int key = 1; key <= 6; ++key) makeToggle(menu, kSortEntries[key - 1], callback, key, False, -1);
}

void setViewMenu(Widget* items, int mode, Boolean notify) {
  if (!items) return;
  // Clearing is done without notification, so at most the toggle set afterwards runs the callback.
  for (int i = 0; i < 3; ++i)
    if (items[i]) XmToggleButtonSetState(items[i], False, False);
  if (mode >= 1 && mode <= 3 && items[mode - 1]) XmToggleButtonSetState(items[mode - 1], True, notify);
}

void setSortMenu(Widget menu, int key, Boolean notify) {
  if (!menu) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i)
    if (XmIsToggleButton(children[i])) XmToggleButtonSetState(children[i], False, False);
  // Key 4 selects child 3, by Status. Key 0, or one beyond the number of children, leaves the
  // whole menu unset.
  if (key >= 1 && static_cast<Cardinal>(key) <= count) XmToggleButtonSetState(children[key - 1], True, notify);
}

void SetSortAvailability(Widget menu, int kind) {
  if (!menu) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // The fixed indexes below need all six sort toggles to exist; a shorter menu is left alone.
  if (count < 6) return;
  bool owner, order, location, type;
  switch (kind) {
    // Name and Status fit every kind and are not touched. Kind 3 thus offers Name, Status,
    // Location and Type, kind 4 offers Name, Owner, Order and Status, and an unlisted kind changes
    // nothing.
    case 0: case 1: case 2: case 8: owner = order = location = type = false; break;
    case 3: owner = order = false; location = type = true; break;
    case 4: owner = order = true; location = type = false; break;
    default: return;
  }
  showChild(children[BY_OWNER], owner);
  showChild(children[BY_ORDER], order);
  showChild(children[BY_LOCATION], location);
  showChild(children[BY_TYPE], type);
}

void SetViewAvailability(Widget menu, Boolean show, int listClass) {
  if (!menu) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // Writing i + 1 < count instead of i < count - 1 matters because count is unsigned: an empty
  // menu would otherwise wrap round to a huge limit.
  for (Cardinal i = 0; i + 1 < count; ++i) showChild(children[i], show);
  if (count < 2) return;
  // Runs after the loop because the class overrides show for the Tree entry; other classes keep
  // what the loop set.
  if (listClass == 1 || listClass == 2) showChild(children[1], false);
  if (listClass == 3 || listClass == 51) showChild(children[1], true);
}
