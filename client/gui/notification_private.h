// Helpers shared by the registration lists and the requests that change
// registrations.
#pragma once

#include "gui_notifications.h"

// A malloc'd copy of a NULL-terminated event array: NOTIFIER_EVENT_SLOTS
// pointers (zeroed past the last event), each to its own cell.  NULL when
// memory runs out.
AttributeIdentifier** copyEventArray(const AttributeIdentifier* const* events);
// Frees every set cell of such an array and the array.
void freeEventArray(AttributeIdentifier** events);
// The event-handling profile of events, method, comment and address text
// (either may be NULL or empty: left out), made under the process status
// list; `adding` is the delivery address's first number.  The status.
int makeProfileValue(AttributeIdentifier* const* events, const int* method, const char* comment,
                     const char* address, int adding, AttrValue** profile);
// The cell at the 1-based position, or NULL.
NotificationCell* notificationCellAt(const NotificationList* list, int position);
