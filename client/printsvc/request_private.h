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
#include "value_private.h"

// One attribute: class, identifier, the syntax of its values (recorded even
// without value), the modify operation and its values in order.  `oid` is
// set when it was named by an OID or name that the registry knows.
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

// A filter node: its combination and its children in order, each either a
// comparison or a child node.  The request owns the whole tree.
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

// Where the value reader and the attribute walk stand.
struct ValueCursor {
  const AttributeList* list = nullptr;  // NULL: nothing found
  AttributeList* ownerList = nullptr;    // the list CC_DeleteAttribute may remove from
  int attributeIndex = -1;
  size_t nextValue = 0;
  int walkGroup = -1;  // group of the attribute walk in progress, -1 none
};

struct PrintRequest {
  RequestType type = REQUEST_LIST;
  StatusList status = nullptr;  // the request's own status list
  ValuePtr server;              // SimpleName of the server, NULL until addressed
  ValuePtr target;              // ObjIdentification of the target, NULL for none
  std::string operand;          // DPASetObjectInstance's text when not resolved yet
  ObjectClass resultClass = CLASS_REQUEST;

  // The request's own values (group 0).  The count limit is attribute 1049
  // (class 0, a DeltaTime or Cardinal); the requested attributes are 1001
  // (class 0, Identifier or attribute-reference values).
  AttributeList attributes;
  int lastSetIndex = -1;            // in lastSetList: the attribute just set
  AttributeList* lastSetList = nullptr;
  int lastDpaForm = DPA_FORM_TEXT;  // form of the last DPASetAttributeType

  std::unique_ptr<FilterNode> filter;  // NULL: no top filter

  std::vector<RequestDocument> documents;  // print requests
  int currentDocument = -1;                // index into documents, -1 none

  // Filled by the transport at each submit.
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
