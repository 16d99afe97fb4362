// The sorted result list of a Query: the attribute behind each sort key, and
// a list of instance copies kept in order of their sort attribute's values.
#include <cstdlib>

#include "gui_objects.h"
#include "gui_query.h"
#include "gui_values.h"

namespace {

// Sort attribute by kind (rows) and key 1-6 (columns): name, owner, order,
// status, location, type.
struct SortRow {
  ObjectKind kind;
  AttributeIdentifier byKey[6];
};
constexpr SortRow kSortAttributes[] = {
    {KIND_SERVER, {871, 871, 871, 872, 871, 871}},
    {KIND_SUPERVISOR, {871, 871, 871, 872, 871, 871}},
    {KIND_QUEUE, {981, 981, 981, 107, 981, 981}},
    {KIND_LOGICAL_PRINTER, {649, 649, 649, 654, 650, 649}},
    {KIND_PHYSICAL_PRINTER, {649, 649, 649, 654, 650, 651}},
    {KIND_JOB, {133, 134, 278, 248, 133, 133}},
};

StatusList listStatus() {
  // The list's values are made and deleted by the requests' calls; a status
  // list of the list's own records their failures.
  static StatusList* status = STF_CreateList(0);
  return status ? *status : nullptr;
}

void freeEntry(SortedResultEntry* entry) {
  API__FreeObjectInstance(listStatus(), entry->instance);
  GUI_FreeAVList(listStatus(), entry->values, entry->count);
  std::free(entry);
}

// True when the entry's first value sorts after `value` (or it has none).
bool sortsAfter(const SortedResultEntry* entry, const AttrValue* value) {
  if (entry->count == 0) return true;
  int order = 0;
  return CC_AVCompare(listStatus(), entry->values[0], value, &order) == PS_OK && order > 0;
}

}  // namespace

AttributeIdentifier GetSortAttribute(SortKey key, ObjectKind kind) {
  if (key < 1 || key > 6) return key;
  for (const SortRow& row : kSortAttributes)
    if (row.kind == kind) return row.byKey[key - 1];
  return key;
}

int CreateList(SortedResultList** list, SortKey key) {
  if (!list) return QUERY_NULL;
  *list = static_cast<SortedResultList*>(std::calloc(1, sizeof(SortedResultList)));
  if (!*list) return QUERY_NO_MEMORY;
  (*list)->key = key;
  return QUERY_SUCCESS;
}

int AddToList(SortedResultList* list, const ObjectInstance* object, Query* query, AttributeIdentifier attribute,
              ObjectClass objectClass) {
  if (!list || !query) return QUERY_NULL;
  RequestHandle request = GetDPAHandle(query, nullptr);
  if (!request) return QUERY_FAILURE;
  auto* entry = static_cast<SortedResultEntry*>(std::calloc(1, sizeof(SortedResultEntry)));
  if (!entry) return QUERY_NO_MEMORY;
  // An object whose sort attribute cannot be read stays out of the list.
  if (GUI_DPAToWidget(listStatus(), request, nullptr, attribute, objectClass, &entry->values, &entry->count) != PS_OK ||
      API__CopyObjectInstance(listStatus(), &entry->instance, object) != PS_OK) {
    freeEntry(entry);
    return QUERY_FAILURE;
  }
  // Entries without values stay at the end; an equal value follows the
  // entries already there, so equal objects keep their walk order.
  SortedResultEntry* before = nullptr;
  SortedResultEntry* after = list->head;
  if (entry->count > 0)
    while (after && !sortsAfter(after, entry->values[0])) before = after, after = after->next;
  else
    before = list->tail, after = nullptr;
  entry->next = after;
  if (before) before->next = entry;
  else list->head = list->cursor = entry;
  if (!after) list->tail = entry;
  if (!list->cursor) list->cursor = list->head;
  return QUERY_SUCCESS;
}

int DeleteFromList(SortedResultList* list, const ObjectInstance* object) {
  if (!list) return QUERY_NULL;
  SortedResultEntry* before = nullptr;
  for (SortedResultEntry* entry = list->head; entry; before = entry, entry = entry->next) {
    if (API__CompareObjectInstance(listStatus(), entry->instance, object) != 0) continue;
    if (before) before->next = entry->next;
    else list->head = entry->next;
    if (list->tail == entry) list->tail = before;
    if (list->cursor == entry) list->cursor = entry->next ? entry->next : list->head;
    freeEntry(entry);
    return QUERY_SUCCESS;
  }
  return QUERY_FAILURE;
}

int FreeList(SortedResultList** list) {
  if (!list || !*list) return QUERY_FAILURE;
  for (SortedResultEntry* entry = (*list)->head; entry;) {
    SortedResultEntry* next = entry->next;
    freeEntry(entry);
    entry = next;
  }
  std::free(*list);
  *list = nullptr;
  return QUERY_SUCCESS;
}

int SortQuery(Query* query, SortKey key, ObjectKind kind) {
  if (!query) return QUERY_NULL;
  if (query->sorted && query->sorted->key == key) return QUERY_SUCCESS;
  if (query->sorted) FreeList(&query->sorted);
  ResetQuery(query);
  const int made = CreateList(&query->sorted, key);
  if (made != QUERY_SUCCESS) return made;
  const AttributeIdentifier attribute = GetSortAttribute(key, kind);
  const ObjectClass objectClass = GUI_objTypeToOIDClass(kind);
  ObjectInstance* object = nullptr;
  while (GetObjInstance(query, &object, kind) == QUERY_SUCCESS) {
    AddToList(query->sorted, object, query, attribute, objectClass);
    API__FreeObjectInstance(listStatus(), object);
    object = nullptr;
  }
  return QUERY_SUCCESS;
}

int GetSortObjInstance(Query* query, ObjectInstance** object) {
  if (object) *object = nullptr;
  if (!query || !object || !query->sorted) return QUERY_NULL;
  SortedResultList* list = query->sorted;
  if (!list->cursor) {
    list->cursor = list->head;
    return QUERY_END_OF_RESULTS;
  }
  if (API__CopyObjectInstance(listStatus(), object, list->cursor->instance) != PS_OK) return QUERY_NO_MEMORY;
  list->cursor = list->cursor->next;
  return QUERY_SUCCESS;
}
