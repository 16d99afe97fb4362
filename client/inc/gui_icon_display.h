// The scrolled icon display: a scrolled WorkArea on the library's selection
// colour that shows the objects of a list pane's query as GuiIcons, with
// the destroy callbacks that free what its icons and areas keep.
#pragma once

#include "gui_motif.h"
#include "gui_dnd.h"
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
// the action database is reloaded; a printer icon then becomes a drag
// source for dragCallback and a drop site for dropCallback (Motif drag and
// drop of files and buffers, copy), whose records its destruction frees.
void update_icon_view(StatusList status, Widget area, ObjListPointer* pane, ObjectKind kind,
                      XtCallbackProc singleClick, XtPointer singleClickData, XtCallbackProc doubleClick,
                      XtPointer doubleClickData, GuiDndCallbackProc dragCallback, GuiDndCallbackProc dropCallback);

// Destroy callbacks of an icon's drag-site and drop-site records (the
// record as client data): free the record.
void destroyDragSiteCallback(Widget widget, XtPointer site, XtPointer callData);
void destroyDropSiteCallback(Widget widget, XtPointer site, XtPointer callData);
