// OIList: copies of object instances in a singly linked list, addressed by
// 1-based positions.  The list owns its copies and nodes.
#include <memory>

#include "gui_objects.h"
#include "object_instance_private.h"

namespace {

// Keeps object instances in insertion order, with a tail pointer so that appending needs no walk.
// Lookups by position and by equality start at the head and count from 1. What goes in is copied
// first, so the caller keeps its own instance, while what comes out still belongs to the list.
OIListNode* nodeAt(const OIList* list, int position) {
  if (!list || position < 1) return nullptr;
  OIListNode* node = list->head;
  // Position 3 takes two steps from the head; a position past the end runs off the list and gives
  // NULL.
  for (int i = 1; node && i < position; ++i) node = node->next;
  return node;
}

}  // namespace

OIList* OIListCreate() { return newRecord(OIList{nullptr, nullptr}); }

void OIListAddItem(StatusList status, OIList* list, const ObjectInstance* instance) {
  if (!list) return;
  ObjectInstance* copy = nullptr;
  // Copying a NULL instance succeeds with NULL, so such an entry still takes up a position.
  if (API__CopyObjectInstance(status, &copy, instance) != PS_OK) return;
  auto* node = newRecord(OIListNode{copy, nullptr});
  if (!node) {
    API__FreeObjectInstance(status, copy);
    return;
  }
  // The tail is NULL only while the list is empty, and then the head has to be set as well.
  if (list->tail) list->tail->next = node;
  else list->head = node;
  list->tail = node;
}

ObjectInstance* OIListGetPos(const OIList* list, int position) {
  OIListNode* node = nodeAt(list, position);
  return node ? node->instance : nullptr;
}

void OIListSetPos(StatusList status, OIList* list, int position, const ObjectInstance* instance) {
  OIListNode* node = nodeAt(list, position);
  if (!node) return;
  ObjectInstance* copy = nullptr;
  if (API__CopyObjectInstance(status, &copy, instance) != PS_OK) return;  // keep the old entry
  // Pointers that OIListGetPos gave out for this position end here.
  API__FreeObjectInstance(status, node->instance);
  node->instance = copy;
}

int OIListFindObject(StatusList status, const OIList* list, const ObjectInstance* instance) {
  if (!list) return -1;
  int position = 1;
  for (const OIListNode* node = list->head; node; node = node->next, ++position)
    if (API__CompareObjectInstance(status, node->instance, instance) == 0) return position;
  return -1;
}

void OIListDestroy(StatusList status, OIList* list) {
  if (!list) return;
  std::unique_ptr<OIList> header(list);
  for (OIListNode* node = list->head; node;) {
    std::unique_ptr<OIListNode> owned(node);
    // Step on before the owned node is deleted at the end of the pass.
    node = node->next;
    API__FreeObjectInstance(status, owned->instance);
  }
}
