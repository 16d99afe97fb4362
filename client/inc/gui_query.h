// Queries of the client GUI library: one list request per server with a
// walk cursor over their result objects and an optional sorted result list,
// and the one-object query of a settings window (ObjectPointer).
//
// The records are plain and their fields are read by the value readers
// (gui_values.h).  GetDPAHandle and LookupServerName are defined in
// client/gui/query_lookup.cc; the other operations belong to the query code.
#pragma once

#include "gui_objects.h"
#include "printsvc_types.h"

// One request of a query.
struct QueryRequestNode {
  RequestHandle request;
  QueryRequestNode* next;
  int submitted;  // 1 once the request was submitted
};

// Order of a list (1 name, 2 owner, 3 order, 4 status, 5 location, 6 type).
using SortKey = int;

struct SortedResultEntry {
  ObjectInstance* instance;  // the entry's own copy
  AttrValue** values;        // the AVList of the sort attribute's values
  int count;
  SortedResultEntry* next;
};

struct SortedResultList {
  SortedResultEntry* head;
  SortedResultEntry* tail;
  SortedResultEntry* cursor;
  SortKey key;
};

struct Query {
  QueryRequestNode* head;
  QueryRequestNode* tail;
  QueryRequestNode* cursor;  // the walk cursor; the head when nothing was walked
  SortedResultList* sorted;  // NULL until sorted
};

// A one-object query and the refreshed instance it returned (NULL until the
// query succeeds).
struct ObjectPointer {
  Query* query;
  ObjectInstance* instance;
};

// The request of the query that holds the object, positioned on it; NULL
// when none does.  Without an object: the request at the walk cursor.  NULL
// for a NULL query.
RequestHandle GetDPAHandle(Query* query, const ObjectInstance* object);
// The server that holds the object the identification names, looked up in
// the name service under the class's name-service class: a new SimpleName
// (code set 5), or NULL.
AttrValue* LookupServerName(const AttrValue* identification, ObjectClass objectClass);

// Query operations that the value readers use (GUI_IsEnabled); GuiResultCode
// 1 success, 2 failure, 11 out of memory, 12 NULL query, 24 a submit failed.
int CreateQuery(Query** query);
int DestroyQuery(Query** query);
int AddServerToQuery(Query* query, const ObjectInstance* object);
int AddAttributeToQuery(Query* query, ObjectClass objectClass, AttributeIdentifier attribute);
int AddObjectInstanceToQuery(Query* query, const ObjectInstance* object);
int SubmitQuery(Query* query);
