// The DPA calls on objects: operands, documents, submitting, and the walk
// over result objects with their instance texts.
#include <string>

#include "request_private.h"

namespace {

bool hasWalkableObject(const PrintRequest& request, bool skipDocuments) {
  for (const ResultObject& object : request.results)
    if (!skipDocuments || object.objectClass != CLASS_DOCUMENT) return true;
  return false;
}

// Documents are walked as objects of their own when the request asked for
// them with their jobs (include-documents, 1050, set to 1), or when the
// answer holds nothing else (a list of documents).
bool walksDocuments(const PrintRequest& request) {
  const RequestAttribute* include = request.attributes.get(CLASS_ANY, 1050);
  if (include && !include->values.empty() && include->values[0] && include->values[0]->number >= 1) return true;
  return !hasWalkableObject(request, true);
}

}  // namespace

int DPASetObjectInstance(RequestHandle request, const char* operand) {
  if (!request) return PS_BAD_ARGUMENT;
  if (!operand || !*operand) return requestFail(*request, PS_BAD_ARGUMENT, "No object was named.");
  if (request->type == REQUEST_PRINT) return requestNameDocumentFile(*request, operand);
  // An operand names its object afresh: the server that a template's
  // operand was resolved to does not carry over to this one.
  request->server.reset();
  return requestAddTarget(*request, nullptr, operand);
}

int DPAOpenDocument(RequestHandle request, int kind) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestOpenDocument(*request, kind);
}

int DPAPushDocument(RequestHandle request, const void* bytes, size_t count, int end) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestPushDocument(*request, bytes, count, end);
}

int DPASubmitRequest(RequestHandle request) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestSubmit(*request);
}

int DPAFindDocument(RequestHandle request, int n) {
  if (!request) return PS_BAD_ARGUMENT;
  if (n < 0) return requestFail(*request, PS_BAD_ARGUMENT, "Documents are numbered from 1.");
  if (request->results.empty()) {
    // Before a submit: the request's own documents.
    const int count = static_cast<int>(request->documents.size());
    if (n == 0 || n > count) return PS_NO_MORE_DOCUMENTS;
    return n == count ? 1 : PS_OK;
  }
  request->cursor = ValueCursor{};
  if (n == 0) {
    // Back to the job: the walk starts again, and group 2 reads the first object.
    request->currentResult = -1;
    request->walkStarted = false;
    return hasWalkableObject(*request, true) ? PS_OK : PS_NO_MORE_DOCUMENTS;
  }
  int seen = 0, found = -1, last = 0;
  for (size_t i = 0; i < request->results.size(); ++i) {
    if (request->results[i].objectClass != CLASS_DOCUMENT) continue;
    ++seen;
    if (seen == n) found = static_cast<int>(i);
    last = seen;
  }
  if (found < 0) return PS_NO_MORE_DOCUMENTS;
  request->currentResult = found;
  return n == last ? 1 : PS_OK;
}

int DPAGetObjectInstance(RequestHandle request, const char* instance, char** instanceText) {
  if (!request) return PS_BAD_ARGUMENT;
  if (instanceText) *instanceText = nullptr;
  if (instance) {
    for (size_t i = 0; i < request->results.size(); ++i) {
      if (request->results[i].instanceText != instance) continue;
      request->currentResult = static_cast<int>(i);
      request->cursor = ValueCursor{};
      if (instanceText && !(*instanceText = blockCopy(request->results[i].instanceText))) return PS_NO_MEMORY;
      return PS_OK;
    }
    return requestFail(*request, PS_NOT_FOUND, std::string("The answer holds no object \"") + instance + "\".");
  }
  const bool skipDocuments = !walksDocuments(*request);
  if (!hasWalkableObject(*request, skipDocuments)) return PS_NOTHING_FOUND;
  if (int result = requestNextResult(*request, skipDocuments)) return result;
  const ResultObject& object = request->results[static_cast<size_t>(request->currentResult)];
  if (instanceText && !(*instanceText = blockCopy(object.instanceText))) return PS_NO_MEMORY;
  return PS_OK;
}
