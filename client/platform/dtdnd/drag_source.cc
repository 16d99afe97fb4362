// Dragging from the suite's windows: the export targets of a protocol, the
// convert procedure that asks the source's callbacks for the items, and the
// end of the drag.
#include "dnd_private.h"

#include <Xm/AtomMgr.h>
#include <Xm/DragC.h>
#include <Xm/Display.h>
#include <Xm/DragIcon.h>

#include <cstring>
#include <memory>

namespace {

// A drag is described by one heap-allocated state that hangs on Motif's drag context as client
// data. Starting a drag only announces targets; the items are asked of the source when a receiver
// first requests data, then kept and encoded again for each requested target. The enter and
// drop-finish callbacks note how the drag went, and the final callback uses those notes, tells the
// source and frees the state. The small callback-list helpers here also serve the rest of drag and
// drop.
Atom atom(Widget w, const char* name) {
  return XmInternAtom(XtDisplay(w), const_cast<char*>(name), False);
}

// One drag, from its start to its finish callback.
struct DragState {
  Widget source = nullptr;
  DtDndProtocol protocol = DtDND_NOOP_TRANSFER;
  int numItems = 0;
  CallbackList convert, finish, dropOnRoot;
  bool bufferIsText = false;
  Widget sourceIcon = nullptr;
  bool filled = false;
  DtDndStatus fillStatus = DtDND_SUCCESS;
  // These vectors are the storage behind the context's union. The one matching the protocol is
  // sized once and not resized afterwards, so the pointer in the context stays valid for the rest
  // of the drag.
  std::vector<char*> files;
  std::vector<XmString> strings;
  std::vector<DtDndBuffer> buffers;
  DtDndContext context{};
  bool lastEnteredRoot = false;
  bool dropSucceeded = false;
};

// The items, asked of the source's convert callbacks once per drag.
bool fillItems(DragState* state) {
  // A receiver may ask for several targets, such as a file name and then a URI list. The second
  // request reuses the items, or repeats the earlier failure, without calling the source again.
  if (state->filled) return state->fillStatus == DtDND_SUCCESS;
  state->filled = true;
  state->context.protocol = state->protocol;
  state->context.numItems = state->numItems;
  const auto n = static_cast<size_t>(state->numItems);
  switch (state->protocol) {
    case DtDND_FILENAME_TRANSFER:
      // The slots start out null, so an item the source leaves unfilled is later encoded as empty.
      state->files.assign(n, nullptr);
      state->context.data.files = state->files.data();
      break;
    case DtDND_BUFFER_TRANSFER:
      state->buffers.assign(n, DtDndBuffer{nullptr, 0, nullptr});
      state->context.data.buffers = state->buffers.data();
      break;
    // Text lands here; protocols without export targets were already turned away when the drag was
    // started.
    default:
      state->strings.assign(n, nullptr);
      state->context.data.strings = state->strings.data();
      break;
  }
  DtDndConvertCallbackStruct call{};
  call.reason = DtCR_DND_CONVERT_DATA;
  call.dragData = &state->context;
  // Success is assumed, so a source callback needs to touch the status only to refuse.
  call.status = DtDND_SUCCESS;
  dnd_CallCallbacks(state->convert, state->source, &call);
  state->fillStatus = call.status;
  return call.status == DtDND_SUCCESS;
}

std::string textOf(XmString s) {
  // A null string yields an empty text instead of being dropped, which keeps the items in step
  // with their positions.
  if (!s) return {};
  char* text = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// The bytes of the items in the form of a target; false when the target is
// not one this drag offers.
bool itemsAsTarget(DragState* state, Widget dc, Atom target, std::string* out) {
  std::vector<std::string> items;
  for (int i = 0; i < state->numItems; ++i) {
    switch (state->protocol) {
      case DtDND_FILENAME_TRANSFER:
        items.emplace_back(state->files[static_cast<size_t>(i)] ? state->files[static_cast<size_t>(i)] : "");
        break;
      case DtDND_BUFFER_TRANSFER: {
        const DtDndBuffer& b = state->buffers[static_cast<size_t>(i)];
        // The size is given explicitly, so zero bytes inside a buffer are kept.
        items.emplace_back(static_cast<const char*>(b.bp), b.bp ? static_cast<size_t>(b.size) : 0);
        break;
      }
      default:
        items.push_back(textOf(state->strings[static_cast<size_t>(i)]));
        break;
    }
  }
  const bool isText = target == atom(dc, "UTF8_STRING") || target == XA_STRING;
  if (state->protocol == DtDND_FILENAME_TRANSFER) {
    if (target == atom(dc, "FILE_NAME")) {
      // The NUL byte goes between names and not after the last: "a" and "b" become the three bytes
      // a, NUL, b. It is built as a one-character string because a literal would end at the NUL.
      for (size_t i = 0; i < items.size(); ++i) *out += (i ? std::string(1, '\0') : "") + items[i];
      return true;
    }
    if (target == atom(dc, "text/uri-list")) {
      *out = dnd_FilesToUriList(items);
      return true;
    }
    return false;
  }
  if (state->protocol == DtDND_BUFFER_TRANSFER) {
    if (target == atom(dc, kBufferTarget)) {
      *out = dnd_PackBuffers(items);
      return true;
    }
    // Buffers are offered as text only if the source declared them to be text, matching the
    // targets announced at the start.
    if (isText && state->bufferIsText) {
      for (size_t i = 0; i < items.size(); ++i) {
        // Text ends at the first NUL, so a buffer holding "abc", NUL and "def" contributes "abc";
        // without a NUL the whole buffer is used.
        std::string text = items[i].substr(0, items[i].find('\0'));
        *out += (i ? "\n" : "") + text;
      }
      return true;
    }
    return false;
  }
  if (!isText) return false;
  // Several texts are joined by new lines, with none after the last.
  for (size_t i = 0; i < items.size(); ++i) *out += (i ? "\n" : "") + items[i];
  return true;
}

Boolean convertProc(Widget dc, Atom*, Atom* target, Atom* typeReturn, XtPointer* valueReturn,
                    unsigned long* lengthReturn, int* formatReturn) {
  XtPointer clientData = nullptr;
  // The drag context is the widget passed in, and its client data leads back to the state set in
  // DtDndDragStart.
  XtVaGetValues(dc, XmNclientData, &clientData, NULL);
  auto* state = static_cast<DragState*>(clientData);
  if (!state) return False;
  if (*target == atom(dc, "DELETE")) {
    DtDndConvertCallbackStruct call{};
    call.reason = DtCR_DND_CONVERT_DELETE;
    call.dragData = &state->context;
    call.status = DtDND_SUCCESS;
    // A delete request is an order to the source and not a question for data, so it skips the
    // filling step and answers with an empty value of type NULL.
    dnd_CallCallbacks(state->convert, state->source, &call);
    *typeReturn = atom(dc, "NULL");
    *valueReturn = nullptr;
    *lengthReturn = 0;
    *formatReturn = 8;
    return True;
  }
  if (!fillItems(state)) return False;
  std::string bytes;
  if (!itemsAsTarget(state, dc, *target, &bytes)) return False;
  // The value comes from XtMalloc because the toolkit releases it with XtFree. The extra byte
  // holds a terminating NUL that is not counted in the returned length.
  char* value = XtMalloc(static_cast<Cardinal>(bytes.size() + 1));
  std::memcpy(value, bytes.data(), bytes.size());
  value[bytes.size()] = '\0';
  *typeReturn = *target;
  *valueReturn = value;
  *lengthReturn = bytes.size();
  *formatReturn = 8;
  return True;
}

void onTopLevelEnter(Widget, XtPointer clientData, XtPointer callData) {
  auto* state = static_cast<DragState*>(clientData);
  auto* call = static_cast<XmTopLevelEnterCallbackStruct*>(callData);
  // Each entry overwrites the last, so at the end the flag tells whether the pointer was last over
  // the root window, outside the programs' windows.
  state->lastEnteredRoot = call->window == RootWindowOfScreen(call->screen);
}

void onDropFinish(Widget, XtPointer clientData, XtPointer callData) {
  auto* state = static_cast<DragState*>(clientData);
  auto* call = static_cast<XmDropFinishCallbackStruct*>(callData);
  // Stays false when no drop took place, since this callback then does not run.
  state->dropSucceeded = call->completionStatus == XmDROP_SUCCESS;
}

void onDragDropFinish(Widget, XtPointer clientData, XtPointer callData) {
  // This is the last callback of a drag, so it takes ownership back; the state is freed on return,
  // after the source's callbacks have run.
  std::unique_ptr<DragState> state(static_cast<DragState*>(clientData));
  auto* any = static_cast<XmAnyCallbackStruct*>(callData);
  DtDndDragFinishCallbackStruct call{};
  call.event = any ? any->event : nullptr;
  // If no data was ever requested, the context is still zeroed: its item count is 0 and not the
  // number given at the start. Its arrays belong to the state, so a callback must not keep
  // pointers to them.
  call.dragData = &state->context;
  call.sourceIcon = state->sourceIcon;
  // The root callbacks run before the finish callbacks, while the source's items have not yet been
  // released.
  if (!state->dropSucceeded && state->lastEnteredRoot && !state->dropOnRoot.empty()) {
    call.reason = DtCR_DND_DROP_ON_ROOT;
    dnd_CallCallbacks(state->dropOnRoot, state->source, &call);
  }
  call.reason = DtCR_DND_DRAG_FINISH;
  dnd_CallCallbacks(state->finish, state->source, &call);
}

std::vector<Atom> exportTargets(Widget w, DtDndProtocol protocol, bool bufferIsText) {
  switch (protocol) {
    case DtDND_FILENAME_TRANSFER:
      return {atom(w, "FILE_NAME"), atom(w, "text/uri-list")};
    case DtDND_BUFFER_TRANSFER:
      // The suite's own format is listed before the plain text ones.
      if (bufferIsText) return {atom(w, kBufferTarget), atom(w, "UTF8_STRING"), XA_STRING};
      return {atom(w, kBufferTarget)};
    case DtDND_TEXT_TRANSFER:
      return {atom(w, "UTF8_STRING"), XA_STRING};
    default:
      // The protocol must be a single one here: a combination such as text and file names
      // together, 1 + 2 = 3, matches no case and gives no targets.
      return {};
  }
}

}  // namespace

void dnd_UseDynamicProtocol(Widget w) {
  // Motif's preregister protocol holds a grab of the whole X server for as
  // long as a drag lasts, which freezes every other program on the desktop;
  // the dynamic protocol needs no grab.
  Widget display = XmGetXmDisplay(XtDisplay(w));
  if (display)
    XtVaSetValues(display, XmNdragInitiatorProtocolStyle, XmDRAG_PREFER_DYNAMIC,
                  XmNdragReceiverProtocolStyle, XmDRAG_PREFER_DYNAMIC, NULL);
}

CallbackList dnd_CopyCallbacks(XtCallbackList list) {
  CallbackList copy;
  // The list ends at the first entry with a null callback, and a null list gives an empty copy.
  // Copying means the caller's array need not outlive the call.
  for (; list && list->callback; ++list) copy.push_back(*list);
  return copy;
}

void dnd_CallCallbacks(const CallbackList& list, Widget widget, XtPointer callData) {
  for (const XtCallbackRec& rec : list) rec.callback(widget, rec.closure, callData);
}

Widget DtDndDragStart(Widget widget, XEvent* event, DtDndProtocol protocol, int numItems,
                      unsigned char operations, XtCallbackList convertCallback,
                      XtCallbackList dragFinishCallback, ArgList args, Cardinal numArgs) {
  if (!widget || !event || numItems < 1) return nullptr;
  auto state = std::make_unique<DragState>();
  state->source = widget;
  state->protocol = protocol;
  state->numItems = numItems;
  state->convert = dnd_CopyCallbacks(convertCallback);
  state->finish = dnd_CopyCallbacks(dragFinishCallback);
  for (Cardinal i = 0; i < numArgs; ++i) {
    const char* name = args[i].name;
    // Names are compared by content, and unknown ones are ignored.
    if (std::strcmp(name, DtNsourceIcon) == 0)
      state->sourceIcon = reinterpret_cast<Widget>(args[i].value);
    else if (std::strcmp(name, DtNbufferIsText) == 0)
      state->bufferIsText = static_cast<Boolean>(args[i].value) != 0;
    else if (std::strcmp(name, DtNdropOnRootCallback) == 0)
      state->dropOnRoot = dnd_CopyCallbacks(reinterpret_cast<XtCallbackList>(args[i].value));
  }
  std::vector<Atom> targets = exportTargets(widget, protocol, state->bufferIsText);
  // Without targets nothing could be delivered, so no drag starts and the state is freed on
  // return.
  if (targets.empty()) return nullptr;
  dnd_UseDynamicProtocol(widget);

  Arg dragArgs[9];
  Cardinal n = 0;
  XtSetArg(dragArgs[n], XmNexportTargets, targets.data()); n++;
  XtSetArg(dragArgs[n], XmNnumExportTargets, targets.size()); n++;
  XtSetArg(dragArgs[n], XmNdragOperations, operations); n++;
  XtSetArg(dragArgs[n], XmNconvertProc, convertProc); n++;
  // The pointer is only lent at this point, since the drag may still fail to start.
  XtSetArg(dragArgs[n], XmNclientData, state.get()); n++;
  // The icon stands for the source in the drag-over visual of either mode:
  // a pixmap window, or (as the dynamic protocol mostly draws it) the cursor.
  if (state->sourceIcon) {
    XtSetArg(dragArgs[n], XmNsourcePixmapIcon, state->sourceIcon); n++;
    XtSetArg(dragArgs[n], XmNsourceCursorIcon, state->sourceIcon); n++;
  }
  Widget dc = XmDragStart(widget, event, dragArgs, n);
  if (!dc) return nullptr;
  // Ownership moves to the drag context's callbacks only once the drag exists; on the failure path
  // above the unique pointer frees the state.
  DragState* raw = state.release();
  XtAddCallback(dc, XmNtopLevelEnterCallback, onTopLevelEnter, raw);
  XtAddCallback(dc, XmNdropFinishCallback, onDropFinish, raw);
  XtAddCallback(dc, XmNdragDropFinishCallback, onDragDropFinish, raw);
  return dc;
}

Widget DtDndCreateSourceIcon(Widget widget, Pixmap pixmap, Pixmap mask) {
  if (!widget || pixmap == None || pixmap == XmUNSPECIFIED_PIXMAP) return nullptr;
  Window root;
  int x, y;
  unsigned int width = 0, height = 0, border, depth = 0;
  // The drag icon needs the pixmap's size and depth, which the caller does not pass, so they are
  // read from the server.
  if (!XGetGeometry(XtDisplay(widget), pixmap, &root, &x, &y, &width, &height, &border, &depth))
    return nullptr;
  Arg args[6];
  Cardinal n = 0;
  XtSetArg(args[n], XmNpixmap, pixmap); n++;
  // Without a mask the resource is left unset.
  if (mask != None && mask != XmUNSPECIFIED_PIXMAP) { XtSetArg(args[n], XmNmask, mask); n++; }
  XtSetArg(args[n], XmNwidth, width); n++;
  XtSetArg(args[n], XmNheight, height); n++;
  XtSetArg(args[n], XmNdepth, depth); n++;
  return XmCreateDragIcon(widget, const_cast<char*>("sourceIcon"), args, n);
}
