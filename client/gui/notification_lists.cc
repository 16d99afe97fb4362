// The registrations of one object read into a NotificationList sorted by
// address, shown in the dialogs' lists, and the events a kind of object
// offers.
#include <Xm/List.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui_values.h"
#include "notification_private.h"
#include "printvalue.h"

namespace {

// Reads an object's event registrations into a list sorted by address and shows them in Motif
// widgets. FillEventList turns each value into an entry, keeps those with the wanted delivery
// method and stores the list in the address widget's XmNuserData. DisplayRegisteredEvents later
// finds the entry there by the selected row, so rows and cells must stay in the same order.
// ModifyEventList takes its list as an argument and preselects an entry's events among those
// offered for a kind of component.
StatusList status() { return *GuiStatus; }

void setFieldText(Widget field, const char* text) {
  if (!field) return;
  if (XmIsTextField(field))
    XmTextFieldSetString(field, const_cast<char*>(text));
  else if (XmIsText(field))
    XmTextSetString(field, const_cast<char*>(text));
}

// Position 0 appends at the end. The list widget keeps its own copy of the string, so the item is
// freed here.
void appendItem(Widget list, const char* text) {
  XmString item = XmStringCreateLocalized(const_cast<char*>(text));
  XmListAddItemUnselected(list, item, 0);
  XmStringFree(item);
}

// An event without a text still gets an empty row, which keeps the row numbers that
// ModifyEventList counts in step with the event table.
void appendEventText(Widget list, AttributeIdentifier event) {
  char* text = nullptr;
  GUI_StateToText(event, &text);
  appendItem(list, text ? text : "");
  std::free(text);
}

// The kind is stored as an integer in the pointer-sized XmNuserData, not as an address. A null
// widget gives kind 0.
EventComponentKind kindOf(Widget componentWidget) {
  XtPointer data = nullptr;
  if (componentWidget) XtVaGetValues(componentWidget, XmNuserData, &data, nullptr);
  return static_cast<EventComponentKind>(reinterpret_cast<intptr_t>(data));
}

NotificationList* listOf(Widget addressList) {
  NotificationList* list = nullptr;
  if (addressList) XtVaGetValues(addressList, XmNuserData, &list, nullptr);
  return list;
}

void freeEntry(NotificationEntry* entry) {
  if (!entry) return;
  std::free(entry->address);
  std::free(entry->comment);
  std::free(entry->method);
  freeEventArray(entry->events);
  std::free(entry);
}

// Before the first entry whose address is not below the new one's, so that
// a later registration stands before equal earlier ones.
void insertSorted(NotificationList* list, NotificationEntry* entry) {
  auto* cell = static_cast<NotificationCell*>(std::calloc(1, sizeof(NotificationCell)));
  if (!cell) {
    freeEntry(entry);
    return;
  }
  // The list owns the entry from here on; before this, a failed allocation frees it. The address
  // must not be null, which entryOf ensures for what it returns.
  cell->entry = entry;
  NotificationCell** link = &list->first;
  while (*link && std::strcmp((*link)->entry->address, entry->address) < 0) link = &(*link)->next;
  cell->next = *link;
  *link = cell;
}

std::string messageText(const AttrValue* value) {
  int codeSet = 0;
  char* bytes = nullptr;
  uint32_t length = 0;
  if (!value || CC_AVGetMessage(status(), value, &codeSet, &bytes, &length) != PS_OK || !bytes) return {};
  // The length is passed on, so the bytes need no terminating null.
  std::string text(bytes, length);
  std::free(bytes);
  return text;
}

// One registration as an entry; NULL when its profile cannot be read.
NotificationEntry* entryOf(const AttrValue* profile, int wanted) {
  AttributeIdentifier** events = nullptr;
  int* method = nullptr;
  AttrValue *comment = nullptr, *address = nullptr, *fifth = nullptr;
  if (CC_AVGetEventHandlingProfile(status(), profile, &events, &method, &comment, &address, &fifth) != PS_OK) {
    std::free(events);
    std::free(method);
    for (AttrValue* value : {comment, address, fifth}) CC_AVDel(status(), value);
    return nullptr;
  }
  CC_AVDel(status(), fifth);
  auto* entry = static_cast<NotificationEntry*>(std::calloc(1, sizeof(NotificationEntry)));
  int kind = 0;
  char* text = nullptr;
  const bool addressRead = address && CC_AVGetDeliveryAddress(status(), address, &kind, &text) == PS_OK && text;
  if (entry) {
    if (addressRead && wanted == DELIVERY_SCREEN_METHOD && method && *method == DELIVERY_SCREEN_METHOD)
      entry->address = ChangeToHostname(text);
    else
      entry->address = strdup(addressRead ? text : "???");
    if (addressRead && comment) {
      const std::string said = messageText(comment);
      if (!said.empty()) entry->comment = strdup(said.c_str());
    }
    // The entry takes over the method number; clearing the variable keeps the free further down
    // from releasing it a second time.
    entry->method = method;
    method = nullptr;
    entry->events = copyEventArray(events);
    // copyEventArray returns an empty array even for null events, so a null here means that memory
    // ran out. A missing comment is allowed and does not drop the entry.
    if (!entry->address || !entry->events) {
      freeEntry(entry);
      entry = nullptr;
    }
  }
  std::free(text);
  std::free(events);
  std::free(method);
  CC_AVDel(status(), comment);
  CC_AVDel(status(), address);
  return entry;
}

// Asking for the screen method matches only that method, while any other wanted value matches both
// e-mail methods. An entry without a method counts as 0.
bool isWanted(const NotificationEntry* entry, int wanted) {
  const int method = entry->method ? *entry->method : 0;
  if (wanted == DELIVERY_SCREEN_METHOD) return method == DELIVERY_SCREEN_METHOD;
  return method == DELIVERY_EMAIL_METHOD || method == DELIVERY_EMAIL_OTHER_METHOD;
}

}  // namespace

// The copy has NOTIFIER_EVENT_SLOTS slots whatever the number of events. At most one fewer is
// filled, so the last stays null and ends the array; further events are dropped.
AttributeIdentifier** copyEventArray(const AttributeIdentifier* const* events) {
  auto** copy = static_cast<AttributeIdentifier**>(std::calloc(NOTIFIER_EVENT_SLOTS, sizeof(AttributeIdentifier*)));
  if (!copy) return nullptr;
  for (int i = 0; events && events[i] && i < NOTIFIER_EVENT_SLOTS - 1; ++i) {
    copy[i] = static_cast<AttributeIdentifier*>(std::malloc(sizeof(AttributeIdentifier)));
    if (!copy[i]) {
      // The slots not reached are still null from calloc, so the partly filled copy can be freed
      // as a whole.
      freeEventArray(copy);
      return nullptr;
    }
    *copy[i] = *events[i];
  }
  return copy;
}

// Goes through all NOTIFIER_EVENT_SLOTS slots without stopping at a null, so it fits only arrays
// of that size, such as those from copyEventArray.
void freeEventArray(AttributeIdentifier** events) {
  if (!events) return;
  for (int i = 0; i < NOTIFIER_EVENT_SLOTS; ++i) std::free(events[i]);
  std::free(events);
}

// Positions start at 1 as in Motif lists: position 1 is the first cell, and 0 or a position past
// the end gives null.
NotificationCell* notificationCellAt(const NotificationList* list, int position) {
  if (!list || position < 1) return nullptr;
  NotificationCell* cell = list->first;
  for (int i = 1; cell && i < position; ++i) cell = cell->next;
  return cell;
}

NotificationEntry* NotificationListEntry(const NotificationList* list, int position) {
  NotificationCell* cell = notificationCellAt(list, position);
  return cell ? cell->entry : nullptr;
}

void delete_list(NotificationList* list) {
  if (!list) return;
  for (NotificationCell* cell = list->first; cell;) {
    // The next pointer is saved because the cell is freed before the loop moves on.
    NotificationCell* next = cell->next;
    freeEntry(cell->entry);
    std::free(cell);
    cell = next;
  }
  std::free(list);
}

// Returns -1 when no registration is to be shown, otherwise the query's result. The old rows and
// list go first, even when the arguments turn out to be unusable.
int FillEventList(Widget addressList, Widget, ObjectPointer* pointer, int method) {
  delete_list(listOf(addressList));
  // Clearing the pointer keeps listOf from returning the deleted list if one of the early returns
  // below is taken.
  XtVaSetValues(addressList, XmNuserData, nullptr, nullptr);
  XmListDeleteAllItems(addressList);
  if (!pointer || !pointer->query || !pointer->instance) return -1;

  AVList values = nullptr;
  int count = 0;
  const int result = GUI_QueryToAVList(status(), pointer->query, pointer->instance,
                                       pointer->instance->objectClass, 123, &values, &count);
  if (!values || count < 1) {
    GUI_FreeAVList(status(), values, count);
    return -1;
  }
  auto* list = static_cast<NotificationList*>(std::calloc(1, sizeof(NotificationList)));
  // Each registration is read on its own: one that cannot be read leaves
  // the others listed.
  for (int i = 0; list && i < count; ++i) {
    NotificationEntry* entry = entryOf(values[i], method);
    if (!entry) continue;
    if (isWanted(entry, method))
      insertSorted(list, entry);
    else
      freeEntry(entry);
  }
  GUI_FreeAVList(status(), values, count);
  if (!list || !list->first) {
    delete_list(list);
    return -1;
  }
  XtVaSetValues(addressList, XmNuserData, list, nullptr);
  // One row per cell in list order, so row n belongs to the cell that notificationCellAt finds for
  // n.
  for (NotificationCell* cell = list->first; cell; cell = cell->next) appendItem(addressList, cell->entry->address);
  return result;
}

// Uses only the first selected row. The returned address belongs to the entry: the caller must not
// free it, and it is gone once FillEventList or delete_list deletes the list.
char* DisplayRegisteredEvents(Widget eventsList, Widget addressList, Widget commentField) {
  int* positions = nullptr;
  int count = 0;
  if (!XmListGetSelectedPos(addressList, &positions, &count) || count < 1) return nullptr;
  const int position = positions[0];
  XtFree(reinterpret_cast<char*>(positions));
  NotificationEntry* entry = NotificationListEntry(listOf(addressList), position);
  if (!entry) return nullptr;
  for (int i = 0; entry->events && entry->events[i]; ++i) appendEventText(eventsList, *entry->events[i]);
  // An entry without a comment leaves the field's former text in place, whereas ModifyEventList
  // empties it.
  if (entry->comment) setFieldText(commentField, entry->comment);
  return entry->address;
}

void AddNotificationEvents(Widget eventsList, Widget componentWidget) {
  XtVaSetValues(eventsList, XmNselectionPolicy, XmMULTIPLE_SELECT, nullptr);
  const EventComponentKind kind = kindOf(componentWidget);
  const EventTableRow* rows = GuiEventTable();
  for (int i = 0; i < EVENT_TABLE_ROWS; ++i)
    if (rows[i].kind == kind) appendEventText(eventsList, rows[i].event);
}

// The events list should be empty on entry: the new rows are appended, but item counts from 1 for
// the first row of this kind. The multiple selection policy set by AddNotificationEvents lets
// several rows stay selected.
void ModifyEventList(Widget eventsList, Widget componentWidget, int position, Widget addressField,
                     Widget commentField, NotificationList* list) {
  NotificationEntry* entry = NotificationListEntry(list, position);
  if (!entry) return;
  setFieldText(addressField, entry->address);
  setFieldText(commentField, entry->comment ? entry->comment : "");
  AddNotificationEvents(eventsList, componentWidget);
  // The rows and the entry's events are walked together: an event stored
  // out of the table's order is not found again.
  const EventComponentKind kind = kindOf(componentWidget);
  const EventTableRow* rows = GuiEventTable();
  // With offered events A, B, C and stored events A, C, row 1 is selected, row 2 is passed over
  // and row 3 is selected. With C stored before A, only row 3 is selected.
  int next = 0;
  int item = 0;
  for (int i = 0; i < EVENT_TABLE_ROWS && entry->events && entry->events[next]; ++i) {
    if (rows[i].kind != kind) continue;
    ++item;
    if (rows[i].event == *entry->events[next]) {
      XmListSelectPos(eventsList, item, True);
      ++next;
    }
  }
}
