// Drops from the file managers of today's desktops: the receiving side of
// the XDND protocol (version 5), taking text/uri-list as file names for the
// drop sites that accept files.
#include "dnd_private.h"

#include <X11/Xatom.h>

#include <map>
#include <memory>
#include <set>

namespace {

// Receives XDND client messages on attached shells and turns them into file name deliveries. Enter
// records the drag, position messages choose a site and answer the source, and a drop requests the
// selection, whose arrival triggers dnd_Deliver and the finished message. The state between
// messages is one XdndDrag per shell, so position and drop messages count only when they come from
// the source that entered.
constexpr long kXdndVersion = 5;

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// One drag of another program over one of our shells.
struct XdndDrag {
  Window source = None;
  long version = 0;
  bool offersUriList = false;
  Widget site = nullptr;  // the accepting site under the pointer, or NULL
  Position x = 0, y = 0;  // in the site
};

std::map<Widget, XdndDrag>& drags() {
  static std::map<Widget, XdndDrag> byShell;
  return byShell;
}

// Shells that already carry the property and handlers, so that attaching again has no effect.
std::set<Widget>& attachedShells() {
  static std::set<Widget> shells;
  return shells;
}

// Sends one XDND reply. The first data slot names our window, which tells the source who is
// answering, and the flush sends the message without waiting for later requests.
void sendToSource(Widget shell, Window source, const char* type, long l1, long l2, long l3,
                  long l4) {
  Display* d = XtDisplay(shell);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = d;
  event.xclient.window = source;
  event.xclient.message_type = atom(d, type);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XtWindow(shell));
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(d, source, False, NoEventMask, &event);
  XFlush(d);
}

bool typeListHasUriList(Display* d, Window source) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  // The length limit counts 32-bit units, so up to 1024 types are read. Xlib hands format 32 data
  // over as an array of longs, which is why it can be read as Atoms.
  if (XGetWindowProperty(d, source, atom(d, "XdndTypeList"), 0, 1024, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == atom(d, "text/uri-list");
  }
  if (data) XFree(data);
  return found;
}

void onEnter(Widget shell, const XClientMessageEvent& m) {
  Display* d = XtDisplay(shell);
  XdndDrag drag;
  drag.source = static_cast<Window>(m.data.l[0]);
  // The top byte holds the protocol version and bit 0 says that the source has more than three
  // types: 0x05000001 means version 5 with the full list in a property on the source window.
  // Otherwise slots 2 to 4 hold the types.
  drag.version = (m.data.l[1] >> 24) & 0xFF;
  if (m.data.l[1] & 1) {
    drag.offersUriList = typeListHasUriList(d, drag.source);
  } else {
    for (int i = 2; i < 5; ++i)
      drag.offersUriList = drag.offersUriList || static_cast<Atom>(m.data.l[i]) == atom(d, "text/uri-list");
  }
  drags()[shell] = drag;
}

// Chooses the site again on each accepted position message and replies with XdndStatus even when
// no site fits, since the source waits for an answer.
void onPosition(Widget shell, const XClientMessageEvent& m) {
  auto found = drags().find(shell);
  if (found == drags().end() || found->second.source != static_cast<Window>(m.data.l[0])) return;
  XdndDrag& drag = found->second;
  // Both root coordinates share one slot, x in the upper 16 bits: 0x012C00C8 is x 300, y 200.
  const int rootX = static_cast<int>((m.data.l[2] >> 16) & 0xFFFF);
  const int rootY = static_cast<int>(m.data.l[2] & 0xFFFF);
  DropSite* site = drag.offersUriList ? dnd_SiteAt(shell, rootX, rootY) : nullptr;
  // The reply offers nothing but the copy action, so a site that doesn't allow copying counts as
  // no site.
  if (site && !(site->operations & XmDROP_COPY)) site = nullptr;
  drag.site = site ? site->widget : nullptr;
  if (site) {
    Position x = 0, y = 0;
    XtTranslateCoords(site->widget, 0, 0, &x, &y);
    drag.x = static_cast<Position>(rootX - x);
    drag.y = static_cast<Position>(rootY - y);
  }
  // Bit 1: keep sending positions (sites differ within the window).
  sendToSource(shell, drag.source, "XdndStatus", (site ? 1 : 0) | 2, 0, 0,
               site ? static_cast<long>(atom(XtDisplay(shell), "XdndActionCopy")) : None);
}

// The dropped data, asked of the source through the XdndSelection.
struct DropRequest {
  Widget shell;
  XdndDrag drag;
};

// Tells the source that the drop is over, with the action performed or None on failure, so that it
// can end its side of the drag.
void finish(Widget shell, const XdndDrag& drag, bool success) {
  sendToSource(shell, drag.source, "XdndFinished", success ? 1 : 0,
               success ? static_cast<long>(atom(XtDisplay(shell), "XdndActionCopy")) : None, 0, 0);
}

void onSelection(Widget, XtPointer clientData, Atom*, Atom* type, XtPointer value,
                 unsigned long* length, int* format) {
  // Takes over the request that onDrop released, so it is freed on return.
  std::unique_ptr<DropRequest> request(static_cast<DropRequest*>(clientData));
  bool success = false;
  // The selection arrives asynchronously, and the site may have been unregistered in the meantime;
  // looking it up by widget avoids a stale pointer.
  DropSite* site = request->drag.site ? dnd_FindSite(request->drag.site) : nullptr;
  if (site && value && *type != XT_CONVERT_FAIL && *format == 8) {
    const std::vector<std::string> files =
        dnd_UriListToFiles(std::string(static_cast<const char*>(value), *length));
    if (!files.empty())
      success = dnd_Deliver(site, DtDND_FILENAME_TRANSFER, files, nullptr, request->drag.x,
                            request->drag.y, XmDROP_COPY, nullptr) == DtDND_SUCCESS;
  }
  if (value) XtFree(static_cast<char*>(value));
  finish(request->shell, request->drag, success);
}

void onDrop(Widget shell, const XClientMessageEvent& m) {
  auto found = drags().find(shell);
  if (found == drags().end() || found->second.source != static_cast<Window>(m.data.l[0])) return;
  XdndDrag drag = found->second;
  // The request keeps its own copy of the drag, so the shell's entry can go now and a new drag
  // starts afresh.
  drags().erase(found);
  if (!drag.site || !dnd_FindSite(drag.site)) {
    finish(shell, drag, false);
    return;
  }
  Display* d = XtDisplay(shell);
  // The drop message carries a timestamp from protocol version 1 on; passing it on ties the
  // request to the selection owner at the time of the drop.
  const Time time = drag.version >= 1 ? static_cast<Time>(m.data.l[2]) : CurrentTime;
  auto request = std::make_unique<DropRequest>(DropRequest{shell, drag});
  XtGetSelectionValue(shell, atom(d, "XdndSelection"), atom(d, "text/uri-list"), onSelection,
                      request.release(), time);
}

void onClientMessage(Widget shell, XtPointer, XEvent* event, Boolean*) {
  if (event->type != ClientMessage || event->xclient.format != 32) return;
  Display* d = XtDisplay(shell);
  const Atom type = event->xclient.message_type;
  if (type == atom(d, "XdndEnter")) onEnter(shell, event->xclient);
  else if (type == atom(d, "XdndPosition")) onPosition(shell, event->xclient);
  else if (type == atom(d, "XdndLeave")) drags().erase(shell);
  else if (type == atom(d, "XdndDrop")) onDrop(shell, event->xclient);
}

void onShellDestroyed(Widget shell, XtPointer, XtPointer) {
  attachedShells().erase(shell);
  drags().erase(shell);
}

}  // namespace

// Announces XDND support on a realized shell and starts listening. Unrealized shells are ignored,
// so the caller has to try again once a window exists.
void dnd_XdndAttach(Widget shell) {
  if (!shell || !XtIsRealized(shell) || attachedShells().count(shell)) return;
  attachedShells().insert(shell);
  Display* d = XtDisplay(shell);
  const Atom version = static_cast<Atom>(kXdndVersion);
  XChangeProperty(d, XtWindow(shell), atom(d, "XdndAware"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  // Client messages have no event mask to select them, so the handler is registered for
  // nonmaskable events; onClientMessage sorts out the other kinds.
  XtAddEventHandler(shell, NoEventMask, True, onClientMessage, nullptr);
  XtAddCallback(shell, XtNdestroyCallback, onShellDestroyed, nullptr);
}
