// The current user's privilege bits on an object, from the values of
// int-user-privilege (127) of a query's or request's result object.
#include "gui_operations.h"
#include "gui_values.h"

namespace {

// Reads the user-privilege attribute from a result and stores it as bits in the object's privilege
// field. The entry points build on each other: one makes and submits its own query, the next finds
// the request in a query, the next fetches the values from that request, and the last maps them to
// bits. Each clears the field before its work, so a failure leaves no privilege behind.
constexpr AttributeIdentifier kUserPrivilege = 127;

struct PrivilegeValue {
  AttributeIdentifier identifier;
  int bits;
};
// Each identifier stands for a complete set of bits: 1046 gives 7, and its value replaces earlier
// ones instead of being combined with them.
constexpr PrivilegeValue kPrivilegeValues[] = {{1044, 1}, {1045, 3}, {1046, 7}, {1047, 9}};

}  // namespace

int AVToPrivLevel(StatusList status, ObjectInstance* object, AttrValue** values, int count) {
  if (!object) return QUERY_NULL;
  object->privilege = 0;
  // When several values are present, the last one that matches wins.
  for (int i = 0; i < count; ++i) {
    AttributeIdentifier identifier = 0;
    // A value that is not an identifier is passed over; one missing from the table changes nothing
    // either.
    if (!values || CC_AVGetIdentifier(status, values[i], &identifier) != PS_OK) continue;
    for (const PrivilegeValue& row : kPrivilegeValues)
      if (row.identifier == identifier) object->privilege = row.bits;
  }
  return GUI_SUCCESS;
}

// byObject chooses whether the values are looked up for this object or for the request without
// one. It returns 4 when there is no request or the values cannot be fetched.
int GetPrivilegeLevelFromDPAHandle(StatusList status, RequestHandle request, ObjectInstance* object, int byObject) {
  if (!object) return QUERY_NULL;
  object->privilege = 0;
  AVList values = nullptr;
  int count = 0;
  if (!request ||
      GUI_DPAToWidget(status, request, byObject ? object : nullptr, kUserPrivilege, object->objectClass, &values,
                      &count) != PS_OK)
    return 4;
  AVToPrivLevel(status, object, values, count);
  GUI_FreeAVList(status, values, count);
  return GUI_SUCCESS;
}

int GetPrivilegeLevelFromQuery(StatusList status, Query* query, ObjectInstance* object, int byObject) {
  if (!object) return QUERY_NULL;
  object->privilege = 0;
  RequestHandle request = GetDPAHandle(query, byObject ? object : nullptr);
  if (!request) return 4;
  return GetPrivilegeLevelFromDPAHandle(status, request, object, byObject);
}

// Leaves the answer in object->privilege; the return value only tells whether asking worked.
int GetPrivilegeLevel(StatusList status, ObjectInstance* object) {
  if (!object) return QUERY_NULL;
  object->privilege = 0;
  Query* query = nullptr;
  int result = CreateQuery(&query);
  if (result == QUERY_SUCCESS) result = AddServerToQuery(query, object);
  if (result == QUERY_SUCCESS) result = AddAttributeToQuery(query, object->objectClass, kUserPrivilege);
  if (result == QUERY_SUCCESS) result = AddObjectInstanceToQuery(query, object);
  RequestHandle request = nullptr;
  if (result == QUERY_SUCCESS) result = GetNextHandleToSubmit(query, &request);
  if (result == QUERY_SUCCESS) {
    const int submitted = CC_SubmitRequest(request);
    // Marked as submitted whatever the outcome, before the result is read through the query.
    SetHandleSubmitState(query, request, 1);
    if (submitted == PS_OK) result = GetPrivilegeLevelFromQuery(status, query, object, 1);
    // A server that does not let the user ask grants nothing.
    else result = submitted == PS_NOT_ALLOWED ? GUI_SUCCESS : QUERY_SUBMIT_FAILED;
  } else {
    // Any failure while building the query is reported under this one code.
    result = QUERY_SUBMIT_FAILED;
  }
  // Reached on every path after creation, so the query and its request do not outlive the call.
  DestroyQuery(&query);
  return result;
}
