// Helpers of the query and operation tests: instances of sandbox objects
// and the texts of values.
#pragma once

#include <cups/cups.h>

#include <string>
#include <vector>

#include "../printsvc/ipp_test_helpers.h"
#include "gui_objects.h"
#include "gui_query.h"

namespace tavelin::test {

// A new instance of a named object (printer, queue, server) of a server.
inline ObjectInstance* namedInstance(const std::string& server, const std::string& name, ObjectKind kind) {
  return API__CreateObjectInstance(testStatus(), kind, simpleName(server), nameIdentification(name), 0);
}

inline ObjectInstance* jobInstance(const std::string& server, int jobId) {
  return API__CreateObjectInstance(testStatus(), KIND_JOB, simpleName(server), jobIdentification(jobId), 0);
}

// Frees an instance when it goes out of scope.
struct InstanceDeleter {
  void operator()(ObjectInstance* object) const { API__FreeObjectInstance(testStatus(), object); }
};
using OwnedInstance = std::unique_ptr<ObjectInstance, InstanceDeleter>;

// Destroys a Query when it goes out of scope.
struct QueryDeleter {
  void operator()(Query* query) const { DestroyQuery(&query); }
};
using OwnedQuery = std::unique_ptr<Query, QueryDeleter>;

// "server:identification" of an instance.
inline std::string instanceText(const ObjectInstance* object) {
  if (!object) return "<none>";
  return valueText(object->server) + ":" + valueText(object->identification);
}

// Every instance text of a Query's walk, up to its end (21).
inline std::vector<std::string> walkAll(Query* query, ObjectKind kind) {
  std::vector<std::string> texts;
  ObjectInstance* object = nullptr;
  while (GetObjInstance(query, &object, kind) == QUERY_SUCCESS) {
    texts.push_back(instanceText(object));
    API__FreeObjectInstance(testStatus(), object);
    object = nullptr;
  }
  return texts;
}

// The identifier value of an attribute of a request's current object; -1
// when it cannot be read.
inline int identifierOf(RequestHandle request, AttributeIdentifier attribute) {
  if (CC_FindAttributeType(request, GROUP_OBJECT, CLASS_ANY, attribute) != PS_OK) return -1;
  AttrValue* value = nullptr;
  if (CC_GetValueIncr(request, &value) != PS_OK) return -1;
  AttributeIdentifier identifier = -1;
  CC_AVGetIdentifier(testStatus(), value, &identifier);
  CC_AVDel(testStatus(), value);
  return identifier;
}

}  // namespace tavelin::test
