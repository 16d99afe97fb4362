// Drop sites: Motif drop sites for the protocols, the transfer of the best
// offered target, and the delivery of the items to the site's callbacks.
#include "dnd_private.h"

#include <Xm/AtomMgr.h>
#include <Xm/DragDrop.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Keeps the table of widgets that accept drops and carries a Motif drop from the drop procedure to
// the site's callbacks. Registration stores a DropSite and announces its targets to Motif; a drop
// then picks one target, requests its data, and the transfer procedure decodes it for dnd_Deliver.
// XDND drops skip the Motif steps and use dnd_SiteAt and dnd_Deliver. The table owns the sites,
// and a site can vanish while a transfer is pending, so pending drops carry the widget and look
// the site up again.
std::map<Widget, std::unique_ptr<DropSite>>& sites() {
  static std::map<Widget, std::unique_ptr<DropSite>> table;
  return table;
}

Atom atom(Widget w, const char* name) {
  return XmInternAtom(XtDisplay(w), const_cast<char*>(name), False);
}

// Gives the nearest shell at or above the widget, or null when the parent chain ends without one.
Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

// The targets a site takes, best first.
std::vector<Atom> importTargets(Widget w, const DropSite& site) {
  // The order matters, because dropProc takes the first entry that the source also offers. A site
  // for file names and text lists FILE_NAME, text/uri-list, UTF8_STRING and XA_STRING, so a source
  // offering both a name and text delivers the name.
  std::vector<Atom> targets;
  if (site.protocols & DtDND_BUFFER_TRANSFER) targets.push_back(atom(w, kBufferTarget));
  if (site.protocols & DtDND_FILENAME_TRANSFER) {
    targets.push_back(atom(w, "FILE_NAME"));
    targets.push_back(atom(w, "text/uri-list"));
  }
  // A buffer site with textIsBuffer set also takes plain text, but ranks it after the packed
  // buffer target.
  if ((site.protocols & DtDND_TEXT_TRANSFER) ||
      (site.textIsBuffer && (site.protocols & DtDND_BUFFER_TRANSFER))) {
    targets.push_back(atom(w, "UTF8_STRING"));
    targets.push_back(XA_STRING);
  }
  return targets;
}

// One drop between the drop procedure and the transfer procedure.
struct PendingDrop {
  Widget site;
  Atom target;
  XEvent event;
  Position x, y;
  unsigned char operation;
  Widget dragContext;
};

// Decodes the arrived data by its target and delivers it. The status starts as failure and changes
// only through dnd_Deliver, so a missing site, a failed conversion, malformed data or an empty
// item list is reported to the source as a failed transfer.
void transferProc(Widget transfer, XtPointer clientData, Atom*, Atom* type, XtPointer value,
                  unsigned long* length, int*) {
  // dropProc released this record into the transfer entry; taking it back here frees it on
  // whichever path the function leaves by.
  std::unique_ptr<PendingDrop> drop(static_cast<PendingDrop*>(clientData));
  DropSite* site = dnd_FindSite(drop->site);
  DtDndStatus status = DtDND_FAILURE;
  if (site && value && *type != XT_CONVERT_FAIL) {
    const std::string data(static_cast<const char*>(value), *length);
    const Widget w = drop->site;
    std::vector<std::string> items;
    DtDndProtocol protocol = DtDND_NOOP_TRANSFER;
    if (drop->target == atom(w, kBufferTarget)) {
      // Malformed packed data leaves the protocol at DtDND_NOOP_TRANSFER, so items unpacked before
      // the error are not delivered.
      if (dnd_UnpackBuffers(data, &items)) protocol = DtDND_BUFFER_TRANSFER;
    } else if (drop->target == atom(w, "FILE_NAME")) {
      items = dnd_SplitFileNames(data);
      protocol = DtDND_FILENAME_TRANSFER;
    } else if (drop->target == atom(w, "text/uri-list")) {
      items = dnd_UriListToFiles(data);
      protocol = DtDND_FILENAME_TRANSFER;
    } else if (site->protocols & DtDND_TEXT_TRANSFER) {
      items = {data};
      protocol = DtDND_TEXT_TRANSFER;
    } else {
      // Text taken as a buffer: its bytes with the terminating NUL.
      items = {data.substr(0, data.find('\0')) + std::string(1, '\0')};
      protocol = DtDND_BUFFER_TRANSFER;
    }
    if (protocol != DtDND_NOOP_TRANSFER && !items.empty())
      status = dnd_Deliver(site, protocol, items, &drop->event, drop->x, drop->y,
                           drop->operation, drop->dragContext);
  }
  // The converted value belongs to this procedure. The items hold copies of its bytes, so it can
  // be freed once delivery has returned.
  if (value) XtFree(static_cast<char*>(value));
  if (status != DtDND_SUCCESS) XtVaSetValues(transfer, XmNtransferStatus, XmTRANSFER_FAILURE, NULL);
}

// Ends a drop without moving data: zero transfers and a failure status. The drop procedure has to
// answer the drag context even when it declines.
void refuse(Widget dragContext) {
  Arg args[2];
  XtSetArg(args[0], XmNtransferStatus, XmTRANSFER_FAILURE);
  XtSetArg(args[1], XmNnumDropTransfers, 0);
  XmDropTransferStart(dragContext, args, 2);
}

void dropProc(Widget w, XtPointer, XtPointer callData) {
  auto* call = static_cast<XmDropProcCallbackStruct*>(callData);
  DropSite* site = dnd_FindSite(w);
  if (!site || call->dropAction != XmDROP || !(call->operation & site->operations)) {
    refuse(call->dragContext);
    return;
  }
  Atom* offered = nullptr;
  Cardinal offeredCount = 0;
  XtVaGetValues(call->dragContext, XmNexportTargets, &offered, XmNnumExportTargets, &offeredCount,
                NULL);
  // The outer loop runs over the site's targets, so the site's preference decides and not the
  // order in which the source lists its own.
  Atom chosen = None;
  for (Atom wanted : importTargets(w, *site)) {
    for (Cardinal i = 0; i < offeredCount && chosen == None; ++i)
      if (offered[i] == wanted) chosen = wanted;
    if (chosen != None) break;
  }
  if (chosen == None) {
    refuse(call->dragContext);
    return;
  }
  auto drop = std::make_unique<PendingDrop>();
  drop->site = w;
  drop->target = chosen;
  // The callback's event is copied because the transfer procedure runs after this call structure
  // is gone. Without an event, a zeroed one stands in.
  drop->event = call->event ? *call->event : XEvent{};
  drop->x = call->x;
  drop->y = call->y;
  // Copy wins when the source allows several operations: copy and move together become copy.
  // Without the copy bit the value is passed on unchanged.
  drop->operation = (call->operation & XmDROP_COPY) ? XmDROP_COPY : call->operation;
  drop->dragContext = call->dragContext;
  // Ownership of the record moves to the transfer here, and transferProc reclaims it through its
  // client data.
  XmDropTransferEntryRec entry{drop.release(), chosen};
  Arg args[3];
  XtSetArg(args[0], XmNdropTransfers, &entry);
  XtSetArg(args[1], XmNnumDropTransfers, 1);
  XtSetArg(args[2], XmNtransferProc, transferProc);
  XmDropTransferStart(call->dragContext, args, 3);
}

void onSiteDestroyed(Widget w, XtPointer, XtPointer) { sites().erase(w); }

// Stands in for a direct attach while the shell has no window yet. StructureNotifyMask also brings
// other events, such as resizes, hence the test for MapNotify.
void onShellMapped(Widget shell, XtPointer, XEvent* event, Boolean*) {
  if (event->type == MapNotify) dnd_XdndAttach(shell);
}

// Being realized and managed is not enough, since an unmapped ancestor still hides the widget. The
// server reports IsViewable only when the window and its ancestors are mapped.
bool isViewableWidget(Widget w) {
  if (!XtIsRealized(w) || !XtIsManaged(w)) return false;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes) &&
         attributes.map_state == IsViewable;
}

int depthOf(Widget w) {
  int depth = 0;
  for (; w; w = XtParent(w)) ++depth;
  return depth;
}

}  // namespace

// The pointer stays owned by the table and dies with the registration, so don't keep it across
// callbacks that may unregister the site.
DropSite* dnd_FindSite(Widget widget) {
  auto found = sites().find(widget);
  return found == sites().end() ? nullptr : found->second.get();
}

// Finds the file-accepting site in this shell under a point given in root coordinates, or null.
// Hidden and inactive sites are passed over, and where sites nest, the deepest widget wins.
DropSite* dnd_SiteAt(Widget shell, int rootX, int rootY) {
  DropSite* best = nullptr;
  for (auto& [w, site] : sites()) {
    if (!(site->protocols & DtDND_FILENAME_TRANSFER) || shellOf(w) != shell) continue;
    if (!isViewableWidget(w)) continue;
    unsigned char activity = XmDROP_SITE_ACTIVE;
    Arg arg;
    XtSetArg(arg, XmNdropSiteActivity, &activity);
    XmDropSiteRetrieve(w, &arg, 1);
    if (activity != XmDROP_SITE_ACTIVE) continue;
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtTranslateCoords(w, 0, 0, &x, &y);
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, NULL);
    // The right and bottom edges are exclusive: a site at x 100 with width 50 covers 100 to 149.
    if (rootX < x || rootY < y || rootX >= x + width || rootY >= y + height) continue;
    if (!best || depthOf(w) > depthOf(best->widget)) best = site.get();
  }
  return best;
}

// Presents the items in the form the protocol calls for, runs the transfer callbacks and returns
// the status they leave. Both Motif and XDND drops end here; for XDND the event and drag context
// are null, so callbacks must cope with that.
DtDndStatus dnd_Deliver(DropSite* site, DtDndProtocol protocol,
                        const std::vector<std::string>& items, XEvent* event, Position x,
                        Position y, unsigned char operation, Widget dragContext) {
  DtDndContext context{};
  context.protocol = protocol;
  context.numItems = static_cast<int>(items.size());
  // The callbacks get plain char pointers, so they are given a private copy. The pointers gathered
  // below stay valid because this vector is not resized afterwards, and they last only until this
  // function returns.
  std::vector<std::string> storage = items;
  std::vector<char*> files;
  std::vector<DtDndBuffer> buffers;
  std::vector<XmString> strings;
  for (std::string& item : storage) {
    files.push_back(item.data());
    buffers.push_back({item.data(), static_cast<int>(item.size()), nullptr});
    if (protocol == DtDND_TEXT_TRANSFER)
      strings.push_back(XmStringCreateLocalized(const_cast<char*>(item.c_str())));
  }
  if (protocol == DtDND_FILENAME_TRANSFER) context.data.files = files.data();
  else if (protocol == DtDND_BUFFER_TRANSFER) context.data.buffers = buffers.data();
  else context.data.strings = strings.data();

  const Widget widget = site->widget;
  const CallbackList animate = site->animate;  // the callbacks may unregister the site
  DtDndTransferCallbackStruct call{};
  call.reason = DtCR_DND_TRANSFER_DATA;
  call.event = event;
  call.x = x;
  call.y = y;
  call.operation = operation;
  call.dropData = &context;
  call.dragContext = dragContext;
  // Success is the default; a transfer callback refuses the drop by changing this field, which
  // also skips the animation.
  call.status = DtDND_SUCCESS;
  dnd_CallCallbacks(site->transfer, widget, &call);
  if (call.status == DtDND_SUCCESS && !animate.empty()) {
    DtDndDropAnimateCallbackStruct animation{};
    animation.reason = DtCR_DND_DROP_ANIMATE;
    animation.event = event;
    animation.x = x;
    animation.y = y;
    animation.operation = operation;
    animation.dropData = &context;
    dnd_CallCallbacks(animate, widget, &animation);
  }
  // The strings are freed after the animation, because its callbacks see the same context.
  for (XmString s : strings) XmStringFree(s);
  return call.status;
}

void DtDndDropRegister(Widget widget, int protocols, unsigned char operations,
                       XtCallbackList transferCallback, ArgList args, Cardinal numArgs) {
  if (!widget) return;
  // Registering a widget again replaces its earlier site; for a widget that has none this does
  // nothing.
  DtDndDropUnregister(widget);
  auto site = std::make_unique<DropSite>();
  site->widget = widget;
  site->protocols = protocols;
  site->operations = operations;
  site->transfer = dnd_CopyCallbacks(transferCallback);
  for (Cardinal i = 0; i < numArgs; ++i) {
    if (std::strcmp(args[i].name, DtNtextIsBuffer) == 0)
      site->textIsBuffer = static_cast<Boolean>(args[i].value) != 0;
    else if (std::strcmp(args[i].name, DtNdropAnimateCallback) == 0)
      site->animate = dnd_CopyCallbacks(reinterpret_cast<XtCallbackList>(args[i].value));
    // registerChildren, preserveRegistration: the site covers its children
    // anyway, and Motif keeps a registration for the widget's life.
  }
  dnd_UseDynamicProtocol(widget);
  std::vector<Atom> targets = importTargets(widget, *site);
  Arg siteArgs[4];
  Cardinal n = 0;
  // The increments stand outside XtSetArg because the macro uses its first argument more than
  // once.
  XtSetArg(siteArgs[n], XmNimportTargets, targets.data()); n++;
  XtSetArg(siteArgs[n], XmNnumImportTargets, targets.size()); n++;
  XtSetArg(siteArgs[n], XmNdropSiteOperations, operations); n++;
  XtSetArg(siteArgs[n], XmNdropProc, dropProc); n++;
  XmDropSiteRegister(widget, siteArgs, n);
  XtAddCallback(widget, XmNdestroyCallback, onSiteDestroyed, nullptr);
  sites()[widget] = std::move(site);

  // Files from other desktops' file managers come by XDND to the shell.
  if (protocols & DtDND_FILENAME_TRANSFER) {
    Widget shell = shellOf(widget);
    // Attaching needs a window to carry the XDND property, so an unrealized shell is handled when
    // it is mapped.
    if (shell && XtIsRealized(shell)) dnd_XdndAttach(shell);
    else if (shell) XtAddEventHandler(shell, StructureNotifyMask, False, onShellMapped, nullptr);
  }
}

// The variable arguments are pairs of a resource name and an XtArgVal, closed by a null pointer.
// Each value is read at XtArgVal width, so callers must pass it at that width.
void DtDndVaDropRegister(Widget widget, int protocols, unsigned char operations,
                         XtCallbackList transferCallback, ...) {
  std::vector<Arg> args;
  va_list list;
  va_start(list, transferCallback);
  while (const char* name = va_arg(list, const char*)) {
    Arg arg;
    XtSetArg(arg, const_cast<char*>(name), va_arg(list, XtArgVal));
    args.push_back(arg);
  }
  va_end(list);
  DtDndDropRegister(widget, protocols, operations, transferCallback, args.data(),
                    static_cast<Cardinal>(args.size()));
}

void DtDndDropUnregister(Widget widget) {
  if (!dnd_FindSite(widget)) return;
  XmDropSiteUnregister(widget);
  // Removing the destroy callback keeps repeated registrations from piling up copies of it on the
  // widget.
  XtRemoveCallback(widget, XmNdestroyCallback, onSiteDestroyed, nullptr);
  sites().erase(widget);
}
