// The registry of open windows: at most one window per printer, job and
// document, found again by its object, and the notification lines that are
// written into every registered message area.
#include "gui_registry.h"

#include <Xm/Text.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gui_values.h"

// A singly linked list holds one entry per registered window, newest first, and every function
// here walks or changes this global head. An entry owns its copy of the object, while the window's
// record and message area stay the caller's. Notifications go to each entry's area and then to the
// main one in domainList, which is not part of the list. An entry must therefore be deleted before
// its message area is destroyed.
ActivePopup* ActivePopups = nullptr;
Widget domainList = nullptr;

namespace {

// The entry for the object and the link that points at it; NULL when none.
ActivePopup** findEntry(StatusList status, const ObjectInstance* object) {
  // Walks the links rather than the entries, so the caller can unlink a match by writing through
  // the result, the head included.
  for (ActivePopup** link = &ActivePopups; *link; link = &(*link)->next)
    if (API__CompareObjectInstance(status, (*link)->object, object) == 0) return link;
  return nullptr;
}

// Expects an entry already out of the list. The record it points to is not freed.
void freeEntry(StatusList status, ActivePopup* entry) {
  std::unique_ptr<ActivePopup> owned(entry);
  API__FreeObjectInstance(status, owned->object);
}

// An area keeps at most this many lines: the oldest goes before a new one.
constexpr int kMaxNotificationLines = 32;

void appendNotification(Widget area, const char* text) {
  char* current = XmTextGetString(area);
  int breaks = 0;
  for (const char* p = current; p && *p; ++p) breaks += *p == '\n';
  const bool empty = !current || !*current;
  // 32 lines hold 31 breaks, so at 31 the first line is removed with its break and the new line
  // makes 32 again. At least one break exists here, so strchr finds it.
  if (breaks >= kMaxNotificationLines - 1) {
    const char* first = std::strchr(current, '\n');
    XmTextReplace(area, 0, static_cast<XmTextPosition>(first - current + 1), const_cast<char*>(""));
  }
  // The copy may go now, since empty was worked out earlier. It decides whether the new line needs
  // a break before it.
  XtFree(current);
  std::string line = empty ? std::string() : std::string("\n");
  line += text ? text : "";
  XmTextInsert(area, XmTextGetLastPosition(area), const_cast<char*>(line.c_str()));
  XmTextShowPosition(area, XmTextGetLastPosition(area));
}

}  // namespace

void AddActivePopup(StatusList status, const ObjectInstance* object, void* record, Widget messageArea,
                    ObjectKind kind) {
  ObjectInstance* copy = nullptr;
  // A real object that cannot be copied is not registered, but a NULL object still gets an entry.
  if (API__CopyObjectInstance(status, &copy, object) != 0 && object) return;
  // No search for an existing entry is made; call IsActivePopup first to keep one window per
  // object. The list takes over the entry until freeEntry.
  ActivePopups = std::make_unique<ActivePopup>(ActivePopup{copy, kind, record, messageArea, ActivePopups}).release();
}

void* GetPopupData(StatusList status, const ObjectInstance* object) {
  // Entries without a record are passed over, so NULL does not prove that the object has no
  // window.
  for (ActivePopup* entry = ActivePopups; entry; entry = entry->next)
    if (entry->record && API__CompareObjectInstance(status, entry->object, object) == 0) return entry->record;
  return nullptr;
}

int IsActivePopup(StatusList status, const ObjectInstance* object) {
  return findEntry(status, object) ? 1 : 0;
}

// The pointer is the registry's own: do not free it, and do not use it once its entry is deleted.
ObjectInstance* GetFirstPopup() { return ActivePopups ? ActivePopups->object : nullptr; }

void DeleteActivePopup(StatusList status, const ObjectInstance* object) {
  ActivePopup** link = findEntry(status, object);
  if (!link) return;
  ActivePopup* entry = *link;
  *link = entry->next;
  // Freed last, because object may be the entry's own copy, as returned by GetFirstPopup.
  freeEntry(status, entry);
}

void DeleteAllPopups(StatusList status) {
  while (ActivePopup* entry = ActivePopups) {
    // The head moves on before the entry is freed, so next is never read from freed memory.
    ActivePopups = entry->next;
    freeEntry(status, entry);
  }
}

int ActiveCount() {
  int count = 0;
  for (ActivePopup* entry = ActivePopups; entry; entry = entry->next) ++count;
  return count;
}

ObjectInstance** ListActiveObjects(ObjectKind kind) {
  int count = 0;
  for (ActivePopup* entry = ActivePopups; entry; entry = entry->next) count += entry->kind == kind;
  if (count == 0) return nullptr;
  // The extra zeroed slot ends the array with NULL: two matches give three slots. The caller frees
  // the array only, as the objects stay with the registry.
  auto* objects = static_cast<ObjectInstance**>(std::calloc(count + 1, sizeof(ObjectInstance*)));
  if (!objects) return nullptr;
  int at = 0;
  for (ActivePopup* entry = ActivePopups; entry; entry = entry->next)
    if (entry->kind == kind) objects[at++] = entry->object;
  return objects;
}

void PrintActive(StatusList status) {
  for (ActivePopup* entry = ActivePopups; entry; entry = entry->next) {
    char* name = nullptr;
    if (entry->object) GUI_DPAToText(status, entry->object->identification, &name);
    std::printf("Still Active: %s\n", name ? name : "");
    std::free(name);
  }
}

void CaptureMainNotifWidget(Widget messageArea) { domainList = messageArea; }

void NotifyActivePopups(const char* text) {
  for (ActivePopup* entry = ActivePopups; entry; entry = entry->next) {
    // A window without an area is reported on standard output, and the rest still get the text.
    if (!entry->messageArea) {
      std::printf("Cannot send notification - NULL list\n");
      continue;
    }
    appendNotification(entry->messageArea, text);
  }
  if (domainList) appendNotification(domainList, text);
}
