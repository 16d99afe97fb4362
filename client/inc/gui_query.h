// Queries of the client GUI library: one list request per server with a
// walk cursor over their result objects and an optional sorted result list,
// and the one-object query of a settings window (ObjectPointer).
//
// The records are plain and their fields are read by the value readers
// (gui_values.h).  GetDPAHandle and LookupServerName are defined in
// client/gui/query_lookup.cc; the other operations belong to the query code
// (query*.cc, name_service_cursor.cc, class_query.cc, object_query.cc).
#pragma once

#include "gui_objects.h"
#include "printreq.h"
#include "printsvc_types.h"
#include "spoolbase.h"

struct FilterSettings;  // gui_filters.h

// Results of the query operations (GuiResultCode).
inline constexpr int QUERY_SUCCESS = 1;
inline constexpr int QUERY_FAILURE = 2;
inline constexpr int QUERY_NO_MEMORY = 11;
inline constexpr int QUERY_NULL = 12;
inline constexpr int QUERY_END_OF_RESULTS = 21;
inline constexpr int QUERY_FETCH_ERROR = 22;
inline constexpr int QUERY_SUBMIT_FAILED = 24;
inline constexpr int QUERY_NOTHING_TO_SUBMIT = 25;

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

// ---- building and submitting ---------------------------------------------------
// A new Query with one open list request that has no server yet.
// 11 when out of memory (*query NULL); 2 when the request does not open
// (the Query then has no requests and counts as empty).
int CreateQuery(Query** query);
// Closes every request and frees the Query; *query becomes NULL.
// 12 for NULL; 2 when a request failed to close (the rest is still freed).
int DestroyQuery(Query** query);
// Also asks the server that holds `object`; a server already asked changes
// nothing.  A new request copies the last one's attributes and filters.
// 12, 2 (open or address failed) or 1.
int AddServerToQuery(Query* query, const ObjectInstance* object);
// Requests `attribute` on every request; the first one also records
// `objectClass` as the class of the result objects.  2 on failure.
int AddAttributeToQuery(Query* query, ObjectClass objectClass, AttributeIdentifier attribute);
// Targets copies of the object's server and identification on every
// request; NULL clears the target.  2 on failure.
int AddObjectInstanceToQuery(Query* query, const ObjectInstance* object);
// An "and" node under each request's top filter with one item comparing
// `attribute` with a copy of `value` by `relation`.  The caller keeps value.
// 1; 2 when the criterion could not be set on some request.
int AddFilterToQuery(Query* query, int relation, AttributeIdentifier attribute, const AttrValue* value);
// Submits every request once, marking each submitted.  24 when any failed.
int SubmitQuery(Query* query);
// The first request not marked submitted: 1; 25 when none is left.
int GetNextHandleToSubmit(Query* query, RequestHandle* request);
// Marks the node of `request` (1 submitted); 12 when no node holds it.
int SetHandleSubmitState(Query* query, RequestHandle request, int state);
// A calloc'd array of the requests in order (free it); NULL and 0 when empty.
int ListDPAHandles(Query* query, RequestHandle** requests, int* count);
// Prints the counts of Queries created and destroyed on standard output.
void QueryPrintDebug();
// The counts behind QueryPrintDebug.
int QueryCreateCount();
int QueryDestroyCount();

// ---- walking results -------------------------------------------------------------
// The next result object of the walk as a new instance of `kind`: 1;
// 21 at the end (the next walk starts again at the first object); 22 on a
// library error (the cursor stays on that request).
int GetObjInstance(Query* query, ObjectInstance** object, ObjectKind kind);
// The next result object of one request: 1; 22 when there is none or on error.
int GetObjInstanceFromDPA(RequestHandle request, ObjectInstance** object, ObjectKind kind);
// Brings every request's walk back to its start.
int ResetQuery(Query* query);

// ---- sorting -------------------------------------------------------------------------
// The attribute behind a sort key for a kind; the key itself for kinds 5-7.
AttributeIdentifier GetSortAttribute(SortKey key, ObjectKind kind);
// Builds the Query's sorted result list (kept when it is for the same key).
int SortQuery(Query* query, SortKey key, ObjectKind kind);
// A new copy of the instance at the sorted list's cursor: 1; 21 at the end
// (the cursor goes back to the head); 12 without a sorted list.
int GetSortObjInstance(Query* query, ObjectInstance** object);
int CreateList(SortedResultList** list, SortKey key);
// Adds the object with its values of `attribute` read from the request at
// the Query's walk cursor; left out (2) when they cannot be read.
int AddToList(SortedResultList* list, const ObjectInstance* object, Query* query, AttributeIdentifier attribute,
              ObjectClass objectClass);
// 1 removed, 2 not found.
int DeleteFromList(SortedResultList* list, const ObjectInstance* object);
// Frees every entry and the list; *list becomes NULL.  2 when there is none.
int FreeList(SortedResultList** list);

// ---- name service -------------------------------------------------------------------
// The name-service objects of one class, handed out one by one.  (The name
// NSCursor is the print service's listing handle, spoolbase.h.)
struct GuiNSCursor {
  NSObject** objects;  // NULL-terminated
  int next;            // the next record to hand out
};
// A new cursor over every object of the class, in listing order (empty when
// the listing does not start).
GuiNSCursor* CreateNSHandle(int nsClass);
// Sorts the cursor's records by name; equal names keep their order.
void NSListSort(GuiNSCursor* cursor);
// The next object of the class (sorted by name; the cursor is made on the
// first call with *cursor NULL) as a new instance: 1; 21 after the last,
// when the cursor is freed and *cursor set to NULL.
int GetNSObject(GuiNSCursor** cursor, int nsClass, ObjectInstance** object);
// 1 when the name service knows an object of that name and the kind's class.
int CheckClassInNamespace(const char* name, ObjectKind kind);

// ---- class and one-object queries ------------------------------------------------------
// A Query for every object of the class, not submitted: servers from the
// name service or the parent, per-parent filters, the FilterSettings, the
// attributes (or the class's default list).  1; *query NULL when no server.
// 2 and *query NULL when a filter criterion could not be set (a parent
// without a name, a filter value that cannot be made).
int GUI_classQuerySetup(StatusList status, ObjectClass objectClass, const ObjectInstance* parent,
                        const int* realization, const AttributeIdentifier* attributes, int attributeCount,
                        const FilterSettings* settings, Query** query);
// GUI_classQuerySetup, then SubmitQuery when a Query was made.
int GUI_classQuery(StatusList status, ObjectClass objectClass, const ObjectInstance* parent, const int* realization,
                   const AttributeIdentifier* attributes, int attributeCount, const FilterSettings* settings,
                   Query** query);
// A submitted one-object query.  *pointer is handed back also on failure;
// the result is the first status other than 1, else 1.
int GUI_objQuery(const ObjectInstance* object, const AttributeIdentifier* attributes, ObjectPointer** pointer,
                 int attributeCount);
// Destroys the query, frees the instance and the record; NULL does nothing.
int GUI_FreeObjectPointer(StatusList status, ObjectPointer* pointer);
// Looks the object up and queries it; *pointer NULL and 1 when it does not
// exist (no server, or the query ends with 21 or 24).
int checkObjExists(StatusList status, const AttrValue* identification, ObjectKind kind, ObjectPointer** pointer);

// The default requested attributes of a class (ServerAtts for classes
// without a list of their own).
struct AttributeList {
  const AttributeIdentifier* attributes;
  int count;
};
AttributeList GUI_DefaultAttributes(ObjectClass objectClass);
