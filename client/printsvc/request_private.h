// The request model inside the library: what a request holds between its
// open and its close, as the CC_/DPA calls fill it and the transport
// (transport_private.h) reads it and writes the results back.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "printreq.h"
#include "spoolbase.h"
#include "status_list_private.h"
#include "value_private.h"

// One attribute: class, identifier, the syntax of its values (recorded even
// without value), the modify operation and its values in order.  Attributes
// named by OID or name (DPA calls) are held by their registry identifier.
struct RequestAttribute {
  ObjectClass objectClass = CLASS_REQUEST;
  AttributeIdentifier identifier = 0;
  ValueSyntax syntax = SYNTAX_NONE;
  ModifyOperation operation = MODIFY_REPLACE;
  std::vector<ValuePtr> values;
};
RequestAttribute attributeClone(const RequestAttribute& attribute);

// Attributes in the order they were set.
struct AttributeList {
  std::vector<RequestAttribute> attributes;
  // Index of the first attribute of that class (CLASS_ANY: any) and
  // identifier, or -1.
  int find(ObjectClass objectClass, AttributeIdentifier identifier) const;
  const RequestAttribute* get(ObjectClass objectClass, AttributeIdentifier identifier) const;
};

// A filter node: its combination, its comparisons and its child nodes.
// The request owns the whole tree.
struct FilterItem {
  int relation = RELATION_EQUAL;
  AttributeIdentifier identifier = 0;
  ValuePtr value;  // NULL for RELATION_PRESENT
};
struct FilterNode {
  int combine = FILTER_AND;
  FilterNode* parent = nullptr;
  std::vector<FilterItem> items;
  std::vector<std::unique_ptr<FilterNode>> children;
  bool isEmpty() const { return items.empty() && children.empty(); }
};
std::unique_ptr<FilterNode> filterClone(const FilterNode& node, FilterNode* parent);

// One document of a print request, numbered from 1.  Its content comes
// either from a file (contentFile, named by CC_SetObjectInstance /
// DPASetObjectInstance while it is current) or from bytes pushed in blocks.
struct RequestDocument {
  int number = 0;
  int kind = 3;
  AttributeList attributes;  // classes 15 and 18 set while it was current
  std::string contentFile;   // empty when the content is pushed
  std::string content;       // the bytes pushed so far
  bool contentEnded = false; // the last block was pushed
};

// A result object of a submit: its class, server and identification (as
// values), its instance text ("alpha:p1", "alpha:12"), its attributes.
// Documents of a job follow the job as further objects of class 15.
struct ResultObject {
  ObjectClass objectClass = CLASS_REQUEST;
  ValuePtr server;
  ValuePtr identification;  // ObjIdentification
  std::string instanceText;
  AttributeList attributes;
};

// A warning or an error: the format has at most two "%s" for the two
// arguments; object is the value of the object concerned (its
// identification), NULL when the condition concerns the request.
struct Condition {
  int severity = CONDITION_ERROR;
  int code = PS_FAILED;
  std::string format;
  std::string detail;
  ValuePtr object;
  ValuePtr argument1;
  ValuePtr argument2;
};

// What the transport keeps per request between submits (the position of a
// paged list, a kept connection, ...).  The transport derives from it.
struct TransportState {
  virtual ~TransportState() = default;
};

// Where the value reader and the attribute walk stand: which attribute list
// (the request's own, a document's, a result object's), which attribute of
// it, and the next value to read.  Kept as indexes, so that a list that grows
// never leaves the reader pointing at freed memory.
enum class CursorScope { None, Request, Document, Result };
struct ValueCursor {
  CursorScope scope = CursorScope::None;
  int scopeIndex = -1;      // the document's or result object's index
  int attributeIndex = -1;
  size_t nextValue = 0;
  int walkGroup = -1;       // group of the attribute walk in progress, -1 none
};

// One object a request acts on.  Most requests have one; interrupt and
// promote may name several, and resubmit names the destination first and
// then the objects moved.
struct RequestTarget {
  ValuePtr server;          // the request's server when the object was named (may be NULL)
  ValuePtr identification;  // ObjIdentification, NULL when named by an operand text
  std::string operand;      // the operand text of DPASetObjectInstance, empty otherwise
};

struct PrintRequest {
  RequestType type = REQUEST_LIST;
  StatusList status = nullptr;  // the request's own status list
  ValuePtr server;              // SimpleName of the server, NULL until addressed
  ValuePtr target;              // ObjIdentification of the latest target, NULL for none
  std::string operand;          // DPASetObjectInstance's text of the latest target
  std::vector<RequestTarget> targets;  // every target in the order named
  ObjectClass resultClass = CLASS_REQUEST;

  // The request's own values (group 0).  The count limit is attribute 1049
  // (class 0, a DeltaTime or Cardinal); the requested attributes are 1001
  // (class 0, Identifier values of attributes, classes or the presets
  // brief/verbose/none/all).
  AttributeList attributes;
  int lastSetIndex = -1;            // in lastSetList: the attribute just set
  AttributeList* lastSetList = nullptr;
  int lastDpaForm = DPA_FORM_TEXT;  // form of the last DPASetAttributeType

  std::unique_ptr<FilterNode> filter;  // NULL: no top filter

  std::vector<RequestDocument> documents;  // print requests
  int currentDocument = -1;                // index into documents, -1 none

  // Filled by the transport at each submit.  A job's documents follow their
  // job as objects of class 15: the CC_ walk visits them, the DPA walk only
  // when include-documents (1050) is 1, and DPAFindDocument counts them.
  // A print request's answer is the new job followed by its documents.
  std::vector<ResultObject> results;
  int currentResult = -1;      // the object the walk stands on, -1 before the first
  bool walkStarted = false;    // DPAGetObjectInstance: a walk is under way
  int submitCount = 0;         // submits made so far
  bool listFinished = false;   // a list answered PS_NOTHING_LEFT
  std::unique_ptr<TransportState> transportState;

  ValueCursor cursor;
  std::deque<Condition> conditions;

  ~PrintRequest();
};

// ---- helpers that the request calls and the transport share -------------------
// A new request of the same type with what a template carries over (server,
// target, result class, attributes, filters), for the transport to submit
// on the request's behalf.
std::unique_ptr<PrintRequest> requestCopy(const PrintRequest& from);
// Records a condition; the format may hold up to two "%s" for the arguments.
void requestAddCondition(PrintRequest& request, int severity, int code, std::string format,
                         std::string detail = {}, ValuePtr object = nullptr, ValuePtr argument1 = nullptr,
                         ValuePtr argument2 = nullptr);
// Records an error with a plain text (no "%s"); returns `code` for chaining.
int requestFail(PrintRequest& request, int code, const std::string& message, const std::string& detail = {});
// The attribute of the request's own values, or NULL.
const RequestAttribute* requestAttribute(const PrintRequest& request, ObjectClass objectClass,
                                         AttributeIdentifier identifier);
// The values that apply to a document: its own, and the request's document
// settings (classes 15 and 18) that it does not override.
std::vector<const RequestAttribute*> requestDocumentSettings(const PrintRequest& request,
                                                             const RequestDocument& document);
// The count limit of a list (attribute 1049), 0 when none is set.
long requestCountLimit(const PrintRequest& request);
// The requested attributes (1001), in order; empty when none.
std::vector<AttributeIdentifier> requestRequestedAttributes(const PrintRequest& request);
// True when the object passes the request's filter (no or empty filter:
// always).  For the transport's filtering of answers.
bool requestFilterMatches(const PrintRequest& request, const ResultObject& object);
// Drops the results and conditions of the last submit (before a new one).
void requestClearResults(PrintRequest& request);
// Empties results; a large answer's objects are freed beside the caller.
void requestReleaseResults(std::vector<ResultObject>& results);
// Adds a target (the latest becomes request.target / request.operand);
// requests other than resubmit, interrupt and promote keep only the latest.
int requestAddTarget(PrintRequest& request, ValuePtr identification, const std::string& operand);
// Names the file of the open document's content.  PS_BAD_STATE without an
// open document or when bytes were pushed into it.
int requestNameDocumentFile(PrintRequest& request, const std::string& name);
// The attribute calls shared by the CC_ and DPA layers (request_attributes.cc);
// each records a condition when it fails.  `value` is adopted.
// A modify or set request carries each setting as given; before it is
// sent, a replace drops the earlier settings of the same attribute (9,000
// repeated "-x job-copies=" items send one attribute, the last).
void requestCollapseReplaced(PrintRequest& request);
int requestSetAttribute(PrintRequest& request, ObjectClass objectClass, AttributeIdentifier identifier, ValuePtr value,
                        ValueSyntax syntax);
int requestAppendValue(PrintRequest& request, ValuePtr value);
int requestFindAttribute(PrintRequest& request, int group, ObjectClass objectClass, AttributeIdentifier identifier);
// The next value of the attribute found or walked (owned by the request).
int requestNextValue(PrintRequest& request, const AttrValue** value);
// The attribute found or walked, or NULL.
const RequestAttribute* requestCursorAttribute(PrintRequest& request);
// Filter building shared by the CC_ and DPA layers (request_filters.cc).
int requestOpenFilter(PrintRequest& request, FilterHandle parent, int combine, FilterHandle* filter);
int requestAddFilterItem(PrintRequest& request, FilterHandle filter, int relation, AttributeIdentifier identifier,
                         ValuePtr value);
// Documents and the result walk shared by both layers (request_documents.cc,
// request_results.cc).
int requestOpenDocument(PrintRequest& request, int kind);
int requestPushDocument(PrintRequest& request, const void* bytes, size_t count, int end);
int requestSubmit(PrintRequest& request);
// Moves the walk to the next result object (skipping documents when
// skipDocuments); PS_OK, or PS_END after the last (the next walk restarts).
int requestNextResult(PrintRequest& request, bool skipDocuments);
// The result object that group 2 reads: the current one, else the first;
// NULL when there is none.
ResultObject* requestCurrentResult(PrintRequest& request);
// The open document, or NULL.
RequestDocument* requestCurrentDocument(PrintRequest& request);
