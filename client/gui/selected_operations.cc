// Operations on the selected objects of a list window's menu: one request
// per object (closed before the next), the table row refreshed from a
// successful answer, every failure one line in the message area.
#include "gui_selected_operations.h"

#include <vector>

#include "GuiIcon.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "gui_registry.h"
#include "gui_table.h"
#include "gui_values.h"

namespace {

// Job states that decide how a job is resumed or cancelled.
constexpr int kJobHeld = 255;
constexpr int kJobRetained = 254;
constexpr int kJobCompleted = 259;

// The selected item widgets of the menu that holds the menu item, in the
// order of selection (copied: an operation may change the selection).
std::vector<Widget> selectedItems(Widget menuItem) {
  std::vector<Widget> items;
  if (!menuItem || !XtParent(menuItem)) return items;
  SelectionList* node = nullptr;
  XtVaGetValues(XtParent(menuItem), XmNuserData, &node, nullptr);
  for (; node; node = node->next) items.push_back(node->item);
  return items;
}

const ObjectInstance* objectOf(Widget item) {
  ObjectInstance* object = nullptr;
  XtVaGetValues(item, XmNuserData, &object, nullptr);
  return object;
}

// One request of an operation; closed when it goes out of scope.
class OwnedRequest {
 public:
  OwnedRequest() = default;
  ~OwnedRequest() { CC_CloseRequest(&handle_); }
  OwnedRequest(const OwnedRequest&) = delete;
  OwnedRequest& operator=(const OwnedRequest&) = delete;
  RequestHandle* address() {
    CC_CloseRequest(&handle_);
    return &handle_;
  }
  RequestHandle get() const { return handle_; }
  RequestHandle release() {
    RequestHandle handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  RequestHandle handle_ = nullptr;
};

// Runs one operation call; a failure goes to the message area.  True on success.
template <typename Call>
bool run(OwnedRequest& request, Widget messageArea, Call call) {
  const int result = call(request.address());
  if (result == PS_OK) return true;
  GUI_DisplayErrorInField(messageArea, request.get());
  return false;
}

bool confirmed(Widget parent, DtbMessageInitializer initializer, DtbMessageData* record) {
  if (initializer) initializer(record);
  return dtb_show_modal_message(parent, record, nullptr, nullptr, nullptr) == DTB_ANSWER_ACTION1;
}

// GUI_Op on every selected object, the row refreshed after success when asked.
int operateOnSelection(StatusList status, Widget menuItem, Widget messageArea, RequestType type, bool update) {
  for (Widget item : selectedItems(menuItem)) {
    const ObjectInstance* object = objectOf(item);
    OwnedRequest request;
    if (run(request, messageArea, [&](RequestHandle* r) { return GUI_Op(status, object, type, r); }) && update)
      UpdateTableEntry(status, request.get(), object, item);
  }
  return 1;
}

// Disables an enabled object first (its row refreshed when there is one);
// false when that failed, which ends the entry.
bool disableFirst(StatusList status, const ObjectInstance* object, Widget item, Widget messageArea,
                  OwnedRequest& request) {
  if (!GUI_IsEnabled(status, object)) return true;
  if (!run(request, messageArea, [&](RequestHandle* r) { return GUI_Op(status, object, REQUEST_DISABLE, r); }))
    return false;
  if (item) UpdateTableEntry(status, request.get(), object, item);
  return true;
}

void cleanOne(StatusList status, const ObjectInstance* object, Widget item, Widget messageArea,
              OwnedRequest& request) {
  if (!disableFirst(status, object, item, messageArea, request)) return;
  run(request, messageArea, [&](RequestHandle* r) { return GUI_Op(status, object, REQUEST_CLEAN, r); });
}

void deleteOne(StatusList status, const ObjectInstance* object, Widget item, Widget messageArea,
               OwnedRequest& request) {
  if (object && object->kind == KIND_JOB) {
    run(request, messageArea, [&](RequestHandle* r) { return GUI_Op(status, object, REQUEST_CANCEL, r); });
    return;
  }
  if (!disableFirst(status, object, item, messageArea, request)) return;
  run(request, messageArea, [&](RequestHandle* r) { return GUI_Op(status, object, REQUEST_DELETE, r); });
}

bool shutdownOne(StatusList status, const ObjectInstance* object, Widget messageArea, OwnedRequest& request) {
  return run(request, messageArea, [&](RequestHandle* r) { return GUI_Shutdown(status, object, r); });
}

}  // namespace

int openItem(Widget menuItem) {
  const std::vector<Widget> items = selectedItems(menuItem);
  if (items.size() != 1) return 0;
  IconActivate(items.front());
  return 1;
}

int enableItem(StatusList status, Widget menuItem, Widget messageArea) {
  return operateOnSelection(status, menuItem, messageArea, REQUEST_ENABLE, true);
}

int disableItem(StatusList status, Widget menuItem, Widget messageArea) {
  return operateOnSelection(status, menuItem, messageArea, REQUEST_DISABLE, true);
}

int pauseItem(StatusList status, Widget menuItem, Widget messageArea) {
  return operateOnSelection(status, menuItem, messageArea, REQUEST_PAUSE, true);
}

int promoteItem(StatusList status, Widget menuItem, Widget messageArea) {
  return operateOnSelection(status, menuItem, messageArea, REQUEST_PROMOTE, false);
}

int resumeItem(StatusList status, Widget menuItem, Widget messageArea) {
  for (Widget item : selectedItems(menuItem)) {
    const ObjectInstance* object = objectOf(item);
    OwnedRequest request;
    // A paused job is a held one: it is released.
    const bool heldJob = object && object->kind == KIND_JOB && GetTableEntryState(status, item) == kJobHeld;
    const bool resumed = run(request, messageArea, [&](RequestHandle* r) {
      return heldJob ? GUI_Release(status, object, r) : GUI_Op(status, object, REQUEST_RESUME, r);
    });
    if (!resumed) continue;
    if (object && object->kind == KIND_PHYSICAL_PRINTER) {
      // A device's answer does not say how it stands now: ask it again.
      ObjectPointer* pointer = nullptr;
      if (GUI_objQuery(object, nullptr, &pointer, 0) == QUERY_SUCCESS)
        UpdateTableEntry(status, GetDPAHandle(pointer->query, pointer->instance), object, item);
      GUI_FreeObjectPointer(status, pointer);
    } else {
      UpdateTableEntry(status, request.get(), object, item);
    }
  }
  return 1;
}

namespace {

// Asks first, then acts on every selected entry, each with a request of its
// own; 0 when the answer was not the first action, else 1.
template <typename Act>
int actOnConfirmedSelection(Widget parent, Widget menuItem, DtbMessageInitializer initializer,
                            DtbMessageData* record, Act act) {
  if (!confirmed(parent, initializer, record)) return 0;
  for (Widget item : selectedItems(menuItem)) {
    OwnedRequest request;
    act(item, objectOf(item), request);
  }
  return 1;
}

}  // namespace

int cancelItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
               DtbMessageData* record, Widget messageArea) {
  return actOnConfirmedSelection(
      parent, menuItem, initializer, record, [&](Widget item, const ObjectInstance* object, OwnedRequest& request) {
        const int state = object && object->kind == KIND_JOB ? GetTableEntryState(status, item) : 0;
        // A retained job gives up its retention before it can go.
        if (state == kJobRetained &&
            !run(request, messageArea, [&](RequestHandle* r) { return GUI_ResetRetentionPeriod(status, object, r); }))
          return;
        const RequestType type = state == kJobCompleted ? REQUEST_DELETE : REQUEST_CANCEL;
        run(request, messageArea, [&](RequestHandle* r) { return GUI_Op(status, object, type, r); });
      });
}

int cleanItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
              DtbMessageData* record, Widget messageArea) {
  return actOnConfirmedSelection(parent, menuItem, initializer, record,
                                 [&](Widget item, const ObjectInstance* object, OwnedRequest& request) {
                                   cleanOne(status, object, item, messageArea, request);
                                 });
}

int shutdownItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
                 DtbMessageData* record, Widget messageArea) {
  return actOnConfirmedSelection(parent, menuItem, initializer, record,
                                 [&](Widget item, const ObjectInstance* object, OwnedRequest& request) {
                                   if (shutdownOne(status, object, messageArea, request))
                                     UpdateTableEntry(status, request.get(), object, item);
                                 });
}

int deleteItem(StatusList status, Widget parent, Widget menuItem, DtbMessageInitializer initializer,
               DtbMessageData* record, Widget messageArea) {
  return actOnConfirmedSelection(parent, menuItem, initializer, record,
                                 [&](Widget item, const ObjectInstance* object, OwnedRequest& request) {
                                   deleteOne(status, object, item, messageArea, request);
                                 });
}

namespace {

// A single-object form: asks first, acts, and hands the last request made
// to the caller.
template <typename Act>
int actOnOneObject(Widget parent, DtbMessageInitializer initializer, DtbMessageData* record, RequestHandle* request,
                   Act act) {
  if (request) *request = nullptr;
  if (!confirmed(parent, initializer, record)) return 0;
  OwnedRequest last;
  act(last);
  if (request) *request = last.release();
  return 1;
}

}  // namespace

int cleanObject(StatusList status, Widget parent, const ObjectInstance* object, DtbMessageInitializer initializer,
                DtbMessageData* record, RequestHandle* request, Widget messageArea) {
  return actOnOneObject(parent, initializer, record, request,
                        [&](OwnedRequest& last) { cleanOne(status, object, nullptr, messageArea, last); });
}

int shutdownObject(StatusList status, Widget parent, const ObjectInstance* object,
                   DtbMessageInitializer initializer, DtbMessageData* record, RequestHandle* request,
                   Widget messageArea) {
  return actOnOneObject(parent, initializer, record, request,
                        [&](OwnedRequest& last) { shutdownOne(status, object, messageArea, last); });
}

int deleteObject(StatusList status, Widget parent, const ObjectInstance* object, DtbMessageInitializer initializer,
                 DtbMessageData* record, RequestHandle* request, Widget messageArea) {
  return actOnOneObject(parent, initializer, record, request,
                        [&](OwnedRequest& last) { deleteOne(status, object, nullptr, messageArea, last); });
}
