// The one-object query behind every settings window (ObjectPointer), and
// the check whether a named object exists.
#include <cstdlib>

#include "gui_query.h"
#include "gui_values.h"

// Runs a query for a single object and keeps the query and the resulting instance together in an
// ObjectPointer. The steps are fixed: create the query, add the server, the attributes and the
// object, submit, then fetch the instance. The existence check looks up a server for the name and
// runs the same query with default attributes.
int GUI_objQuery(const ObjectInstance* object, const AttributeIdentifier* attributes, ObjectPointer** pointer,
                 int attributeCount) {
  if (!pointer) return QUERY_NULL;
  *pointer = static_cast<ObjectPointer*>(std::calloc(1, sizeof(ObjectPointer)));
  if (!*pointer) return QUERY_NO_MEMORY;
  if (!object) return GUI_NO_OBJECT;
  // From here on an error return leaves *pointer set, holding whatever was made so far; the caller
  // still has to free it with GUI_FreeObjectPointer.
  ObjectPointer* made = *pointer;
  int result = CreateQuery(&made->query);
  if (result != QUERY_SUCCESS) return result;
  if ((result = AddServerToQuery(made->query, object)) != QUERY_SUCCESS) return result;
  const AttributeList defaults = GUI_DefaultAttributes(object->objectClass);
  const AttributeIdentifier* requested = attributes ? attributes : defaults.attributes;
  // attributeCount matters only together with a caller's own attribute array.
  const int count = attributes ? attributeCount : defaults.count;
  for (int i = 0; i < count; ++i) AddAttributeToQuery(made->query, object->objectClass, requested[i]);
  if ((result = AddObjectInstanceToQuery(made->query, object)) != QUERY_SUCCESS) return result;
  if ((result = SubmitQuery(made->query)) != QUERY_SUCCESS) return result;
  return GetObjInstance(made->query, &made->instance, object->kind);
}

// Copes with a half-built pointer, as a failed GUI_objQuery leaves it.
int GUI_FreeObjectPointer(StatusList status, ObjectPointer* pointer) {
  if (!pointer) return GUI_SUCCESS;
  if (pointer->query) DestroyQuery(&pointer->query);
  API__FreeObjectInstance(status, pointer->instance);
  std::free(pointer);
  return GUI_SUCCESS;
}

int checkObjExists(StatusList status, const AttrValue* identification, ObjectKind kind, ObjectPointer** pointer) {
  if (!pointer) return QUERY_NULL;
  *pointer = nullptr;
  AttrValue* server = LookupServerName(identification, GUIClassToDPAClass(kind));
  // No server for the name means no such object: success with *pointer still NULL.
  if (!server) return GUI_SUCCESS;
  AttrValue* copy = nullptr;
  if (CC_AVCopy(status, identification, &copy) != PS_OK) {
    CC_AVDel(status, server);
    return QUERY_NO_MEMORY;
  }
  ObjectInstance* object = API__CreateObjectInstance(status, kind, server, copy, 0);
  // Nothing to delete here: the instance took both values over and deletes them itself when it
  // cannot be made.
  if (!object) return QUERY_NO_MEMORY;
  const int result = GUI_objQuery(object, nullptr, pointer, 0);
  API__FreeObjectInstance(status, object);
  // An object that the server no longer lists does not exist.
  if (result == QUERY_END_OF_RESULTS || result == QUERY_SUBMIT_FAILED) {
    GUI_FreeObjectPointer(status, *pointer);
    *pointer = nullptr;
    return GUI_SUCCESS;
  }
  // Other errors keep *pointer for the caller to free, so a NULL pointer with success is the sign
  // of a missing object.
  return result;
}
