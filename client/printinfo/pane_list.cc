// Handing a list pane's view, order, filter and filter dialog on to the
// list of its next load.
#include "pane_list.h"

#include "spoolview.h"

bool TakePaneListState(Widget pane, void (*stop)(ObjListPointer*), PaneListState* state) {
  ObjListPointer* old = nullptr;
  XtVaGetValues(pane, XmNuserData, &old, nullptr);
  if (!old) return false;
  *state = {old->viewMode, old->sortKey, GUI_CopyFilterSettings(old->settings), old->filterDialog};
  stop(old);
  GUI_FreeObjListPointer(*GuiStatus, old);
  return true;
}

ObjListPointer* SetPaneList(Widget pane, const PaneListState& state) {
  ObjListPointer* list = GUI_CreateObjListPointer(nullptr, state.view, state.key, state.filter);
  XtVaSetValues(pane, XmNuserData, list, nullptr);
  if (list) list->filterDialog = state.filterDialog;
  return list;
}
