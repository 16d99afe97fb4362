// Object instances made from values that refer to other objects (a
// printer's associated printers, a server's printers).
#include <cstdlib>
#include <vector>

#include "gui_objects.h"
#include "gui_query.h"
#include "gui_values.h"
#include "object_instance_private.h"
#include "value_helpers_private.h"

// Turns values that refer to objects into object instances, singly or for all values of a
// request's attribute. A reference is reduced to an object identification, then paired with a
// server: printers are looked up by name first, and the fallback server serves when that finds
// none or the kind is not a printer. Without either, the instance is made with no server.
int CreateOIFromType(StatusList status, const AttrValue* fallbackServer, const AttrValue* reference,
                     ObjectKind kind, ObjectInstance** instance) {
  if (!instance) return PS_BAD_ARGUMENT;
  *instance = nullptr;
  if (!reference) return PS_BAD_ARGUMENT;

  // A distinguished name refers by its first part.
  OwnedValue simpleName;
  const AttrValue* inner = reference;
  if (CC_AVType(reference) == SYNTAX_DIST_NAME_STRING) {
    AttrValue* made = nullptr;
    if (int result = DistNameString2SimpleName(status, reference, &made); result != PS_OK) return result;
    // simpleName owns the made value until return; inner merely points at it or at the caller's
    // reference.
    simpleName.reset(made);
    inner = made;
  }
  AttrValue* identification = nullptr;
  // An identification is copied as it is; another type of value is wrapped in a new one.
  int result = CC_AVType(inner) == SYNTAX_OBJ_IDENTIFICATION ? CC_AVCopy(status, inner, &identification)
                                                             : CC_AVCreateObjIdentification(status, &identification, inner);
  if (result != PS_OK) return result;

  AttrValue* server = nullptr;
  if (kindCreationClass(kind) == CLASS_PRINTER) server = LookupServerName(identification, CLASS_PRINTER);
  if (!server && fallbackServer) {
    result = CC_AVCopy(status, fallbackServer, &server);
    if (result != PS_OK) {
      CC_AVDel(status, identification);
      return result;
    }
  }
  *instance = API__CreateObjectInstance(status, kind, server, identification, 0);
  // On failure the create call has already deleted the server and the identification.
  return *instance ? PS_OK : PS_NO_MEMORY;
}

// The caller gets a malloc'd array of instances it owns: free each with API__FreeObjectInstance,
// then the array with free. When there is nothing to return, the outputs stay NULL and 0.
int GUI_GetAttributeAsObjectInstance(StatusList status, Query* query, const ObjectInstance* object,
                                     AttributeIdentifier attribute, ObjectKind kind, ObjectInstance*** instances,
                                     int* count) {
  if (!instances || !count) return PS_BAD_ARGUMENT;
  *instances = nullptr;
  *count = 0;
  RequestHandle request = GetDPAHandle(query, object);
  if (!request) return GUI_OBJECT_NOT_IN_QUERY;
  AVList values = nullptr;
  int valueCount = 0;
  int result = GUI_DPAToWidget(status, request, nullptr, attribute, CLASS_REQUEST, &values, &valueCount);
  if (valueCount <= 0) return result;

  std::vector<ObjectInstance*> made;
  for (int i = 0; i < valueCount; ++i) {
    ObjectInstance* instance = nullptr;
    result = CreateOIFromType(status, object ? object->server : nullptr, values[i], kind, &instance);
    // A value that yields no instance is left out, so with five values and one failure count is 4
    // and the array has no gaps.
    if (instance) made.push_back(instance);
  }
  // The instances hold their own copies, so the values can go now.
  GUI_FreeAVList(status, values, valueCount);
  if (made.empty()) return result;

  auto* array = static_cast<ObjectInstance**>(std::malloc(made.size() * sizeof(ObjectInstance*)));
  if (!array) {
    // Without the array nobody could reach the instances, so they are freed here.
    for (ObjectInstance* instance : made) API__FreeObjectInstance(status, instance);
    return PS_NO_MEMORY;
  }
  for (size_t i = 0; i < made.size(); ++i) array[i] = made[i];
  *instances = array;
  *count = static_cast<int>(made.size());
  return result;
}
