// The list record of a list pane (its XmNuserData) across reloads: a new
// load keeps the view, order, filter and filter dialog of the list it
// replaces.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_filters.h"

struct PaneListState {
  ViewMode view;
  SortKey key;
  FilterSettings* filter;  // a copy; the caller frees it
  Widget filterDialog;
};

// When the pane holds a list: `stop` ends its load, its state goes into
// `state` and the list is freed; true.  False, with `state` untouched, when
// the pane holds none yet.
bool TakePaneListState(Widget pane, void (*stop)(ObjListPointer*), PaneListState* state);
// Makes the pane's new list from `state` (the filter is copied) and sets it
// as the pane's user data; NULL when it could not be made.
ObjListPointer* SetPaneList(Widget pane, const PaneListState& state);
