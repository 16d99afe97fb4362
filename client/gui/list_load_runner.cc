// A list load in the event loop: its work procedure while answers are
// ready, input sources on the answers' descriptors while it waits, and the
// watch for Escape presses that end it.
#include "gui_list_load.h"

#include <X11/keysym.h>

#include <map>
#include <vector>

#include "gui_desktop.h"

namespace {

struct Load {
  XtAppContext app = nullptr;
  XtWorkProc proc = nullptr;
  XtPointer data = nullptr;
  unsigned long serial = 0;  // tells a load from a later one in the same slot
  bool aside = false;
  bool running = false;  // its procedure is being called
  std::vector<XtInputId> inputs;
  XtIntervalId recheck = 0;
};

// The loads by the slot that holds their work procedure's identifier.
std::map<XtWorkProcId*, Load>& loads() {
  static std::map<XtWorkProcId*, Load> all;
  return all;
}

unsigned long lastSerial = 0;
bool escapePending = false;
XtEventDispatchProc nextKeyDispatcher = nullptr;

Boolean runLoad(XtPointer closure);

void endWait(Load& load) {
  for (XtInputId input : load.inputs) XtRemoveInput(input);
  load.inputs.clear();
  if (load.recheck) XtRemoveTimeOut(load.recheck);
  load.recheck = 0;
}

// A set-aside load's procedure is called again.
void bringBack(XtWorkProcId* id) {
  auto found = loads().find(id);
  if (found == loads().end() || !found->second.aside) return;
  Load& load = found->second;
  endWait(load);
  load.aside = false;
  *id = XtAppAddWorkProc(load.app, runLoad, id);
}

void answerArrived(XtPointer closure, int*, XtInputId*) { bringBack(static_cast<XtWorkProcId*>(closure)); }

void recheckDue(XtPointer closure, XtIntervalId*) {
  auto* id = static_cast<XtWorkProcId*>(closure);
  if (auto found = loads().find(id); found != loads().end()) found->second.recheck = 0;  // it has fired
  bringBack(id);
}

// Calls the load's procedure; the load ends when it says so.
Boolean runLoad(XtPointer closure) {
  auto* id = static_cast<XtWorkProcId*>(closure);
  auto found = loads().find(id);
  if (found == loads().end()) return True;  // stopped meanwhile
  const unsigned long serial = found->second.serial;
  found->second.running = true;
  const Boolean done = found->second.proc(found->second.data);
  found = loads().find(id);
  // Stopped (and maybe started anew) by its own procedure: this call is over.
  if (found == loads().end() || found->second.serial != serial) return True;
  found->second.running = false;
  if (found->second.aside) return True;
  if (!done) return False;
  loads().erase(found);
  *id = 0;
  return True;
}

// Escape presses reach the loads whatever event comes before them.
Boolean watchEscape(XEvent* event) {
  if (event->type == KeyPress && !loads().empty() && XLookupKeysym(&event->xkey, 0) == XK_Escape) {
    escapePending = true;
    for (auto& [id, load] : loads())
      if (load.aside) bringBack(id);
    return True;  // taken by the loads
  }
  return nextKeyDispatcher(event);
}

void watchEscapeOn(Display* display) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  nextKeyDispatcher = XtSetEventDispatcher(display, KeyPress, watchEscape);
}

}  // namespace

void ListLoadStart(Widget widget, XtWorkProc proc, XtPointer data, XtWorkProcId* id) {
  if (!widget || !proc || !id) return;
  ListLoadStop(id);
  watchEscapeOn(XtDisplayOfObject(widget));
  escapePending = false;  // a press before this load ends none of it
  Load& load = loads()[id];
  load.app = XtWidgetToApplicationContext(widget);
  load.proc = proc;
  load.data = data;
  load.serial = ++lastSerial;
  *id = XtAppAddWorkProc(load.app, runLoad, id);
}

bool ListLoadStepAside(Query* query, XtWorkProcId* id) {
  auto found = loads().find(id);
  if (!query || found == loads().end() || !found->second.running || found->second.aside) return false;
  Load& load = found->second;
  bool recheck = false;
  for (QueryRequestNode* node = query->head; node; node = node->next) {
    if (node->submitted) continue;
    const int descriptor = CC_AnswerDescriptor(node->request);
    if (descriptor < 0) {
      recheck = true;
      continue;
    }
    load.inputs.push_back(
        XtAppAddInput(load.app, descriptor, reinterpret_cast<XtPointer>(XtInputReadMask), answerArrived, id));
  }
  if (recheck || load.inputs.empty())
    load.recheck = XtAppAddTimeOut(load.app, LIST_LOAD_RECHECK_MS, recheckDue, id);
  load.aside = true;
  return true;
}

void ListLoadStop(XtWorkProcId* id) {
  if (!id) return;
  if (auto found = loads().find(id); found != loads().end()) {
    Load& load = found->second;
    if (load.aside) endWait(load);
    else if (!load.running) XtRemoveWorkProc(*id);
    loads().erase(found);
  } else if (*id) {
    XtRemoveWorkProc(*id);
  }
  *id = 0;
}

bool ListLoadEscapePressed(XtAppContext app) {
  if (GUI_EscKeyPressed(app)) return true;
  const bool pressed = escapePending;
  escapePending = false;
  return pressed;
}
