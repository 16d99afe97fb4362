// Requests of the print service (libprintreq): the CC_ calls that the GUI
// programs use, naming attributes by identifier and passing values, and the
// DPA calls that spoolcmd uses, naming attributes by dotted OID or name and
// passing texts.  Both kinds of call work on the same requests.
//
// A request's life: open (a template's settings carry over), address and
// target it, set attributes, filters and documents, submit, walk the result
// objects and read their values, read its conditions, close.
//
// Ownership: every value handed to a request (a target, an attribute value,
// a filter item) belongs to the request from the call on, also when the call
// fails.  Values and blocks that a call hands out are the caller's: values
// are deleted with CC_AVDel, blocks released with free / CC_AVFree /
// API__Free.  Filter handles belong to the request.
//
// Results: PS_OK (0) success, negative failure (PS_* in printsvc_types.h);
// a failure also leaves a condition on the request saying what went wrong.
#pragma once

#include "printsvc_types.h"
#include "printvalue.h"

// ---- open and close -----------------------------------------------------------
// Opens a request of `type` in *request.  With a template, its server, target,
// result class, attributes (with their operations) and filters are copied;
// its documents, results and conditions are not.
int CC_OpenRequest(RequestHandle* request, RequestType type, RequestHandle templateRequest);
// Closes the request and everything it holds; sets *request to NULL.
// Accepts a NULL handle.
int CC_CloseRequest(RequestHandle* request);

// ---- target -----------------------------------------------------------------
// Addresses the request to `server` (a SimpleName of a name-space server; NULL
// keeps the current one) and targets `identification` (an ObjIdentification,
// or its inner value; NULL keeps the current target).  In a print request
// with an open document, an identification that is (or wraps) a
// DistNameString names the file holding the current document's content.
// Adopts both values.
int CC_SetObjectInstance(RequestHandle request, AttrValue* server, AttrValue* identification);
// A new copy of the request's server in *server; PS_ABSENT when it has none.
int CC_GetRequestServerValue(RequestHandle request, AttrValue** server);
// A new copy of the request's target in *identification; PS_ABSENT when none.
int CC_GetRequestTarget(RequestHandle request, AttrValue** identification);
// The request's type, own status list (values made for the request may be
// made under it; it lives as long as the request) and the class of its
// result objects (set by the caller before submitting; CLASS_REQUEST until).
RequestType CC_GetRequestType(RequestHandle request);
StatusList CC_GetRequestStatusList(RequestHandle request);
int CC_SetResultClass(RequestHandle request, ObjectClass resultClass);
int CC_GetResultClass(RequestHandle request, ObjectClass* resultClass);

// ---- attributes ---------------------------------------------------------------
// Sets attribute `identifier` of class `objectClass` with `value` (adopted).
// Without a value (NULL), *syntax (when given) is recorded as the attribute's
// syntax: "no value" (a replace with nothing, or the server's default).
// The operation is MODIFY_REPLACE until CC_SetAttributeModifyOp changes it.
// In modify (8) and set (15) requests every call adds an entry (a request
// may add one value and remove another of the same attribute); in every
// other request it replaces an entry of the same class and identifier.
// Attributes of classes 15 and 18 set while a document is open belong to
// that document; before the first document they apply to every document.
int CC_SetAttributeType(RequestHandle request, ObjectClass objectClass, AttributeIdentifier identifier,
                        AttrValue* value, const ValueSyntax* syntax);
// The operation of the attribute just set.  PS_BAD_STATE when none was set.
int CC_SetAttributeModifyOp(RequestHandle request, ModifyOperation operation);
// Appends `value` (adopted) to the attribute just set.  PS_BAD_STATE when none.
int CC_AppendValue(RequestHandle request, AttrValue* value);
// Looks attribute `identifier` of class `objectClass` (CLASS_ANY: any) up in
// `group` (GROUP_REQUEST: the open document's values, then the request's;
// GROUP_OBJECT: the current result object, else the first) and positions
// the value reader on its first value.  PS_OK found, PS_ABSENT absent.
// While a document is open, classes 15 and 18 are looked up in that
// document only: deleting what was found never removes the job-wide
// setting that later documents use.  An attribute found in group 0 becomes
// the one that CC_AppendValue / DPAAppendValue append to.
int CC_FindAttributeType(RequestHandle request, int group, ObjectClass objectClass, AttributeIdentifier identifier);
// The attribute walk: positions on the first (next) attribute of `group`
// (1 or 0 the request's own, 3 or 2 the current result object), gives its
// identifier (and class), and positions the value reader on it.  PS_END when
// there is none (further).
int CC_GetFirstAttributeType(RequestHandle request, int group, AttributeIdentifier* identifier,
                             ObjectClass* objectClass = nullptr);
int CC_GetNextAttributeType(RequestHandle request, int group, AttributeIdentifier* identifier,
                            ObjectClass* objectClass = nullptr);
// The next value of the attribute found, as a new value in *value (the
// caller deletes it).  PS_END when no value is left (an attribute without
// value has none), PS_BAD_STATE when nothing was found.
int CC_GetValueIncr(RequestHandle request, AttrValue** value);
// The syntax of the attribute found (its recorded syntax when it has no value).
int CC_GetAttributeSyntax(RequestHandle request, ValueSyntax* syntax);
// Removes the attribute that the last CC_FindAttributeType (group 0) found
// from the request's own values.  PS_BAD_STATE when none was found.
int CC_DeleteAttribute(RequestHandle request);

// ---- filters (list and query requests) -----------------------------------------
// Opens a filter node that combines its items and children with
// FILTER_AND, FILTER_OR or FILTER_NOT, under `parent` or (NULL) as the top
// node.  Opening a top node again replaces the old tree.  An empty top node
// switches filtering off (every object matches).
int CC_OpenFilter(RequestHandle request, FilterHandle parent, int combine, FilterHandle* filter);
// Adds one comparison of attribute `identifier` with `value` (adopted; NULL
// for RELATION_PRESENT) to node `filter`.  Relations: RELATION_* codes.
int CC_SetFilterItem(RequestHandle request, FilterHandle filter, int relation, AttributeIdentifier identifier,
                     AttrValue* value);
// Non-zero when the request has no top filter node yet.
int CC_FilterIsEmpty(RequestHandle request);
// The request's top filter node in *filter (NULL when it has none), so
// that callers can add nodes under a tree a template carried over.
int CC_GetTopFilter(RequestHandle request, FilterHandle* filter);

// ---- documents (print requests) ------------------------------------------------
// Opens the next document (numbered from 1) and makes it current; `kind` is
// 3 (a document of content).  PS_BAD_STATE in a request that is not a print.
int CC_OpenDocument(RequestHandle request, int kind);
// Appends `count` bytes to the current document's content; `end` non-zero
// on the last block (which may hold 0 bytes).  A document whose content was
// named by a file takes no bytes (PS_BAD_STATE), nor does one that ended.
int CC_PushDocument(RequestHandle request, const void* bytes, size_t count, int end);

// ---- submit and results ------------------------------------------------------
// Sends the request.  PS_OK success; for a list request, submitting again
// after PS_OK yields the next part of the list (at most the count limit,
// attribute 1049 of class 0) and PS_NOTHING_LEFT (902) says nothing is left;
// PS_NOT_ALLOWED (-61) the user may not; other negative failures.  Each
// submit replaces the result objects and conditions of the previous one.
int CC_SubmitRequest(RequestHandle request);
// Starts fetching a list request's answers in the background, as its
// submits would fetch them, so that the lists of several servers arrive in
// the time of the slowest.  The submits that follow hand out the fetched
// answers in order, with the results, conditions and codes they would have
// had.  The request is fetched as it stands at this call: set its server,
// target, count limit, attributes and filters first.  Closing the request
// stops the fetch at once.  PS_BAD_STATE for a request that is no list or
// query, or that was submitted already.
int CC_PrefetchRequest(RequestHandle request);
// 1 when the next CC_SubmitRequest will not wait for a background fetch
// (its answer has arrived, the list is done, or nothing is fetched ahead),
// waiting at most `milliseconds` for that; 0 when the answer is still to
// come.  Lets a work procedure return to the event loop meanwhile.
int CC_AnswerReady(RequestHandle request, int milliseconds);
// A descriptor that is readable exactly while CC_AnswerReady(request, 0)
// would answer 1, for a request fetched ahead whose list is not done: an
// event loop can sleep on it (an Xt input source, poll) instead of asking
// again and again.  -1 when there is nothing to wait for (no fetch, or the
// list is done) or no descriptor could be made; CC_AnswerReady still
// answers then.  The request owns it: never read, write or close it, and
// stop watching it before the request is closed.
int CC_AnswerDescriptor(RequestHandle request);
// With identification NULL: positions on the next result object (PS_OK) and
// hands out a new copy of its identification in *found (when found is not
// NULL); after the last object PS_END, and the next call starts again at the
// first.  With an identification: positions on the object that compares
// equal (PS_OK) or fails with PS_NOT_FOUND.
int CC_GetObjectInstance(RequestHandle request, const AttrValue* identification, AttrValue** found);
// The class of the current result object (documents of a job arrive as
// further result objects of class 15).
int CC_GetObjectClass(RequestHandle request, ObjectClass* objectClass);

// ---- conditions ---------------------------------------------------------------
// The next warning or error: a format with two "%s" (release it with
// API__Deallocate), a detail text (a block), and new values (NULL when
// absent) of the object concerned and of the two arguments.  PS_END when no
// condition is left.  Any output may be NULL.
int CC_GetNextWarningOrError(RequestHandle request, char** format, char** detail, AttrValue** object,
                             AttrValue** argument1, AttrValue** argument2);
inline constexpr int CONDITION_WARNING = 1;
inline constexpr int CONDITION_ERROR = 2;

// ---- the DPA calls: attributes by OID or name, values as texts -----------------
// Attributes are named by dotted OID or registry name (attribute_registry.h).
// A text that does not parse fails with PS_BAD_TEXT and a condition naming the
// attribute and what was expected; nothing is set then.
int DPAOpenRequest(RequestHandle* request, RequestType type, RequestHandle templateRequest);
int DPACloseRequest(RequestHandle request);
// Sets `attribute` with operation `operation`.  `value` by form:
// DPA_FORM_VALUE_OID an enumerated value's OID or name; DPA_FORM_ATTRIBUTE_OID
// an attribute's or object class's OID or name; DPA_FORM_TEXT a text that the
// attribute's syntax parses.  NULL value: the attribute without value, to be
// followed by DPAAppendValue calls in the same form.  The class is the
// request's result class when the attribute has it, else its first class.
int DPASetAttributeType(RequestHandle request, const char* attribute, const char* value, int form,
                        ModifyOperation operation);
// Appends one value, in the form of the last DPASetAttributeType.
int DPAAppendValue(RequestHandle request, const char* value);
// CC_FindAttributeType by OID or name (any class).
int DPAFindAttributeType(RequestHandle request, int group, const char* attribute);
// The next value of the attribute found or walked, as text (a new block).
int DPAGetValueIncr(RequestHandle request, char** value);
// The attribute walk of CC_GetFirstAttributeType with the attribute's name
// text (a new block) in *name.
int DPAGetFirstAttributeType(RequestHandle request, int group, char** name);
int DPAGetNextAttributeType(RequestHandle request, int group, char** name);
// Removes the attribute found last (group 0), as CC_DeleteAttribute.
int DPADeleteAttribute(RequestHandle request);
// Filters as CC_OpenFilter / CC_SetFilterItem; the value is a text parsed by
// the attribute's syntax (NULL for RELATION_PRESENT).
int DPAOpenFilter(RequestHandle request, FilterHandle parent, int combine, FilterHandle* filter);
int DPASetFilterItem(RequestHandle request, FilterHandle filter, int relation, const char* attribute,
                     const char* value);
// Names the object an operand names: "server:object", or "object" (the
// name service decides at submit).  In a print request it names the file of
// the current document's content.
int DPASetObjectInstance(RequestHandle request, const char* operand);
int DPAOpenDocument(RequestHandle request, int kind);
int DPAPushDocument(RequestHandle request, const void* bytes, size_t count, int end);
// Positions on document n (from 1): of the result objects after a submit,
// else of the request's own documents.  PS_OK found, a positive value found
// and last, PS_NO_MORE_DOCUMENTS (-900) none.  n = 0 positions on the first
// result object that is not a document (the job).
int DPAFindDocument(RequestHandle request, int n);
int DPASubmitRequest(RequestHandle request);
// The walk over result objects of CC_GetObjectInstance, with the object's
// instance text ("server:name", "server:jobid") as a new block.  PS_OK an
// object; PS_NOTHING_FOUND (7) at the first call of a walk when there is no
// object at all; PS_END after the last; negative a failure.  `instance` is
// NULL, or an instance text to position on.
int DPAGetObjectInstance(RequestHandle request, const char* instance, char** instanceText);
// The next condition: *severity CONDITION_WARNING/ERROR, *code its result
// code, *detail and *message new blocks (the message is the format filled
// with the object and arguments: "object: text").  PS_END when none is left.
int DPAGetNextWarningOrError(RequestHandle request, int* severity, int* code, char** detail, char** message);
