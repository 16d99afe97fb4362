// Drag and drop of print objects between the suite's windows (over Motif
// drag and drop) and of files from desktop file managers (the XDND protocol
// with text/uri-list).
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/Xm.h>

// Transfer protocols (a drop site may accept several: or them together).
enum DtDndProtocol {
  DtDND_NOOP_TRANSFER = 0,
  DtDND_TEXT_TRANSFER = 1,      // texts (compound strings)
  DtDND_FILENAME_TRANSFER = 2,  // file names
  DtDND_BUFFER_TRANSFER = 4,    // byte buffers (the suite's objects)
};

enum DtDndStatus { DtDND_SUCCESS = 0, DtDND_FAILURE = 1 };

// Callback reasons.
enum DtDndReason {
  DtCR_DND_DROP_ANIMATE = 1,
  DtCR_DND_CONVERT_DATA = 2,
  DtCR_DND_CONVERT_DELETE = 3,
  DtCR_DND_DROP_ON_ROOT = 6,
  DtCR_DND_DRAG_FINISH = 7,
  DtCR_DND_TRANSFER_DATA = 8,
};

struct DtDndBuffer {
  void* bp;    // the bytes
  int size;    // their number
  char* name;  // a name for the buffer, or NULL
};

// The items of one drag or drop.  In a convert callback the source fills
// the items (the layer made room for numItems); the strings and buffers
// stay the source's until the drag-finish callback.  In a transfer callback
// the items belong to the layer and last for the callback.
struct DtDndContext {
  DtDndProtocol protocol;
  int numItems;
  union {
    XmString* strings;
    char** files;
    DtDndBuffer* buffers;
  } data;
};

struct DtDndConvertCallbackStruct {
  int reason;  // DtCR_DND_CONVERT_DATA or DtCR_DND_CONVERT_DELETE
  XEvent* event;
  DtDndContext* dragData;
  DtDndStatus status;  // set to DtDND_FAILURE when the data cannot be given
};

struct DtDndTransferCallbackStruct {
  int reason;  // DtCR_DND_TRANSFER_DATA
  XEvent* event;
  Position x, y;  // the drop point in the drop site
  unsigned char operation;  // XmDROP_COPY, XmDROP_MOVE, XmDROP_LINK
  DtDndContext* dropData;
  Widget dragContext;  // NULL for drops from other desktops' file managers
  Boolean completeMove;
  DtDndStatus status;  // set to DtDND_FAILURE to refuse the drop
};

struct DtDndDropAnimateCallbackStruct {
  int reason;  // DtCR_DND_DROP_ANIMATE
  XEvent* event;
  Position x, y;
  unsigned char operation;
  DtDndContext* dropData;
};

struct DtDndDragFinishCallbackStruct {
  int reason;  // DtCR_DND_DRAG_FINISH or DtCR_DND_DROP_ON_ROOT
  XEvent* event;
  DtDndContext* dragData;
  Widget sourceIcon;
};

// Argument names of DtDndDragStart and DtDndVaDropRegister (as char*, like
// Motif's own, so that they fill an Arg in C++ too).
#define DtNsourceIcon ((char*)"sourceIcon")                      // Widget
#define DtNbufferIsText ((char*)"bufferIsText")                  // Boolean
#define DtNdropOnRootCallback ((char*)"dropOnRootCallback")      // XtCallbackList
#define DtNregisterChildren ((char*)"registerChildren")          // Boolean (accepted)
#define DtNtextIsBuffer ((char*)"textIsBuffer")                  // Boolean
#define DtNpreserveRegistration ((char*)"preserveRegistration")  // Boolean (accepted)
#define DtNdropAnimateCallback ((char*)"dropAnimateCallback")    // XtCallbackList

// Starts dragging numItems items of the protocol from widget (event: the
// button press or motion that began it).  The convert callbacks fill the
// items when a drop site asks for them; the finish callbacks run when the
// drag is over, whatever its outcome.  Returns the drag context, or NULL
// when no drag could start.
Widget DtDndDragStart(Widget widget, XEvent* event, DtDndProtocol protocol, int numItems,
                      unsigned char operations, XtCallbackList convertCallback,
                      XtCallbackList dragFinishCallback, ArgList args, Cardinal numArgs);

// Makes widget a drop site for the protocols: each drop calls the transfer
// callbacks with the dropped items.  Arguments follow as name, value pairs
// ended by NULL.  Files dropped from desktop file managers (XDND) arrive as
// the file protocol.
void DtDndVaDropRegister(Widget widget, int protocols, unsigned char operations,
                         XtCallbackList transferCallback, ...);
void DtDndDropRegister(Widget widget, int protocols, unsigned char operations,
                       XtCallbackList transferCallback, ArgList args, Cardinal numArgs);
// Removes the drop site again.
void DtDndDropUnregister(Widget widget);

// A drag icon of the pixmap and its mask (None: no mask).
Widget DtDndCreateSourceIcon(Widget widget, Pixmap pixmap, Pixmap mask);
