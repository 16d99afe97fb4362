// Event-notification registrations: the event-handling profiles (123) of a
// print object, read into sorted address lists for the dialogs, the events
// that can be chosen for a kind of object, new registrations described as
// NotifierList records, their adding and removal with modify requests, and
// the screen delivery address of a host.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_objects.h"
#include "gui_query.h"
#include "printreq.h"

// Delivery methods: a message on a host's screen, e-mail; 3001 is listed
// with the e-mail registrations.
inline constexpr int DELIVERY_SCREEN_METHOD = 140;
inline constexpr int DELIVERY_EMAIL_METHOD = 141;
inline constexpr int DELIVERY_EMAIL_OTHER_METHOD = 3001;

// The kinds of object whose events the tables list.
using EventComponentKind = int;
inline constexpr EventComponentKind EVENT_KIND_SERVER = 0;
inline constexpr EventComponentKind EVENT_KIND_OTHER = 1;  // no dialog offers it
inline constexpr EventComponentKind EVENT_KIND_JOB = 2;
inline constexpr EventComponentKind EVENT_KIND_PRINTER = 3;
inline constexpr EventComponentKind EVENT_KIND_QUEUE = 4;

// A row of an events table.
struct EventTableRow {
  AttributeIdentifier event;
  EventComponentKind kind;
};

// A registration's events: 139 pointers, each to a malloc'd cell, the
// last one set followed by NULL (at most 138 events).
inline constexpr int NOTIFIER_EVENT_SLOTS = 139;

// One registration to add; records chain through `next`.
struct NotifierList {
  ObjectInstance* object;         // owned copy of the object to register on (none in spoolsend's chain)
  int32_t objectClass;            // ObjectClass of that object
  int* method;         // malloc'd cell
  AttributeIdentifier** events;   // malloc'd array of NOTIFIER_EVENT_SLOTS
  char* address;                  // XtMalloc'd delivery address text
  char* comment;                  // XtMalloc'd comment, may be NULL
  unsigned char flag;             // set on the second record of spoolsend's chain
  NotifierList* next;
};

// One registration read from an object.
struct NotificationEntry {
  char* address;                  // the host name of a screen registration, the address otherwise, "???"
  char* comment;                  // or NULL
  int* method;         // malloc'd cell
  AttributeIdentifier** events;   // malloc'd NULL-terminated array of malloc'd cells
};
struct NotificationCell {
  NotificationEntry* entry;
  NotificationCell* next;
};
// The registrations of one object and one delivery method, in ascending
// strcmp order of their addresses (a later one before equal earlier ones).
struct NotificationList {
  NotificationCell* first;
  NotificationCell* current;
};

// The library's events table: 138 rows, grouped by kind 0, 1, 4, 2, 3.
inline constexpr int EVENT_TABLE_ROWS = 138;
const EventTableRow* GuiEventTable();
// The dialogs' table: the same rows without 3237 (server) and 3196 (queue),
// followed by two empty rows {0, 0}; the job rows are rows 70 to 110.
const EventTableRow* GuiDialogEventTable();
inline constexpr int DIALOG_FIRST_JOB_ROW = 70;
inline constexpr int DIALOG_JOB_ROWS = 41;

// Reads the object's registrations of `method` (140 screen; 141 e-mail,
// which also lists 3001) into a new NotificationList kept in the address
// list's XmNuserData (freeing the one there) and lists their addresses.
// -1 when there are none (or no object), else the library status.
int FillEventList(Widget addressList, Widget commentField, ObjectPointer* pointer, int method);
// Appends the texts of the events of the registration selected in the
// address list to the events list and shows its comment; the
// registration's address text (owned by the list), NULL without one.
char* DisplayRegisteredEvents(Widget eventsList, Widget addressList, Widget commentField);
// Lists every event of the kind kept in the component widget's
// XmNuserData, none selected, in a multiple-selection list.
void AddNotificationEvents(Widget eventsList, Widget componentWidget);
// As AddNotificationEvents, then fills the fields from the registration at
// the 1-based position and selects its events.
void ModifyEventList(Widget eventsList, Widget componentWidget, int position, Widget addressField,
                     Widget commentField, NotificationList* list);
// Adds the registration described by the record to its object, with the
// delivery address text given; frees the record.  The library status.  An
// e-mail address that is not a plain mail address is refused unsent.
int SubmitEvents(NotifierList* record, const char* address);
// The same, handing the request back through *request (when given) so that
// the caller can read its conditions and close it.
int SubmitEventsRequest(NotifierList* record, const char* address, RequestHandle* request);
// Removes the registration at the 1-based position from the object.
void DeleteUsersNotification(NotificationList* list, int position, const ObjectInstance* object);
// The same with the result and the request handed back (as SubmitEventsRequest).
int DeleteUsersNotificationRequest(NotificationList* list, int position, const ObjectInstance* object,
                                   RequestHandle* request);
// The event-handling profile of the list's current registration with the
// delivery address text given, for a removal.  The library status.
int CreateHandle(NotificationList* list, AttrValue** profile, const char* address);
// The screen delivery address "X a.b.c.d 0" of a host (API__Allocate'd; the
// caller frees it), or NULL for a name beginning with a blank or a host the
// host table does not know.
char* ConvertAddress(const char* hostName);
// The host name of a screen delivery address, or its dotted address when no
// host has it (malloc'd; the caller frees it).
char* ChangeToHostname(const char* screenAddress);
// Frees the record and every record chained after it; NULL does nothing.
void FreeNotifierList(NotifierList* record);
// Frees every entry and the header; NULL does nothing.
void delete_list(NotificationList* list);
// The entry at the 1-based position, or NULL.
NotificationEntry* NotificationListEntry(const NotificationList* list, int position);

// Applies a chain of registration records to their objects: each object's
// registrations are replaced by none, then the record's profile is added
// (flag set) or removed.  Stops at the first record whose steps fail.  The
// chain stays the caller's.
void notify_object(NotifierList* chain);
