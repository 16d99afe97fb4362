// The scrolled icon display: a scrolled WorkArea on the library's selection
// colour that shows the objects of a list pane's query as GuiIcons, with
// the destroy callbacks that free what its icons and areas keep.
#pragma once

#include "gui_motif.h"
#include "gui_filters.h"
#include "gui_objects.h"

// A managed scrolled WorkArea "workArea" (in the scrolled window
// "workAreaSW") made with the caller's arguments and line thickness 2; the
// area and its parent take the select colour of the parent's background.
Widget createIconDisplay(Widget parent, ArgList args, Cardinal count);

// Destroy callback of an icon: frees the ObjectInstance in its XmNuserData.
void destroyIconCallback(Widget icon, XtPointer clientData, XtPointer callData);
// Destroy callback of an area: frees the ObjListPointer in its XmNuserData.
void workareaFree(Widget area, XtPointer clientData, XtPointer callData);

// Rebuilds the area's icons from the pane's query, sorted by its sort key:
// one GuiIcon "icon" per object with the picture of its kind under its
// state picture and the text of its name, the object instance (a copy, freed by destroyIconCallback) as
// XmNuserData, and the caller's click callbacks.  A logical printer whose
// desktop action "<printer>_Print" does not exist gets its action files, and
// the action database is reloaded.  dragCallback and dropCallback are for
// the icons' drag and drop sites, which are not registered yet.
void update_icon_view(StatusList status, Widget area, ObjListPointer* pane, ObjectKind kind,
                      XtCallbackProc singleClick, XtPointer singleClickData, XtCallbackProc doubleClick,
                      XtPointer doubleClickData, XtCallbackProc dragCallback, XtCallbackProc dropCallback);
