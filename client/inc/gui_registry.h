// The open-window registry (one entry per window shown for a printer, job
// or document, with its message area for event notifications) and the
// selection lists of the list windows, kept on their popup and Selected
// menus.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_objects.h"

// ---- open-window registry ---------------------------------------------------------

// One registered window; the entry owns its copy of the object.
struct ActivePopup {
  ObjectInstance* object;
  ObjectKind kind;      // 2 printer window, 4 job window, 5 document settings dialog
  void* record;         // the window's App Builder record
  Widget messageArea;   // its XmText message area, or NULL
  ActivePopup* next;
};

// The registry, newest entry first, and the main window's message area.
extern ActivePopup* ActivePopups;
extern Widget domainList;

// Registers a window (the object is copied) at the front.
void AddActivePopup(StatusList status, const ObjectInstance* object, void* record, Widget messageArea,
                    ObjectKind kind);
// The record of the first entry for the object that has one; NULL when none.
void* GetPopupData(StatusList status, const ObjectInstance* object);
// 1 when an entry for the object exists, else 0.
int IsActivePopup(StatusList status, const ObjectInstance* object);
// The object of the newest entry (not a copy); NULL when the registry is empty.
ObjectInstance* GetFirstPopup();
// Removes the first entry for the object; no entry: nothing.
void DeleteActivePopup(StatusList status, const ObjectInstance* object);
// Removes every entry.
void DeleteAllPopups(StatusList status);
int ActiveCount();
// A calloc'd NULL-terminated array of the objects (not copies) of the
// entries of that kind, newest first (free the array only); NULL when none.
ObjectInstance** ListActiveObjects(ObjectKind kind);
// "Still Active: <name>" for every entry on standard output.
void PrintActive(StatusList status);
// Remembers the main window's message area.
void CaptureMainNotifWidget(Widget messageArea);
// Writes one notification line into every registered message area, then
// into the main window's; each area keeps its newest 32 lines.
void NotifyActivePopups(const char* text);

// ---- selection lists ----------------------------------------------------------------

// One selected item widget (a GuiIcon, or a table row's label), in the order
// of selection; the list heads at the menu's XmNuserData.
struct SelectionList {
  Widget item;
  SelectionList* next;
};

// The list windows' click rule: with the extend flag (Ctrl or button 2) the
// item's selection toggles; without it a click on the only selected item
// empties the selection, any other click leaves the item the only one.
void SetNewSelectedTableItem(Widget menu, Widget item, Boolean extend);
// Appends a node for the item and marks it selected; returns the node.
SelectionList* AddSelectedObject(Widget menu, Widget item);
// Unlinks the item's node and marks it unselected; an item not in the list
// changes nothing.
void DeleteSelectedObject(Widget menu, Widget item);
// Unselects every item and empties the list.
void DeleteAllSelectedObjects(Widget menu);
// DeleteAllSelectedObjects, then SetSensitivityOnPopup.
void UnsetSelectedIcon(Widget menu);
int ItemIsSelected(Widget menu, Widget item);
int SelectedItemCount(Widget menu);
// The most recently selected item, NULL when none.
Widget GetLastSelectedWidget(Widget menu);
// Mark an item selected or unselected (icons and table rows alike).
void SelectObject(Widget item);
void UnselectObject(Widget item);
// The menu's children from its first separator on become sensitive while
// something is selected (1) and insensitive otherwise (0); a menu without a
// separator is left as it is.
int SetSensitivityOnPopup(Widget menu);
// The single selection of an icon display: the menu's XmNuserData holds the
// one selected icon.
void SetNewSelectedIcon(Widget menu, Widget icon);
