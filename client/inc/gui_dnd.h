// Drag and drop of print objects: drag sources and drop sites on top of the
// desktop's drag and drop, the text form in which objects travel, and the
// callbacks that the table rows use (a job or queue dropped on a printer
// moves there, a file dropped on a printer prints there, a physical printer
// dropped on a queue becomes the queue's printer).
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dnd.h"
#include "dtb.h"
#include "gui_objects.h"

// The first argument after the widget of the application's callbacks.
using DndCallbackReason = int;
inline constexpr DndCallbackReason DND_DROP_ANIMATE = 1;    // drop side
inline constexpr DndCallbackReason DND_CONVERT = 2;         // drag side: deliver the data
inline constexpr DndCallbackReason DND_CONVERT_DELETE = 3;  // drag side
inline constexpr DndCallbackReason DND_DRAG_START = 4;      // drag side: settings may change
inline constexpr DndCallbackReason DND_DROP_ON_ROOT = 6;    // drag side
inline constexpr DndCallbackReason DND_DRAG_FINISH = 7;     // drag side
inline constexpr DndCallbackReason DND_TRANSFER = 8;        // drop side: the data arrive
inline constexpr DndCallbackReason DND_REGISTER = 9;        // drop side: settings may change

// An application's drag or drop callback: the source or site widget, the
// reason, the registration record (GuiDragSite* or GuiDropSite*) and the
// call data: the toolkit's call data of the desktop's drag and drop for
// reasons 1, 2, 3, 6, 7 and 8, the GuiDragSite for 4, a GuiDropSiteSettings
// for 9.
using GuiDndCallbackProc = void (*)(Widget widget, DndCallbackReason reason, XtPointer site, XtPointer callData);

// One drag source widget.
struct GuiDragSite {
  Widget widget;
  int protocol;  // DtDND_TEXT_TRANSFER, DtDND_FILENAME_TRANSFER or DtDND_BUFFER_TRANSFER
  unsigned char operations;
  unsigned char bufferIsText;
  unsigned char dropOnRoot;
  Widget dragIcon;  // NULL without one (made at the first drag)
  GuiDndCallbackProc callback;
  XtCallbackRec convertCallbacks[2];
  XtCallbackRec dropOnRootCallbacks[2];
  XtCallbackRec finishCallbacks[2];
  Pixmap iconPixmap, iconMask;  // the drag icon's picture; None without one
};

// One drop site widget.
struct GuiDropSite {
  Widget widget;
  int protocols;
  unsigned char operations;
  unsigned char textIsBuffer;
  unsigned char registerChildren;
  unsigned char preserveRegistration;
  GuiDndCallbackProc callback;
  XtCallbackRec animateCallbacks[2];
  XtCallbackRec transferCallbacks[2];
};

// What a drop site's callback may change at registration (reason 9).
struct GuiDropSiteSettings {
  int protocols;
  unsigned char operations;
  unsigned char textIsBuffer;
  unsigned char registerChildren;
  unsigned char preserveRegistration;
};

// Makes widget a drag source: a button-1 drag of 35 pixels or more starts
// the drag.  The drag icon is made from the pixmap and its mask when both
// are given and neither is the unspecified pixmap, at the first drag (so
// that long lists of rows cost no icon each).  *site gets the record
// (NULL when no memory was available); free it with GUI_DragSiteFree.
// Returns 0.  Items that the callback delivers at reason 2 (file names,
// buffer bytes) are XtMalloc'd and belong to the drag, which frees them
// when it finishes.
int drag_site_register(Widget widget, GuiDndCallbackProc callback, int protocol, unsigned char operations,
                       Boolean bufferIsText, Boolean dropOnRoot, Pixmap iconPixmap, Pixmap iconMask,
                       GuiDragSite** site);
// Makes widget a drop site after the callback adjusted the settings
// (reason 9).  0 when registered, -1 without a callback or record.  *site
// gets the record (NULL then); it is freed by the caller (XtFree).
int drop_site_register(Widget widget, GuiDndCallbackProc callback, int protocols, unsigned char operations,
                       Boolean textIsBuffer, Boolean preserveRegistration, GuiDropSite** site);
// Destroys the drag icon when there is one and frees the record; NULL does
// nothing.
void GUI_DragSiteFree(GuiDragSite* site);

// The table rows' drag callback: delivers the object in the source's
// XmNuserData (a logical printer as its printer file, others as the buffer
// "kind:server:object").
void drag_CB(Widget widget, DndCallbackReason reason, XtPointer site, XtPointer callData);
// The logical-printer rows' drop callback: buffers of jobs and queues are
// resubmitted to the printer; files are printed on it.
void drop_CB(Widget widget, DndCallbackReason reason, XtPointer site, XtPointer callData);
// The queue rows' drop callback: a physical printer becomes the queue's
// associated printer.
void queueDrop_CB(Widget widget, DndCallbackReason reason, XtPointer site, XtPointer callData);

// A new ObjectInstance from a "kind:server:object" text (free it with
// API__FreeObjectInstance), or NULL when a field is missing or empty.
ObjectInstance* BufferToObject(const char* buffer);

// Makes the queue the physical printer's associated queue (attribute 696),
// disabling an enabled printer for the change and enabling it again only
// when the change succeeded; a refusal is shown in a warning dialog over
// widget.  1 on success, 3 on failure or a missing argument.
int GUI_DndReAssociateQueue(Widget widget, const ObjectInstance* printer, const ObjectInstance* queue);

// The warnings of a failed resubmit and of a failed association change
// ("Continue" and Help); filled once by their initializers, which return 0.
extern DtbMessageData dtb_resubmit_failed;
extern DtbMessageData dtb_reassociate_failed;
int dtb_resubmit_failed_init(DtbMessageData* record);
int dtb_reassociate_failed_init(DtbMessageData* record);
