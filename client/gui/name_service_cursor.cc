// Name-service listings for the GUI: a cursor over every object of a class,
// sorted by name, handed out as object instances; the class of a name.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui_objects.h"
#include "gui_query.h"
#include "query_private.h"

namespace {

StatusList nameServiceStatus() {
  static StatusList* status = STF_CreateList(0);
  return status ? *status : nullptr;
}

void freeCursor(GuiNSCursor* cursor) {
  if (!cursor) return;
  for (NSObject** object = cursor->objects; object && *object; ++object) NS_FreeObject(*object);
  std::free(cursor->objects);
  std::free(cursor);
}

// A new instance of a name-service record: its name as the identification,
// its server's name as the server.
ObjectInstance* instanceOfRecord(StatusList status, const NSObject& record) {
  AttrValue* name = queryMakeSimpleName(status, record.name ? record.name : "");
  AttrValue* identification = nullptr;
  if (name) CC_AVCreateObjIdentification(status, &identification, name);
  CC_AVDel(status, name);
  AttrValue* server = queryMakeSimpleName(status, record.serverName ? record.serverName : "");
  if (!identification || !server) {
    CC_AVDel(status, identification);
    CC_AVDel(status, server);
    return nullptr;
  }
  return API__CreateObjectInstance(status, NSClassToGUIClass(record.objectClass), server, identification, 0);
}

}  // namespace

GuiNSCursor* CreateNSHandle(int nsClass) {
  auto* cursor = static_cast<GuiNSCursor*>(std::calloc(1, sizeof(GuiNSCursor)));
  if (!cursor) return nullptr;
  std::vector<NSObject*> records;
  NSCursor listing = nullptr;
  if (NS_ListObjectBegin(nsClass, 0, &listing) == 0) {
    NSObject* record = nullptr;
    while (NS_ListNext(listing, &record) == 0) records.push_back(record);
    NS_ListEnd(listing);
  }
  cursor->objects = static_cast<NSObject**>(std::calloc(records.size() + 1, sizeof(NSObject*)));
  if (!cursor->objects) {
    for (NSObject* record : records) NS_FreeObject(record);
    std::free(cursor);
    return nullptr;
  }
  std::copy(records.begin(), records.end(), cursor->objects);
  return cursor;
}

void NSListSort(GuiNSCursor* cursor) {
  if (!cursor || !cursor->objects) return;
  NSObject** end = cursor->objects;
  while (*end) ++end;
  // Stable: equal names keep their listing order.
  std::stable_sort(cursor->objects, end, [](const NSObject* a, const NSObject* b) {
    return std::strcmp(a->name ? a->name : "", b->name ? b->name : "") < 0;
  });
}

int GetNSObject(GuiNSCursor** cursor, int nsClass, ObjectInstance** object) {
  if (object) *object = nullptr;
  if (!cursor || !object) return QUERY_NULL;
  if (!*cursor) {
    *cursor = CreateNSHandle(nsClass);
    if (!*cursor) return QUERY_NO_MEMORY;
    NSListSort(*cursor);
  }
  NSObject* record = (*cursor)->objects[(*cursor)->next];
  if (!record) {
    freeCursor(*cursor);
    *cursor = nullptr;
    return QUERY_END_OF_RESULTS;
  }
  ++(*cursor)->next;
  *object = instanceOfRecord(nameServiceStatus(), *record);
  return *object ? QUERY_SUCCESS : QUERY_NO_MEMORY;
}

int CheckClassInNamespace(const char* name, ObjectKind kind) {
  if (!name) return 0;
  const int nsClass = GUIClassToNSClass(kind);
  // The name service finds a name only among the objects of the class asked
  // (class 0, the kind of logical printers, gives records of class 2).
  NSObject* record = nullptr;
  if (NS_GetObject(nsClass, name, 0, &record) != 0 || !record) return 0;
  NS_FreeObject(record);
  return 1;
}
