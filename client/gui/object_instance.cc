// Object instances: making, copying, freeing and comparing the record that
// names a print object, and the instance of the server that holds one.
#include <memory>

#include "gui_objects.h"
#include "object_instance_private.h"
#include "printvalue.h"

namespace {

// 0 when both values are equal (both absent counts as equal), 1 otherwise.
int compareOptional(StatusList status, const AttrValue* a, const AttrValue* b) {
  if (!a && !b) return 0;
  if (!a || !b) return 1;
  int order = 0;
  return CC_AVCompare(status, a, b, &order) == PS_OK && order == 0 ? 0 : 1;
}

// A copy of a value that may be absent; PS_OK with NULL for NULL.
int copyOptional(StatusList status, const AttrValue* value, AttrValue** copy) {
  *copy = nullptr;
  return value ? CC_AVCopy(status, value, copy) : PS_OK;
}

}  // namespace

ObjectInstance* API__CreateObjectInstance(StatusList status, ObjectKind kind, AttrValue* server,
                                          AttrValue* identification, PrivilegeBits privilege) {
  auto* instance = newRecord(ObjectInstance{server, identification, kindCreationClass(kind), privilege, kind});
  if (!instance) {
    // The values were handed over; nobody else deletes them.
    CC_AVDel(status, server);
    CC_AVDel(status, identification);
  }
  return instance;
}

int API__CopyObjectInstance(StatusList status, ObjectInstance** copy, const ObjectInstance* instance) {
  if (!copy) return PS_BAD_ARGUMENT;
  *copy = nullptr;
  if (!instance) return PS_OK;
  AttrValue* server = nullptr;
  AttrValue* identification = nullptr;
  int result = copyOptional(status, instance->server, &server);
  if (result == PS_OK) result = copyOptional(status, instance->identification, &identification);
  if (result != PS_OK) {
    CC_AVDel(status, server);
    CC_AVDel(status, identification);
    return result;
  }
  ObjectInstance* made = API__CreateObjectInstance(status, instance->kind, server, identification,
                                                   instance->privilege);
  if (!made) return PS_NO_MEMORY;
  made->objectClass = instance->objectClass;
  *copy = made;
  return PS_OK;
}

void API__FreeObjectInstance(StatusList status, ObjectInstance* instance) {
  if (!instance) return;
  std::unique_ptr<ObjectInstance> owned(instance);
  CC_AVDel(status, owned->server);
  CC_AVDel(status, owned->identification);
}

int API__CompareObjectInstance(StatusList status, const ObjectInstance* a, const ObjectInstance* b) {
  if (!a && !b) return 0;
  if (!a || !b) return 1;
  if (compareOptional(status, a->server, b->server) != 0) return 1;
  return compareOptional(status, a->identification, b->identification);
}

ObjectInstance* GUI_GetServerObject(StatusList status, const ObjectInstance* instance) {
  if (!instance || !instance->server) return nullptr;
  AttrValue* server = nullptr;
  AttrValue* nameCopy = nullptr;
  AttrValue* identification = nullptr;
  if (CC_AVCopy(status, instance->server, &server) != PS_OK ||
      CC_AVCopy(status, instance->server, &nameCopy) != PS_OK ||
      CC_AVCreateObjIdentification(status, &identification, nameCopy) != PS_OK) {
    CC_AVDel(status, server);
    CC_AVDel(status, nameCopy);
    return nullptr;
  }
  CC_AVDel(status, nameCopy);  // the identification holds its own copy
  return API__CreateObjectInstance(status, KIND_SERVER, server, identification, instance->privilege);
}
