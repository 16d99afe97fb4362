// Drag sources and drop sites of the GUI library: a button-1 drag of 35
// pixels starts a drag through the desktop's drag and drop, whose
// callbacks reach the application's callback with the library's reasons.
#include "gui_dnd.h"

#include <cstdlib>

namespace {

// A drag starts once the pointer has moved this far from where button 1
// first moved, horizontally or vertically.
constexpr int kDragThreshold = 35;

// The one drag of the process.
struct DragState {
  // Set by startDrag and cleared when the drag finishes or could not start; motion is ignored in
  // between.
  bool inProgress = false;
  int x = -1, y = -1;  // root position of the first motion; -1 when none
};
DragState drag;

void resetDrag() { drag = DragState{}; }

// The items that the callback delivered for a drag are the drag's: they go
// when it finishes.
void freeDeliveredItems(DtDndContext* context) {
  if (!context) return;
  for (int i = 0; i < context->numItems; ++i) {
    // The protocol decides which array of the data union is valid, and with it the matching
    // release call.
    switch (context->protocol) {
      case DtDND_FILENAME_TRANSFER:
        XtFree(context->data.files[i]);
        // Cleared so that nobody holding the context finds a pointer to freed memory.
        context->data.files[i] = nullptr;
        break;
      case DtDND_BUFFER_TRANSFER:
        XtFree(static_cast<char*>(context->data.buffers[i].bp));
        context->data.buffers[i].bp = nullptr;
        break;
      case DtDND_TEXT_TRANSFER:
        if (context->data.strings[i]) XmStringFree(context->data.strings[i]);
        context->data.strings[i] = nullptr;
        break;
      default: break;
    }
  }
}

// Tells the two convert reasons of the desktop apart for the site's callback. The toolkit's
// structure is passed on unchanged, so a status or data that the callback writes reaches the
// desktop directly.
void drag_convertCB(Widget widget, XtPointer clientData, XtPointer callData) {
  auto* site = static_cast<GuiDragSite*>(clientData);
  auto* call = static_cast<DtDndConvertCallbackStruct*>(callData);
  if (!site || !site->callback || !call) return;
  site->callback(widget, call->reason == DtCR_DND_CONVERT_DELETE ? DND_CONVERT_DELETE : DND_CONVERT, site,
                 callData);
}

// Hands an Xt callback on to the site's own callback under `reason`.
template <class Site, DndCallbackReason reason>
void forwardToSite(Widget widget, XtPointer clientData, XtPointer callData) {
  // The reason is a template argument because an Xt callback has only one client data pointer, and
  // that carries the site. Each reason thus gets its own function.
  auto* site = static_cast<Site*>(clientData);
  if (site && site->callback) site->callback(widget, reason, site, callData);
}

void drag_finishCB(Widget widget, XtPointer clientData, XtPointer callData) {
  auto* site = static_cast<GuiDragSite*>(clientData);
  // The callback runs first, while the delivered items are still there to read. The release and
  // the reset follow even when the site has no callback, or the next drag could never start.
  if (site && site->callback) site->callback(widget, DND_DRAG_FINISH, site, callData);
  if (auto* call = static_cast<DtDndDragFinishCallbackStruct*>(callData)) freeDeliveredItems(call->dragData);
  resetDrag();
}

void startDrag(GuiDragSite* site, XEvent* event) {
  // Set before the callback and the toolkit call, so that motion handled during either cannot
  // start a second drag.
  drag.inProgress = true;
  // The icon is built at the first drag and kept in the site for later ones; GUI_DragSiteFree
  // destroys it.
  if (!site->dragIcon && site->iconPixmap != None)
    site->dragIcon = DtDndCreateSourceIcon(site->widget, site->iconPixmap, site->iconMask);
  // There is no toolkit structure yet, so the site itself is also the call data. The callback runs
  // before the fields are read below, so changes it makes to the site apply to this drag.
  if (site->callback) site->callback(site->widget, DND_DRAG_START, site, site);
  // Room for exactly the three optional arguments below; a fourth needs a larger array.
  Arg args[3];
  Cardinal n = 0;
  if (site->dragIcon) {
    XtSetArg(args[n], DtNsourceIcon, site->dragIcon);
    n++;
  }
  if (site->bufferIsText && site->protocol == DtDND_BUFFER_TRANSFER) {
    XtSetArg(args[n], DtNbufferIsText, True);
    n++;
  }
  if (site->dropOnRoot) {
    XtSetArg(args[n], DtNdropOnRootCallback, site->dropOnRootCallbacks);
    n++;
  }
  // When no drag begins, the state has to be cleared here, since otherwise inProgress would block
  // every later drag.
  if (!DtDndDragStart(site->widget, event, static_cast<DtDndProtocol>(site->protocol), 1, site->operations,
                      site->convertCallbacks, site->finishCallbacks, args, n))
    resetDrag();
}

// Button-1 motion measures the way from the first motion; a release ends
// the measuring, so that a later press starts from its own place.
void dragMotionHandler(Widget, XtPointer clientData, XEvent* event, Boolean*) {
  auto* site = static_cast<GuiDragSite*>(clientData);
  // One state serves all drag sites, so a running drag from any widget stops the measuring in the
  // others.
  if (drag.inProgress || !site) return;
  if (event->type == ButtonRelease) {
    resetDrag();
    return;
  }
  if (event->type != MotionNotify) return;
  const int x = event->xmotion.x_root, y = event->xmotion.y_root;
  // The first motion only records where measuring starts; no drag can begin from it.
  if (drag.x < 0) {
    drag.x = x;
    drag.y = y;
    return;
  }
  // Each axis is tested alone: from (100,100), a move to (134,134) is not enough, but (135,100)
  // starts a drag.
  if (std::abs(x - drag.x) < kDragThreshold && std::abs(y - drag.y) < kDragThreshold) return;
  // Forgets the start point while inProgress takes over as the guard.
  drag.x = drag.y = -1;
  startDrag(site, event);
}

// Motif has two values for no pixmap, and neither may be used to build an icon.
bool isSpecified(Pixmap pixmap) { return pixmap != None && pixmap != XmUNSPECIFIED_PIXMAP; }

}  // namespace

int drag_site_register(Widget widget, GuiDndCallbackProc callback, int protocol, unsigned char operations,
                       Boolean bufferIsText, Boolean dropOnRoot, Pixmap iconPixmap, Pixmap iconMask,
                       GuiDragSite** siteOut) {
  // The zero fill matters: startDrag reads a null dragIcon as not yet made, and fields not set
  // below stay off.
  auto* site = reinterpret_cast<GuiDragSite*>(XtCalloc(1, sizeof(GuiDragSite)));
  if (siteOut) *siteOut = site;
  if (!site || !widget) return 0;
  site->widget = widget;
  site->protocol = protocol;
  site->operations = operations;
  site->bufferIsText = bufferIsText ? 1 : 0;
  site->dropOnRoot = dropOnRoot ? 1 : 0;
  // Picture and mask are taken only as a pair; with one missing, the site has no pixmap for
  // startDrag to build an icon from.
  if (isSpecified(iconPixmap) && isSpecified(iconMask)) {
    site->iconPixmap = iconPixmap;
    site->iconMask = iconMask;
  }
  site->callback = callback;
  // The callback lists live inside the site and carry its address, so the site must stay allocated
  // while a drag can still call them.
  site->convertCallbacks[0] = {drag_convertCB, site};
  site->dropOnRootCallbacks[0] = {forwardToSite<GuiDragSite, DND_DROP_ON_ROOT>, site};
  site->finishCallbacks[0] = {drag_finishCB, site};
  // Releases are watched along with button-1 motion, because dragMotionHandler needs them to drop
  // a start point that led to no drag.
  XtAddEventHandler(widget, Button1MotionMask | ButtonReleaseMask, False, dragMotionHandler, site);
  return 0;
}

// Returns -1 with *siteOut null when the widget or callback is missing. The site is handed out
// only after the desktop registration has been made.
int drop_site_register(Widget widget, GuiDndCallbackProc callback, int protocols, unsigned char operations,
                       Boolean textIsBuffer, Boolean preserveRegistration, GuiDropSite** siteOut) {
  if (siteOut) *siteOut = nullptr;
  if (!callback || !widget) return -1;
  auto* site = reinterpret_cast<GuiDropSite*>(XtCalloc(1, sizeof(GuiDropSite)));
  if (!site) return -1;
  // The caller's arguments are only proposals: the callback gets them under DND_REGISTER and may
  // change them, and the registration uses what it leaves.
  GuiDropSiteSettings settings{protocols, operations, static_cast<unsigned char>(textIsBuffer ? 1 : 0), 0,
                               static_cast<unsigned char>(preserveRegistration ? 1 : 0)};
  // At this call the site is still all zero, so the callback must work with the settings and not
  // with the site's fields.
  callback(widget, DND_REGISTER, site, &settings);
  site->widget = widget;
  site->protocols = settings.protocols;
  site->operations = settings.operations;
  site->textIsBuffer = settings.textIsBuffer;
  site->registerChildren = settings.registerChildren;
  site->preserveRegistration = settings.preserveRegistration;
  site->callback = callback;
  site->animateCallbacks[0] = {forwardToSite<GuiDropSite, DND_DROP_ANIMATE>, site};
  site->transferCallbacks[0] = {forwardToSite<GuiDropSite, DND_TRANSFER>, site};
  // The call takes a variable argument list, so each value is widened to XtArgVal and the end must
  // be a real null pointer; a plain 0 could be passed too narrow.
  DtDndVaDropRegister(widget, site->protocols, site->operations, site->transferCallbacks, DtNregisterChildren,
                      static_cast<XtArgVal>(site->registerChildren), DtNtextIsBuffer,
                      static_cast<XtArgVal>(site->textIsBuffer), DtNpreserveRegistration,
                      static_cast<XtArgVal>(site->preserveRegistration), DtNdropAnimateCallback,
                      reinterpret_cast<XtArgVal>(site->animateCallbacks), static_cast<char*>(nullptr));
  if (siteOut) *siteOut = site;
  return 0;
}

// The event handler and the callback lists are not detached here, so call this only once the
// widget can no longer deliver events or drag callbacks for the site.
void GUI_DragSiteFree(GuiDragSite* site) {
  if (!site) return;
  if (site->dragIcon) XtDestroyWidget(site->dragIcon);
  XtFree(reinterpret_cast<char*>(site));
}
