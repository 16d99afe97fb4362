// Shared types, codes and handles of the print service client libraries
// (printreq and spoolbase): what every caller of printreq.h, printvalue.h and
// spoolbase.h passes around.  Headers of this family only ever grow: nothing
// here is renamed or removed.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Numbers with a meaning of their own.  Callers pass plain numbers (the
// codes are part of the interface), so these are int aliases with named
// constants rather than enums.

// An attribute, an enumerated value or an object class in one numbering
// (133 job name, 248 current job state, 1001 requested attributes, ...).
using AttributeIdentifier = int;

// The syntax of a value (CC_AVType).
using ValueSyntax = int;
inline constexpr ValueSyntax SYNTAX_BOOLEAN = 0;
inline constexpr ValueSyntax SYNTAX_CARDINAL = 1;
inline constexpr ValueSyntax SYNTAX_CARDINAL_RANGE = 2;
inline constexpr ValueSyntax SYNTAX_DELTA_TIME = 4;  // seconds
inline constexpr ValueSyntax SYNTAX_DESCRIPTOR = 5;
inline constexpr ValueSyntax SYNTAX_DIST_NAME_STRING = 6;
inline constexpr ValueSyntax SYNTAX_EVENT_HANDLING_PROFILE = 8;
inline constexpr ValueSyntax SYNTAX_IDENTIFIER = 10;
inline constexpr ValueSyntax SYNTAX_INTEGER = 12;
inline constexpr ValueSyntax SYNTAX_JOB_IDENTIFIER = 14;
inline constexpr ValueSyntax SYNTAX_MAXIMUM_INTEGER = 15;
inline constexpr ValueSyntax SYNTAX_MESSAGE = 16;
inline constexpr ValueSyntax SYNTAX_NAME_OR_OID = 18;
inline constexpr ValueSyntax SYNTAX_NUMBERS_UP_SUPPORTED = 19;
inline constexpr ValueSyntax SYNTAX_POSITIVE_INTEGER = 22;
inline constexpr ValueSyntax SYNTAX_REAL = 23;
inline constexpr ValueSyntax SYNTAX_SIDES = 26;
inline constexpr ValueSyntax SYNTAX_SIMPLE_NAME = 27;
inline constexpr ValueSyntax SYNTAX_TEXT = 28;
inline constexpr ValueSyntax SYNTAX_CARDINAL_OR_NAME_OR_OID = 34;
inline constexpr ValueSyntax SYNTAX_DIST_NAME_STRING_SEQ = 42;
inline constexpr ValueSyntax SYNTAX_DOC_FORMAT = 43;
inline constexpr ValueSyntax SYNTAX_FINISHING = 46;
inline constexpr ValueSyntax SYNTAX_GENERALIZED_TIME = 48;
inline constexpr ValueSyntax SYNTAX_INPUT_TRAY_MEDIUM = 49;
inline constexpr ValueSyntax SYNTAX_NAME_OR_OID_SEQ = 60;
inline constexpr ValueSyntax SYNTAX_OBJ_IDENTIFICATION = 64;
inline constexpr ValueSyntax SYNTAX_MEDIA_SELECT = 67;
inline constexpr ValueSyntax SYNTAX_PRIORITY = 75;
inline constexpr ValueSyntax SYNTAX_RESULTS_PROFILE = 81;
inline constexpr ValueSyntax SYNTAX_DOCUMENT_ID = 60000;
// Syntaxes that callers use without a number of their own; the numbers are
// this library's.
inline constexpr ValueSyntax SYNTAX_REALIZATION = 60001;      // 0 logical, 1 physical
inline constexpr ValueSyntax SYNTAX_REAL_RANGE = 60002;       // low and high reals
inline constexpr ValueSyntax SYNTAX_DELIVERY_ADDRESS = 60003; // kind, flag and text
// An attribute's value names another attribute or an object class (the
// requested attributes 1001, the class to list); its text is that name.
inline constexpr ValueSyntax SYNTAX_ATTRIBUTE_REFERENCE = 60004;
inline constexpr ValueSyntax SYNTAX_NONE = -1;  // "no syntax" / unknown

// The kind of a request.
using RequestType = int;
inline constexpr RequestType REQUEST_CANCEL = 0;
inline constexpr RequestType REQUEST_CLEAN = 1;
inline constexpr RequestType REQUEST_CREATE = 2;
inline constexpr RequestType REQUEST_DELETE = 3;
inline constexpr RequestType REQUEST_DISABLE = 4;
inline constexpr RequestType REQUEST_ENABLE = 5;
inline constexpr RequestType REQUEST_INTERRUPT = 6;
inline constexpr RequestType REQUEST_LIST = 7;
inline constexpr RequestType REQUEST_MODIFY = 8;  // jobs and documents
inline constexpr RequestType REQUEST_PAUSE = 9;
inline constexpr RequestType REQUEST_QUERY = 10;
inline constexpr RequestType REQUEST_PRINT = 11;
inline constexpr RequestType REQUEST_PROMOTE = 12;
inline constexpr RequestType REQUEST_RESUBMIT = 13;
inline constexpr RequestType REQUEST_RESUME = 14;
inline constexpr RequestType REQUEST_SET = 15;  // objects other than jobs and documents
inline constexpr RequestType REQUEST_SHUTDOWN = 16;
inline constexpr RequestType REQUEST_TYPE_COUNT = 17;

// The class of an object, and of an attribute of a request.  The type is
// PrintObjectClass and ObjectClass names it: Xt declares an ObjectClass of
// its own, which xt_headers.h reads under another name so that the two
// kinds of header can be included in any order.  (Xt's headers included
// directly after this one would clash: include them through xt_headers.h or
// a header of the suite.)
using PrintObjectClass = int;
#define ObjectClass PrintObjectClass
inline constexpr ObjectClass CLASS_REQUEST = 0;  // the request's own settings
inline constexpr ObjectClass CLASS_JOB = 1;
inline constexpr ObjectClass CLASS_PRINTER = 2;
inline constexpr ObjectClass CLASS_SERVER = 3;
inline constexpr ObjectClass CLASS_DOCUMENT = 15;
inline constexpr ObjectClass CLASS_INITIAL_JOB = 17;
inline constexpr ObjectClass CLASS_INITIAL_DOCUMENT = 18;
inline constexpr ObjectClass CLASS_LOAD_SETTING = 21;  // the list loads' time-out (103)
inline constexpr ObjectClass CLASS_QUEUE = 51;
inline constexpr ObjectClass CLASS_ANY = -1;  // find/registry lookups: any class

// What a modify (8) or set (15) request does with an attribute.
using ModifyOperation = int;
inline constexpr ModifyOperation MODIFY_REPLACE = 0;
inline constexpr ModifyOperation MODIFY_ADD = 1;
inline constexpr ModifyOperation MODIFY_REMOVE = 2;
inline constexpr ModifyOperation MODIFY_DEFAULT = 3;

// Which attributes CC_FindAttributeType / DPAFindAttributeType and the
// attribute walks look at.
inline constexpr int GROUP_REQUEST = 0;       // the request's own values (or the open document's)
inline constexpr int GROUP_REQUEST_WALK = 1;  // the same, walked attribute by attribute
inline constexpr int GROUP_OBJECT = 2;        // the current result object
inline constexpr int GROUP_OBJECT_WALK = 3;   // the same, walked attribute by attribute

// Filter nodes: how a node combines its items and child nodes.
inline constexpr int FILTER_AND = 0;
inline constexpr int FILTER_OR = 1;
inline constexpr int FILTER_NOT = 2;  // true when its one child (or the and of its items) is false

// Filter relations (the codes callers pass).
inline constexpr int RELATION_LESS_EQUAL = 0;     // "<="
inline constexpr int RELATION_GREATER_EQUAL = 1;  // ">="
inline constexpr int RELATION_EQUAL = 2;          // "=="
inline constexpr int RELATION_PRESENT = 4;        // "*"   (no value)
inline constexpr int RELATION_PREFIX = 8;         // "=*"  the value begins with the text
inline constexpr int RELATION_CONTAINS = 16;      // "*=*" the value contains the text
inline constexpr int RELATION_SUFFIX = 32;        // "*="  the value ends with the text
inline constexpr int RELATION_APPROXIMATE = 128;  // "~="  equal ignoring case and blanks

// DPASetAttributeType: what the value text is.
inline constexpr int DPA_FORM_VALUE_OID = 2;      // an enumerated value's OID (or name)
inline constexpr int DPA_FORM_ATTRIBUTE_OID = 3;  // an attribute's or class's OID (or name)
inline constexpr int DPA_FORM_TEXT = 4;           // a text the attribute's syntax parses

// Name-service classes (NS_ calls).  0 asks for the printers that jobs go
// to, the logical printers, as the windows ask for them by class 0 (their
// records carry class 2); no class asks for servers and printers at once.
inline constexpr int NS_CLASS_PRINTERS = 0;
inline constexpr int NS_CLASS_PHYSICAL_PRINTER = 1;
inline constexpr int NS_CLASS_LOGICAL_PRINTER = 2;
inline constexpr int NS_CLASS_SPOOLER = 3;
inline constexpr int NS_CLASS_SUPERVISOR = 4;
inline constexpr int NS_CLASS_SERVER = 5;  // any server
inline constexpr int NS_CLASS_QUEUE = 6;

// Code sets of texts: texts made by the programs carry 5; texts read from a
// server may carry 1, 3 or 5 (all UTF-8 here).
inline constexpr int CODE_SET_DEFAULT = 5;

// ---------------------------------------------------------------------------
// Result codes.  0 success, negative failure; the positive ones and the few
// negative ones that callers test have names.  A failing call of a request
// also leaves a condition on the request (CC_GetNextWarningOrError) that says
// in words what went wrong.
inline constexpr int PS_OK = 0;
inline constexpr int PS_END = 1;  // no further item (value, condition, object, record)
inline constexpr int PS_NOTHING_FOUND = 7;      // DPAGetObjectInstance, first call: no object at all
inline constexpr int PS_FURTHER_ROW = 900;      // DPAGetObjectInstance: reserved, never produced here
inline constexpr int PS_NOTHING_LEFT = 902;     // CC_/DPASubmitRequest: a list has nothing further
inline constexpr int PS_NO_MORE_DOCUMENTS = -900;  // DPAFindDocument: no such document, no failure

inline constexpr int PS_FAILED = -1;            // failure; the condition says why
inline constexpr int PS_BAD_ARGUMENT = -2;      // a null handle or output, an argument out of range
inline constexpr int PS_NO_MEMORY = -3;
inline constexpr int PS_BAD_STATE = -4;         // e.g. CC_AppendValue with no attribute just set
inline constexpr int PS_ABSENT = -5;            // the attribute (or value) is absent
inline constexpr int PS_WRONG_SYNTAX = -6;      // a value of another syntax than the call reads
inline constexpr int PS_BAD_TEXT = -7;          // a text that the attribute's syntax does not parse
inline constexpr int PS_UNKNOWN_ATTRIBUTE = -8; // an OID or name that the registry does not know
inline constexpr int PS_NO_TRANSPORT = -9;      // the library was built without a transport
inline constexpr int PS_SERVER_ERROR = -10;     // the server refused; its text is in the condition
inline constexpr int PS_NOT_FOUND = -11;        // the object (or result object) does not exist
inline constexpr int PS_UNSUPPORTED = -12;      // the servers cannot do what the request asks
inline constexpr int PS_UNREACHABLE = -13;      // the server does not answer
inline constexpr int PS_NOT_ALLOWED = -61;      // the user may not do this

// ---------------------------------------------------------------------------
// Handles.  All are opaque; each is released by its own call.

// A status list (STF_CreateList / STF_DeleteList): values are made under one,
// and it keeps the last failure's message of the calls made with it.  Values
// outlive the list they were made under.
struct StatusListRecord;
using StatusList = StatusListRecord*;

// A value of some ValueSyntax (printvalue.h).  Deleted with CC_AVDel by
// whoever holds it; a value handed to a request belongs to the request.
struct AttrValue;

// A request (printreq.h), opened with CC_OpenRequest or DPAOpenRequest and
// closed with CC_CloseRequest / DPACloseRequest.
struct PrintRequest;
using RequestHandle = PrintRequest*;

// A filter node of a request; owned by the request, valid until it closes.
struct FilterNode;
using FilterHandle = FilterNode*;
