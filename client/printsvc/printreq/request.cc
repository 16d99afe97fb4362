// A request's life around its content: open (with a template), close,
// addressing and targets, and what the request tells about itself.
#include <algorithm>
#include <new>

#include "request_private.h"

// Creates, copies, addresses and frees print requests. A new request gets its type first, since
// the type decides how many targets are taken from a template and whether a later target replaces
// or joins the earlier ones. The server is set before a target, because each target stores a copy
// of the server current when it is added. The request also mirrors its newest target in `target`
// and `operand`. It owns its results and status list, which are released with it, while getters of
// values hand out clones.
PrintRequest::~PrintRequest() {
  requestReleaseResults(results);
  STF_DeleteList(status);
}

// Clones every value, so the copy shares none with the source and either can be changed or freed
// alone.
RequestAttribute attributeClone(const RequestAttribute& attribute) {
  RequestAttribute copy;
  copy.objectClass = attribute.objectClass;
  copy.identifier = attribute.identifier;
  copy.syntax = attribute.syntax;
  copy.operation = attribute.operation;
  copy.values.reserve(attribute.values.size());
  for (const ValuePtr& value : attribute.values) copy.values.push_back(valueClone(value.get()));
  return copy;
}

namespace {

// Requests that act on several objects at once keep every target named.
bool takesSeveralTargets(RequestType type) {
  return type == REQUEST_RESUBMIT || type == REQUEST_INTERRUPT || type == REQUEST_PROMOTE;
}

// Copies what carries over from a template: addressing, the target, result
// class, settings and filters.  A resubmit made from another keeps only its
// destination (the first target), to which the next operand's object moves;
// the other requests of several objects start with none of the template's.
void copyTemplate(PrintRequest& request, const PrintRequest& from) {
  request.server = valueClone(from.server.get());
  size_t kept = from.targets.size();
  // With three template targets, a resubmit keeps 1, an interrupt or promote keeps 0, and a
  // request of any other type keeps all 3.
  if (takesSeveralTargets(request.type)) kept = request.type == REQUEST_RESUBMIT ? std::min<size_t>(kept, 1) : 0;
  // When nothing was cut, the template's current target still fits the list. A resubmit cut to one
  // target takes the first instead, because the template's current target is the last one added.
  if (kept == from.targets.size()) {
    request.target = valueClone(from.target.get());
    request.operand = from.operand;
  } else if (kept == 1) {
    request.target = valueClone(from.targets[0].identification.get());
    request.operand = from.targets[0].operand;
  }
  for (size_t i = 0; i < kept; ++i) {
    const RequestTarget& target = from.targets[i];
    // Each target brings its own server along, which may differ from the request's current one.
    request.targets.push_back({valueClone(target.server.get()), valueClone(target.identification.get()), target.operand});
  }
  request.resultClass = from.resultClass;
  for (const RequestAttribute& attribute : from.attributes.attributes)
    request.attributes.attributes.push_back(attributeClone(attribute));
  if (from.filter) request.filter = filterClone(*from.filter, nullptr);
}

// An identification is an ObjIdentification; callers may hand its inner value.
ValuePtr asIdentification(ValuePtr value) {
  // Null passes through unchanged, as does a value that is already wrapped.
  if (!value || value->syntax == SYNTAX_OBJ_IDENTIFICATION) return value;
  // If the wrapper cannot be made, the inner value is freed on return and the caller sees null,
  // which CC_SetObjectInstance reports as out of memory.
  ValuePtr wrapper = valueMake(SYNTAX_OBJ_IDENTIFICATION);
  if (wrapper) wrapper->parts.push_back(std::move(value));
  return wrapper;
}

// The file name a print request's document content is named by: a
// DistNameString (or one wrapped in an ObjIdentification), or a bare Text.
// A SimpleName names an object (a printer), never a file.
bool fileNameOf(const AttrValue& value, std::string* name) {
  if (value.syntax == SYNTAX_TEXT) {
    *name = value.text;
    return true;
  }
  const AttrValue* inner = &value;
  // Peels at most one ObjIdentification; the name itself is the text of the DistNameString's first
  // part.
  if (inner->syntax == SYNTAX_OBJ_IDENTIFICATION && !inner->parts.empty() && inner->parts[0]) inner = inner->parts[0].get();
  if (inner->syntax == SYNTAX_DIST_NAME_STRING && !inner->parts.empty() && inner->parts[0]) {
    *name = inner->parts[0]->text;
    return true;
  }
  return false;
}

}  // namespace

// A document takes its content either from a file or from pushed data, so a name is refused once
// data has arrived or the content was ended. Naming a file again before that replaces the earlier
// name.
int requestNameDocumentFile(PrintRequest& request, const std::string& name) {
  RequestDocument* document = requestCurrentDocument(request);
  if (!document) return requestFail(request, PS_BAD_STATE, "No document is open to take the file \"" + name + "\".");
  if (name.empty()) return requestFail(request, PS_BAD_ARGUMENT, "The document's file name is empty.");
  if (!document->content.empty() || document->contentEnded)
    return requestFail(request, PS_BAD_STATE,
                       "Document " + std::to_string(document->number) + " already has content pushed into it.");
  document->contentFile = name;
  return PS_OK;
}

int requestAddTarget(PrintRequest& request, ValuePtr identification, const std::string& operand) {
  // The identification is cloned here because the original is moved into request.target below;
  // swapping the two would store an empty target.
  RequestTarget target{valueClone(request.server.get()), valueClone(identification.get()), operand};
  // Requests of one object keep only the newest target; resubmit, interrupt and promote collect
  // them.
  if (!takesSeveralTargets(request.type)) request.targets.clear();
  request.targets.push_back(std::move(target));
  request.target = std::move(identification);
  request.operand = operand;
  return PS_OK;
}

// Carries over what copyTemplate copies; documents and results stay behind. The type has to be set
// before that call, which reads it.
std::unique_ptr<PrintRequest> requestCopy(const PrintRequest& from) {
  auto copy = std::make_unique<PrintRequest>();
  copy->type = from.type;
  if (StatusList* status = STF_CreateList(0)) copy->status = *status;
  copyTemplate(*copy, from);
  return copy;
}

int CC_OpenRequest(RequestHandle* request, RequestType type, RequestHandle templateRequest) {
  // Once past this check the caller's handle is null on every failure, so it never holds a
  // half-made request.
  if (!request) return PS_BAD_ARGUMENT;
  *request = nullptr;
  if (type < 0 || type >= REQUEST_TYPE_COUNT) return PS_BAD_ARGUMENT;
  // Held by a smart pointer until release, so that the early return below frees the request.
  std::unique_ptr<PrintRequest> made(new (std::nothrow) PrintRequest());
  if (!made) return PS_NO_MEMORY;
  made->type = type;
  StatusList* status = STF_CreateList(0);
  if (!status) return PS_NO_MEMORY;
  made->status = *status;
  if (templateRequest) copyTemplate(*made, *templateRequest);
  *request = made.release();
  return PS_OK;
}

// Clearing the handle makes a second close through the same variable delete null, which does
// nothing.
int CC_CloseRequest(RequestHandle* request) {
  if (!request) return PS_BAD_ARGUMENT;
  delete *request;
  *request = nullptr;
  return PS_OK;
}

int CC_SetObjectInstance(RequestHandle request, AttrValue* server, AttrValue* identification) {
  // Both values are taken over before any check, so the caller gives them up even when the call
  // fails.
  ValuePtr ownServer = valueAdopt(server);
  ValuePtr ownIdentification = valueAdopt(identification);
  if (!request) return PS_BAD_ARGUMENT;
  if (ownServer) {
    if (ownServer->syntax != SYNTAX_SIMPLE_NAME && ownServer->syntax != SYNTAX_TEXT)
      return requestFail(*request, PS_WRONG_SYNTAX, "A server must be given by its name (a SimpleName value).");
    // A Text server is accepted but stored as a SimpleName, so later readers meet one syntax.
    ownServer->syntax = SYNTAX_SIMPLE_NAME;
    // This comes before the target is added, since requestAddTarget copies request.server. It also
    // stays in place if the identification is refused afterwards.
    request->server = std::move(ownServer);
  }
  if (!ownIdentification) return PS_OK;
  // In a print request the identification names the current document's file.
  std::string fileName;
  if (request->type == REQUEST_PRINT && fileNameOf(*ownIdentification, &fileName))
    return requestNameDocumentFile(*request, fileName);
  ValuePtr target = asIdentification(std::move(ownIdentification));
  if (!target) return requestFail(*request, PS_NO_MEMORY, "Out of memory.");
  return requestAddTarget(*request, std::move(target), {});
}

// The caller receives a clone to own. PS_ABSENT tells a request without a server from a failed
// copy.
int CC_GetRequestServerValue(RequestHandle request, AttrValue** server) {
  if (!request || !server) return PS_BAD_ARGUMENT;
  *server = nullptr;
  if (!request->server) return PS_ABSENT;
  *server = valueRelease(valueClone(request->server.get()));
  return *server ? PS_OK : PS_NO_MEMORY;
}

int CC_GetRequestTarget(RequestHandle request, AttrValue** identification) {
  if (!request || !identification) return PS_BAD_ARGUMENT;
  *identification = nullptr;
  if (!request->target) return PS_ABSENT;
  *identification = valueRelease(valueClone(request->target.get()));
  return *identification ? PS_OK : PS_NO_MEMORY;
}

RequestType CC_GetRequestType(RequestHandle request) { return request ? request->type : -1; }

// Hands out the request's own list, which goes away when the request is closed.
StatusList CC_GetRequestStatusList(RequestHandle request) { return request ? request->status : nullptr; }

int CC_SetResultClass(RequestHandle request, ObjectClass resultClass) {
  if (!request) return PS_BAD_ARGUMENT;
  request->resultClass = resultClass;
  return PS_OK;
}

int CC_GetResultClass(RequestHandle request, ObjectClass* resultClass) {
  if (!request || !resultClass) return PS_BAD_ARGUMENT;
  *resultClass = request->resultClass;
  return PS_OK;
}

// The pointer leads into the documents vector, so it must not be kept across a change of that
// vector. An index out of range means that no document is open.
RequestDocument* requestCurrentDocument(PrintRequest& request) {
  if (request.currentDocument < 0 || request.currentDocument >= static_cast<int>(request.documents.size()))
    return nullptr;
  return &request.documents[static_cast<size_t>(request.currentDocument)];
}

// A negative index, meaning none chosen yet, reads as the first result. Null is returned when
// there are no results or the index lies past the last one.
ResultObject* requestCurrentResult(PrintRequest& request) {
  if (request.results.empty()) return nullptr;
  const int index = request.currentResult < 0 ? 0 : request.currentResult;
  return index < static_cast<int>(request.results.size()) ? &request.results[static_cast<size_t>(index)] : nullptr;
}
