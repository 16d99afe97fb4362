// The selection of a list window: the selected icons or table rows in the
// order of selection, kept on the window's popup (and Selected) menu, the
// click rule that changes it, and the menu items that follow it.
#include "gui_registry.h"

#include <Xm/Separator.h>
#include <Xm/SeparatoG.h>

#include <memory>

#include "GuiIcon.h"
#include "gui_table.h"

namespace {

// Keeps a singly linked list whose head pointer sits in the menu's XmNuserData; the list has no
// other anchor. Adding appends at the tail and marks the item selected, deleting unlinks and frees
// the node and unmarks the item, so list and display change together. SetNewSelectedTableItem
// builds the click rule from these steps, and SetSensitivityOnPopup has to run after a change for
// the menu items to follow. SetNewSelectedIcon stores a bare widget in the same resource instead
// of a list node.
SelectionList* headOf(Widget menu) {
  XtPointer head = nullptr;
  if (menu) XtVaGetValues(menu, XmNuserData, &head, nullptr);
  return static_cast<SelectionList*>(head);
}

void setHead(Widget menu, SelectionList* head) { XtVaSetValues(menu, XmNuserData, head, nullptr); }

}  // namespace

void SelectObject(Widget item) {
  if (XtClass(item) == iconWidgetClass) IconSetSelected(item, True);
  else TableSetSelectedRow(item, True);
}

void UnselectObject(Widget item) {
  if (XtClass(item) == iconWidgetClass) IconSetSelected(item, False);
  else TableSetSelectedRow(item, False);
}

SelectionList* AddSelectedObject(Widget menu, Widget item) {
  // The list owns the node from here on, and the two delete functions take it back into a
  // unique_ptr to free it. Duplicates are not checked for here.
  auto* node = std::make_unique<SelectionList>(SelectionList{item, nullptr}).release();
  SelectionList* head = headOf(menu);
  if (!head) {
    setHead(menu, node);
  } else {
    while (head->next) head = head->next;
    head->next = node;
  }
  SelectObject(item);
  return node;
}

void DeleteSelectedObject(Widget menu, Widget item) {
  SelectionList* head = headOf(menu);
  // link addresses the pointer that leads to the current node, first the local head and later a
  // next field, so removing the first node needs no special case.
  for (SelectionList** link = &head; *link; link = &(*link)->next) {
    if ((*link)->item != item) continue;
    std::unique_ptr<SelectionList> node(*link);
    *link = node->next;
    // If the first node went, only the local head has changed so far, and the menu would still
    // point at the node about to be freed.
    setHead(menu, head);
    UnselectObject(item);
    return;
  }
}

void DeleteAllSelectedObjects(Widget menu) {
  SelectionList* node = headOf(menu);
  if (!menu) return;
  setHead(menu, nullptr);
  while (node) {
    std::unique_ptr<SelectionList> owned(node);
    // Step on before owned leaves scope and frees the node.
    node = node->next;
    UnselectObject(owned->item);
  }
}

void UnsetSelectedIcon(Widget menu) {
  DeleteAllSelectedObjects(menu);
  SetSensitivityOnPopup(menu);
}

int ItemIsSelected(Widget menu, Widget item) {
  for (SelectionList* node = headOf(menu); node; node = node->next)
    if (node->item == item) return 1;
  return 0;
}

int SelectedItemCount(Widget menu) {
  int count = 0;
  for (SelectionList* node = headOf(menu); node; node = node->next) ++count;
  return count;
}

Widget GetLastSelectedWidget(Widget menu) {
  SelectionList* node = headOf(menu);
  while (node && node->next) node = node->next;
  return node ? node->item : nullptr;
}

void SetNewSelectedTableItem(Widget menu, Widget item, Boolean extend) {
  const bool selected = ItemIsSelected(menu, item);
  if (extend) {
    if (selected) DeleteSelectedObject(menu, item);
    else AddSelectedObject(menu, item);
    return;
  }
  // A plain click on the only selected item clears the selection. With A and B selected, a click
  // on A gives a count of 2, so the code falls through and leaves A alone selected.
  if (selected && SelectedItemCount(menu) == 1) {
    DeleteSelectedObject(menu, item);
    return;
  }
  DeleteAllSelectedObjects(menu);
  AddSelectedObject(menu, item);
}

int SetSensitivityOnPopup(Widget menu) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // Items before the first separator keep their sensitivity. With children Open, Find, separator,
  // Delete, first becomes 2 and only the last two are changed; without a separator nothing is.
  Cardinal first = 0;
  while (first < count && !XmIsSeparator(children[first]) && !XmIsSeparatorGadget(children[first])) ++first;
  const bool anything = headOf(menu) != nullptr;
  if (first == count) return anything ? 1 : 0;
  for (Cardinal i = first; i < count; ++i) XtSetSensitive(children[i], anything);
  return anything ? 1 : 0;
}

void SetNewSelectedIcon(Widget menu, Widget icon) {
  Widget held = nullptr;
  XtVaGetValues(menu, XmNuserData, &held, nullptr);
  if (IconIsSelected(icon)) {
    if (held && held != icon) IconSetSelected(held, False);
    XtVaSetValues(menu, XmNuserData, icon, nullptr);
  } else if (held == icon) {
    XtVaSetValues(menu, XmNuserData, nullptr, nullptr);
  }
}
