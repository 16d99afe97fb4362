// Object instances of the client GUI library: the record that names a print
// object (server, identification, class, privilege bits, kind), its
// positional list OIList, and the maps between kinds, object classes and
// name-service classes.
#pragma once

#include "printsvc_types.h"

struct Query;  // gui_query.h

// The GUI's own classification of an object.
using ObjectKind = int;
inline constexpr ObjectKind KIND_SERVER = 0;
inline constexpr ObjectKind KIND_QUEUE = 1;
inline constexpr ObjectKind KIND_LOGICAL_PRINTER = 2;
inline constexpr ObjectKind KIND_PHYSICAL_PRINTER = 3;
inline constexpr ObjectKind KIND_JOB = 4;
inline constexpr ObjectKind KIND_DOCUMENT = 5;
inline constexpr ObjectKind KIND_INITIAL_JOB = 6;
inline constexpr ObjectKind KIND_INITIAL_DOCUMENT = 7;
inline constexpr ObjectKind KIND_SUPERVISOR = 8;

// Name-service classes (the NS_CLASS_* codes of printsvc_types.h).
using NameServiceClass = int;

// Bits of the current user's privilege on an object (derived from 127).
using PrivilegeBits = int;

// Names one print object.  The instance owns both values: freeing it
// deletes them.  Two instances name the same object when their server and
// identification are equal; class, privilege and kind do not count.
struct ObjectInstance {
  AttrValue* server;          // SimpleName (27) of the server; NULL when absent
  AttrValue* identification;  // ObjIdentification (64); NULL when absent
  ObjectClass objectClass;
  PrivilegeBits privilege;    // 0 until read
  ObjectKind kind;
};

// A new instance that takes over both values (no copy); the class follows
// from the kind (a kind outside 0-8 gives class 1).  NULL when memory runs
// out (the values are then deleted).
ObjectInstance* API__CreateObjectInstance(StatusList status, ObjectKind kind, AttrValue* server,
                                          AttrValue* identification, PrivilegeBits privilege);
// A deep copy in *copy (values copied with CC_AVCopy; an absent one stays
// absent).  A NULL instance gives a NULL copy.  0, or the failing status
// (*copy NULL then).
int API__CopyObjectInstance(StatusList status, ObjectInstance** copy, const ObjectInstance* instance);
// Deletes both values and frees the record; NULL does nothing.
void API__FreeObjectInstance(StatusList status, ObjectInstance* instance);
// 0 when a and b name the same object, 1 otherwise.  Both NULL: same; one
// NULL: different; then the servers, then the identifications: present in
// one and absent in the other is different, both present are equal when
// CC_AVCompare gives order 0, both absent are equal.
int API__CompareObjectInstance(StatusList status, const ObjectInstance* a, const ObjectInstance* b);

// A new kind-0 instance for the server that holds the object (its
// identification made from the server's name), with the object's privilege
// bits.  NULL when the instance or its server is NULL or a value fails.
ObjectInstance* GUI_GetServerObject(StatusList status, const ObjectInstance* instance);

// An instance of `kind` for an object-reference value (a DistNameString is
// first reduced to a simple name of its first part): privilege 0, the server
// from the name service for printers (class 2), else, and when the name
// service does not know the printer, a copy of `fallbackServer`.  The
// reference stays the caller's.  Returns the status of the last library call
// (0 success); *instance NULL on failure.
int CreateOIFromType(StatusList status, const AttrValue* fallbackServer, const AttrValue* reference,
                     ObjectKind kind, ObjectInstance** instance);

// Every value of an object-reference attribute of `object` (read from the
// query's request that holds it, class 0) as new instances of `kind`, with
// the object's server as the fallback: a malloc'd array in value order (free
// each with API__FreeObjectInstance, then the array with free) and its
// count.  Without values: NULL, 0 and the status of the read.
int GUI_GetAttributeAsObjectInstance(StatusList status, Query* query, const ObjectInstance* object,
                                     AttributeIdentifier attribute, ObjectKind kind, ObjectInstance*** instances,
                                     int* count);

// ---- maps --------------------------------------------------------------------
ObjectClass GUI_objTypeToOIDClass(ObjectKind kind);          // the sorted result list's map
ObjectKind NSClassToGUIClass(NameServiceClass nsClass);
NameServiceClass DPAClassToNSClass(ObjectClass objectClass);
ObjectClass GUIClassToDPAClass(ObjectKind kind);
NameServiceClass GUIClassToNSClass(ObjectKind kind);

// ---- OIList: instance copies at 1-based positions ------------------------------
struct OIListNode {
  ObjectInstance* instance;  // the list's own copy
  OIListNode* next;
};
struct OIList {
  OIListNode* head;
  OIListNode* tail;
};

// An empty list; NULL when memory runs out.
OIList* OIListCreate();
// Appends a copy of the instance.
void OIListAddItem(StatusList status, OIList* list, const ObjectInstance* instance);
// The instance at `position` (not a copy); NULL for a NULL list or a
// position outside 1 to the length.
ObjectInstance* OIListGetPos(const OIList* list, int position);
// Frees the instance at `position` and stores a copy of `instance` there; a
// position outside the list changes nothing.
void OIListSetPos(StatusList status, OIList* list, int position, const ObjectInstance* instance);
// The 1-based position of the first instance naming the same object, -1
// when there is none or the list is NULL.
int OIListFindObject(StatusList status, const OIList* list, const ObjectInstance* instance);
// Frees every copy, every node and the header; NULL does nothing.
void OIListDestroy(StatusList status, OIList* list);
