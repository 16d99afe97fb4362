// The operations of the list windows' Selected menus and popup menus: each
// acts on every entry of the menu's selection list (the menu is the parent
// of the menu item passed), refreshes the rows of table views from the
// answers, and writes each failure as a line of the window's message area.
// The ones that destroy or stop something ask first with a modal message.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_messages.h"
#include "gui_objects.h"
#include "printreq.h"

// Opens the one selected object as a double click does; 1, or 0 when not
// exactly one entry is selected.
int openItem(Widget menuItem);
// Enable, disable, pause, promote and resume every selected object; 1.
int enableItem(StatusList status, Widget menuItem, Widget messageArea);
int disableItem(StatusList status, Widget menuItem, Widget messageArea);
int pauseItem(StatusList status, Widget menuItem, Widget messageArea);
int promoteItem(StatusList status, Widget menuItem, Widget messageArea);
int resumeItem(StatusList status, Widget menuItem, Widget messageArea);
// Ask first (the initializer prepares the record, shown modal over parent):
// only the first action goes on (1 after acting on every entry), any other
// answer sends nothing and gives 0.
int cancelItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
               DtbMessageData* record, Widget messageArea);
int cleanItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
              DtbMessageData* record, Widget messageArea);
int shutdownItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
                 DtbMessageData* record, Widget messageArea);
int deleteItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
               DtbMessageData* record, Widget messageArea);
// The same on one object, without row updates: the last request made is
// handed back through *request (the caller reads and closes it; NULL when
// nothing was sent).
int cleanObject(StatusList status, Widget parent, const ObjectInstance* object, DtbMessageInitializer initializer,
                DtbMessageData* record, RequestHandle* request, Widget messageArea);
int shutdownObject(StatusList status, Widget parent, const ObjectInstance* object,
                   DtbMessageInitializer initializer, DtbMessageData* record, RequestHandle* request,
                   Widget messageArea);
int deleteObject(StatusList status, Widget parent, const ObjectInstance* object, DtbMessageInitializer initializer,
                 DtbMessageData* record, RequestHandle* request, Widget messageArea);
