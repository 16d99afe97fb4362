// Whether an object is enabled: a query of its own for attribute 869.
#include "gui_query.h"
#include "gui_values.h"
#include "value_helpers_private.h"

// Runs a query for one object, reads attribute 869 from the answer and compares it with a Boolean
// made for the purpose. Failure at any step gives 0, so a caller cannot tell a disabled object
// from one whose state could not be read.
int GUI_IsEnabled(StatusList status, const ObjectInstance* object) {
  if (!object) return 0;
  Query* query = nullptr;
  if (CreateQuery(&query) != GUI_SUCCESS || !query) {
    DestroyQuery(&query);
    return 0;
  }
  int enabled = 0;
  if (AddServerToQuery(query, object) == GUI_SUCCESS &&
      AddAttributeToQuery(query, object->objectClass, 869) == GUI_SUCCESS &&
      AddObjectInstanceToQuery(query, object) == GUI_SUCCESS && SubmitQuery(query) == GUI_SUCCESS) {
    AttrValue* read = nullptr;
    AttrValue* truth = nullptr;
    if (GUI_QueryToAV(status, query, object, object->objectClass, 869, &read) == PS_OK &&
        CC_AVCreateBoolean(status, &truth, 1) == PS_OK) {
      int order = 0;
      // An order of 0 means equal, but it is also the starting value, so PS_OK must be tested
      // first.
      enabled = read && CC_AVCompare(status, read, truth, &order) == PS_OK && order == 0 ? 1 : 0;
    }
    CC_AVDel(status, read);
    CC_AVDel(status, truth);
  }
  DestroyQuery(&query);
  return enabled;
}
