// Adding and removing registrations with modify requests, and the records
// that describe registrations to add.
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>

#include "gui_operations.h"
#include "gui_values.h"
#include "notification_private.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace {

// Builds and submits modify requests that add or remove values of attribute 123, each an
// event-handling profile made from events, method, comment and address. The profile comes from a
// caller's NotifierList record when registering and from the list's current cell when
// unregistering. Each request goes through the same steps: open it for the object, make the
// profile, pass it on, then submit. A failing step skips the ones after it, but clean-up still
// runs, and the request is then closed or handed to the caller.
StatusList status() { return *GuiStatus; }

bool isSet(const char* text) { return text && *text; }

// Submits the request when every step succeeded, then closes it or hands
// it to the caller.
int finish(RequestHandle request, int result, RequestHandle* handOver) {
  // A request can be missing here when opening it failed; the earlier error then passes through
  // unchanged.
  if (result == PS_OK && request) result = CC_SubmitRequest(request);
  // The request is handed over even after a failure, so a caller that passes handOver has to close
  // it in both cases.
  if (handOver)
    *handOver = request;
  else if (request)
    CC_CloseRequest(&request);
  return result;
}

}  // namespace

// The delivery address and the message are made first, each only when its text is set, because the
// profile call takes them as finished values. A part left out goes in as NULL.
int makeProfileValue(AttributeIdentifier* const* events, const int* method, const char* comment,
                     const char* address, int adding, AttrValue** profile) {
  *profile = nullptr;
  AttrValue* delivery = nullptr;
  AttrValue* message = nullptr;
  int result = PS_OK;
  if (isSet(address)) result = CC_AVCreateDeliveryAddress(status(), &delivery, adding, 1, address);
  if (result == PS_OK && isSet(comment))
    result = CC_AVCreateMessage(status(), &message, CODE_SET_DEFAULT, comment, static_cast<uint32_t>(std::strlen(comment)));
  // Stands in for a missing event array: a list holding just its terminator, so the profile call
  // still gets a NULL-terminated array.
  const AttributeIdentifier* none[] = {nullptr};
  const AttributeIdentifier* const* chosen = events;
  if (!chosen) chosen = none;
  if (result == PS_OK)
    result = CC_AVCreateEventHandlingProfile(status(), profile, chosen, method, message, delivery, nullptr);
  // The parts are deleted on success and on failure alike; the caller receives only the profile.
  CC_AVDel(status(), message);
  CC_AVDel(status(), delivery);
  return result;
}

// Takes over the record: once past the NULL check it is freed on every path, so the caller must
// not use it afterwards. The address comes from the argument, not from record->address.
int SubmitEventsRequest(NotifierList* record, const char* address, RequestHandle* handOver) {
  if (handOver) *handOver = nullptr;
  if (!record) return PS_BAD_ARGUMENT;
  RequestHandle request = nullptr;
  int result = ModifyObject(&request, record->object);
  AttrValue* profile = nullptr;
  if (result == PS_OK) result = makeProfileValue(record->events, record->method, record->comment, address, 1, &profile);
  if (result == PS_OK) {
    result = ModifyAddAttr(request, 123, record->objectClass, profile, 0);
    profile = nullptr;  // the request's now
  }
  // Deletes the profile only when it was never passed to a request; the pointer is NULL otherwise.
  CC_AVDel(status(), profile);
  result = finish(request, result, handOver);
  FreeNotifierList(record);
  return result;
}

int SubmitEvents(NotifierList* record, const char* address) { return SubmitEventsRequest(record, address, nullptr); }

// Describes the current cell's registration, so list->current has to be set first. The caller owns
// the profile it gets.
int CreateHandle(NotificationList* list, AttrValue** profile, const char* address) {
  if (!profile) return PS_BAD_ARGUMENT;
  *profile = nullptr;
  if (!list || !list->current || !list->current->entry) return PS_BAD_ARGUMENT;
  const NotificationEntry* entry = list->current->entry;
  return makeProfileValue(entry->events, entry->method, entry->comment, address, 0, profile);
}

int DeleteUsersNotificationRequest(NotificationList* list, int position, const ObjectInstance* object,
                                   RequestHandle* handOver) {
  if (handOver) *handOver = nullptr;
  NotificationCell* cell = notificationCellAt(list, position);
  if (!cell || !object) return PS_BAD_ARGUMENT;
  // CreateHandle below reads the current cell, so the selection has to move before it is called. A
  // bad position or a missing object has already returned with the selection unchanged.
  list->current = cell;
  const NotificationEntry* entry = cell->entry;
  // A screen registration is listed by its host name; the server knows it
  // by the host's screen address.
  char* address = entry->method && *entry->method == DELIVERY_SCREEN_METHOD ? ConvertAddress(entry->address)
                                                                             : strdup(entry->address);
  RequestHandle request = nullptr;
  int result = ModifyObject(&request, object);
  AttrValue* profile = nullptr;
  if (result == PS_OK) result = CreateHandle(list, &profile, address);
  if (result == PS_OK) {
    result = ModifyRemoveAttr(request, 123, object->objectClass, profile, 0);
    profile = nullptr;
  }
  CC_AVDel(status(), profile);
  result = finish(request, result, handOver);
  API__Free(address);
  return result;
}

void DeleteUsersNotification(NotificationList* list, int position, const ObjectInstance* object) {
  DeleteUsersNotificationRequest(list, position, object, nullptr);
}

// Takes a whole chain, and NULL is an empty one. The method and the record go back through free,
// the two texts through XtFree.
void FreeNotifierList(NotifierList* record) {
  while (record) {
    // Read before the record is freed, since the link lives inside it.
    NotifierList* next = record->next;
    API__FreeObjectInstance(status(), record->object);
    std::free(record->method);
    XtFree(record->address);
    XtFree(record->comment);
    freeEventArray(record->events);
    std::free(record);
    record = next;
  }
}

// Sends one request per record and leaves the chain to the caller. The first failure ends the
// walk: if the second of three records fails, the first has been submitted and the third is not
// tried.
void notify_object(NotifierList* chain) {
  for (NotifierList* record = chain; record; record = record->next) {
    RequestHandle request = nullptr;
    int result = ModifyObject(&request, record->object);
    AttrValue* profile = nullptr;
    if (result == PS_OK)
      result = makeProfileValue(record->events, record->method, record->comment, record->address, 0, &profile);
    // The replace without a value goes into the request ahead of the add or remove, so both
    // changes travel in one submission.
    if (result == PS_OK) result = ModifyReplaceAttr(request, 123, record->objectClass, nullptr, SYNTAX_EVENT_HANDLING_PROFILE);
    if (result == PS_OK) {
      // A nonzero flag adds the profile, zero removes it.
      result = record->flag ? ModifyAddAttr(request, 123, record->objectClass, profile, 0)
                            : ModifyRemoveAttr(request, 123, record->objectClass, profile, 0);
      profile = nullptr;
    }
    CC_AVDel(status(), profile);
    if (finish(request, result, nullptr) != PS_OK) return;
  }
}
