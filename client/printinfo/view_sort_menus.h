// The View and Sort menus of the list windows: the view toggles, the sort
// toggles, setting them to a list's view and key, and offering only the
// entries that fit the list on show.
#pragma once

#include "gui_motif.h"

// Replaces the three entries items[0..2] of menu by the Icons, Tree and
// Details toggles (client data 1, 2, 3; Icons set) with callback.
void create_view_menu(Widget menu, Widget* items, XtCallbackProc callback);
// Gives menu radio behaviour and adds the six sort toggles (client data the
// key 1 to 6), all unset.
void create_sort_menu(Widget menu, XtCallbackProc callback);
// Unsets the three view toggles, then sets the one of mode (1 to 3) with
// the notification flag; another mode leaves them unset.
void setViewMenu(Widget* items, int mode, Boolean notify);
// The same for the Sort menu's children and key (1 to 6).
void setSortMenu(Widget menu, int key, Boolean notify);
// Shows the sort keys that fit a list of ObjectKind kind.
void SetSortAvailability(Widget menu, int kind);
// Shows or hides every View menu entry but the last; the Tree entry is
// hidden for object class 1 or 2, shown for 3 or 51.
void SetViewAvailability(Widget menu, Boolean show, int objectClass);
