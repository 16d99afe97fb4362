// Reading attribute values out of submitted requests and queries, and small
// tests on them (find in a list, compare with an expected number).
#include <cstdlib>

#include "gui_query.h"
#include "gui_values.h"
#include "printreq.h"
#include "value_helpers_private.h"

namespace {

// Positions the request on the object, when one is given.
int positionOn(RequestHandle request, const ObjectInstance* object) {
  // No object means that the request already stands on the right one, as it does for the query
  // functions below.
  if (!object) return PS_OK;
  if (!object->identification) return PS_BAD_ARGUMENT;  // would step to another object
  AttrValue* found = nullptr;
  // Only the move of the request is wanted; the value handed back along the way is freed at once.
  const int result = CC_GetObjectInstance(request, object->identification, &found);
  CC_AVDel(nullptr, found);
  return result;
}

}  // namespace

// Reads the first value of an attribute. The order matters: the object is selected first, then the
// attribute within it, then the value is read. The caller owns the result and frees it with
// CC_AVDel.
int GUI_DPAToAV(StatusList /*status*/, RequestHandle request, const ObjectInstance* object, ObjectClass objectClass,
                int group, AttributeIdentifier attribute, AttrValue** value) {
  if (!value) return PS_BAD_ARGUMENT;
  *value = nullptr;
  if (!request) return PS_BAD_ARGUMENT;
  if (int result = positionOn(request, object); result != PS_OK) return result;
  if (int result = CC_FindAttributeType(request, group, objectClass, attribute); result != PS_OK) return result;
  return CC_GetValueIncr(request, value);
}

// Reads all values of an attribute into a new array, to be released with GUI_FreeAVList. The
// outputs are cleared before the request is used, so a failed lookup leaves an empty list.
int GUI_DPAToAVList(StatusList status, RequestHandle request, const ObjectInstance* object,
                    ObjectClass objectClass, int group, AttributeIdentifier attribute, AVList* values, int* count) {
  if (!values || !count) return PS_BAD_ARGUMENT;
  *values = nullptr;
  *count = 0;
  if (!request) return PS_BAD_ARGUMENT;
  int result = positionOn(request, object);
  if (result != PS_OK) return result;

  // Count first, then read into an array of the right size.
  result = CC_FindAttributeType(request, group, objectClass, attribute);
  if (result != PS_OK) return result;
  int total = 0;
  // Each read steps to the next value, and the first result other than PS_OK ends the count. The
  // values are only counted here, so each is freed again.
  for (AttrValue* value = nullptr; CC_GetValueIncr(request, &value) == PS_OK; value = nullptr) {
    CC_AVDel(status, value);
    ++total;
  }
  // Finding the attribute again takes the request back to its first value; without it the second
  // pass would start past the end.
  result = CC_FindAttributeType(request, group, objectClass, attribute);
  // An attribute without values gives PS_OK with a null list and a count of 0.
  if (result != PS_OK || total == 0) return result;

  auto* array = static_cast<AttrValue**>(std::calloc(static_cast<size_t>(total), sizeof(AttrValue*)));
  if (!array) return PS_NO_MEMORY;
  int read = 0;
  for (; read < total; ++read) {
    // A failure here can leave a partial list: if the third of 3 reads fails, the caller gets 2
    // values together with the error, and must still free them.
    result = CC_GetValueIncr(request, &array[read]);
    if (result != PS_OK) break;
  }
  // At least one read was tried, so the result holds its error; the outputs stay empty.
  if (read == 0) {
    std::free(array);
    return result;
  }
  *values = array;
  *count = read;
  return result;
}

int GUI_DPAToWidget(StatusList status, RequestHandle request, const ObjectInstance* object,
                    AttributeIdentifier attribute, ObjectClass objectClass, AVList* values, int* count) {
  return GUI_DPAToAVList(status, request, object, objectClass, GROUP_OBJECT, attribute, values, count);
}

// GetDPAHandle has positioned the request on the object already.
int GUI_QueryToAV(StatusList status, Query* query, const ObjectInstance* object, ObjectClass objectClass,
                  AttributeIdentifier attribute, AttrValue** value) {
  RequestHandle request = GetDPAHandle(query, object);
  // This return leaves the output value untouched, so callers should start it at null.
  if (!request) return GUI_OBJECT_NOT_IN_QUERY;
  return GUI_DPAToAV(status, request, nullptr, objectClass, GROUP_OBJECT, attribute, value);
}

int GUI_QueryToAVList(StatusList status, Query* query, const ObjectInstance* object, ObjectClass objectClass,
                      AttributeIdentifier attribute, AVList* values, int* count) {
  // Clears the count before the lookup, as the return for an object outside the query never
  // reaches GUI_DPAToAVList.
  if (count) *count = 0;
  RequestHandle request = GetDPAHandle(query, object);
  if (!request) return GUI_OBJECT_NOT_IN_QUERY;
  return GUI_DPAToAVList(status, request, nullptr, objectClass, GROUP_OBJECT, attribute, values, count);
}

// The error code is dropped and null stands for failure. The caller owns a value that is returned.
AttrValue* GUI_ExtractValue(StatusList status, const ObjectPointer* pointer, AttributeIdentifier attribute) {
  if (!pointer || !pointer->instance) return nullptr;
  AttrValue* value = nullptr;
  GUI_QueryToAV(status, pointer->query, pointer->instance, pointer->instance->objectClass, attribute, &value);
  return value;
}

// Gives the index of the first equal value, or -1 when there is none or the list is empty. Null
// entries and failed comparisons count as no match.
int GUI_FindAttr(StatusList status, const AttrValue* value, AttrValue* const* values, int count) {
  if (!values || count < 1) return -1;
  for (int i = 0; i < count; ++i) {
    int order = 0;
    if (values[i] && CC_AVCompare(status, value, values[i], &order) == PS_OK && order == 0) return i;
  }
  return -1;
}

void GUI_FreeAVList(StatusList status, AVList values, int count) {
  if (!values) return;
  for (int i = 0; i < count; ++i) CC_AVDel(status, values[i]);
  // The array came from calloc in GUI_DPAToAVList, hence free; its values need their own release
  // first.
  std::free(values);
}

// Returns 1 only for a proven match; 0 can also mean that the value could not be read or compared.
int GUI_IsAttribute(StatusList status, Query* query, const ObjectInstance* object, AttributeIdentifier attribute,
                    ObjectClass objectClass, int expected) {
  if (!query) return 0;
  AttrValue* read = nullptr;
  if (GUI_QueryToAV(status, query, object, objectClass, attribute, &read) != PS_OK || !read) return 0;
  OwnedValue actual(read);
  AttrValue* made = nullptr;
  int result = PS_OK;
  // The expected number has to become a value of the attribute's own kind before comparing: for
  // 869 an expected 1 is built as a boolean, not as an identifier.
  switch (attribute) {
    case 652: result = CC_AVCreateRealization(status, &made, expected); break;  // printer-realization
    case 869: result = CC_AVCreateBoolean(status, &made, expected); break;      // enabled
    default: result = CC_AVCreateIdentifier(status, &made, expected); break;
  }
  if (result != PS_OK) return 0;
  OwnedValue wanted(made);
  int order = 0;
  // The status is tested first because order starts at 0, which would look like a match after a
  // failed comparison.
  return CC_AVCompare(status, actual.get(), wanted.get(), &order) == PS_OK && order == 0 ? 1 : 0;
}
