// Submitting a request through the transport and walking its result objects.
#include <string>

#include "memory_aside_private.h"
#include "request_private.h"
#include "transport_private.h"

namespace {

// Answers of at least this many objects are freed beside the caller: a
// list over many servers otherwise spends, between one server's report and
// the next, a good part of its time freeing the answer before (some twenty
// blocks an object, most of them made by a fetch's own thread).  The
// objects hold nothing but their own memory, so they may go at any time.
constexpr size_t FREED_BESIDE = 64;

}  // namespace

void requestReleaseResults(std::vector<ResultObject>& results) {
  if (results.size() >= FREED_BESIDE) freeResultsAside(results);
  results.clear();
}

void requestClearResults(PrintRequest& request) {
  requestReleaseResults(request.results);
  request.currentResult = -1;
  request.walkStarted = false;
  request.cursor = ValueCursor{};
  request.conditions.clear();
}

long requestCountLimit(const PrintRequest& request) {
  const RequestAttribute* limit = request.attributes.get(CLASS_ANY, 1049);
  return limit && !limit->values.empty() && limit->values[0] ? limit->values[0]->number : 0;
}

std::vector<AttributeIdentifier> requestRequestedAttributes(const PrintRequest& request) {
  std::vector<AttributeIdentifier> identifiers;
  if (const RequestAttribute* requested = request.attributes.get(CLASS_ANY, 1001))
    for (const ValuePtr& value : requested->values)
      if (value) identifiers.push_back(static_cast<AttributeIdentifier>(value->number));
  return identifiers;
}

namespace {

// A print request must say where every document's content is.
int checkDocuments(PrintRequest& request) {
  if (request.type != REQUEST_PRINT) return PS_OK;
  if (request.documents.empty()) return requestFail(request, PS_BAD_STATE, "The print request has no document.");
  for (const RequestDocument& document : request.documents)
    if (document.contentFile.empty() && !document.contentEnded)
      return requestFail(request, PS_BAD_STATE,
                         "Document " + std::to_string(document.number) + " has neither a file nor all of its content.");
  return PS_OK;
}

}  // namespace

int requestSubmit(PrintRequest& request) {
  const bool isList = request.type == REQUEST_LIST || request.type == REQUEST_QUERY;
  if (isList && request.listFinished) {
    requestClearResults(request);
    return PS_NOTHING_LEFT;
  }
  requestClearResults(request);
  if (int result = checkDocuments(request)) return result;
  if (request.type == REQUEST_MODIFY || request.type == REQUEST_SET) requestCollapseReplaced(request);
  const int result = transportSubmit(request);
  ++request.submitCount;
  if (result == PS_NOTHING_LEFT) request.listFinished = true;
  if (result < 0 && request.conditions.empty())
    requestFail(request, result, "The request failed (result " + std::to_string(result) + ").");
  return result;
}

int requestNextResult(PrintRequest& request, bool skipDocuments) {
  request.cursor = ValueCursor{};
  int next = request.currentResult + 1;
  const int count = static_cast<int>(request.results.size());
  while (skipDocuments && next < count && request.results[static_cast<size_t>(next)].objectClass == CLASS_DOCUMENT) ++next;
  if (next >= count) {
    request.currentResult = -1;
    request.walkStarted = false;
    return PS_END;
  }
  request.currentResult = next;
  request.walkStarted = true;
  return PS_OK;
}

int CC_SubmitRequest(RequestHandle request) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestSubmit(*request);
}

int CC_PrefetchRequest(RequestHandle request) {
  if (!request) return PS_BAD_ARGUMENT;
  return transportPrefetch(*request);
}

int CC_AnswerReady(RequestHandle request, int milliseconds) {
  if (!request) return 1;
  return transportAnswerReady(*request, milliseconds) ? 1 : 0;
}

int CC_AnswerDescriptor(RequestHandle request) {
  return request ? transportAnswerDescriptor(*request) : -1;
}

int CC_GetObjectInstance(RequestHandle request, const AttrValue* identification, AttrValue** found) {
  if (!request) return PS_BAD_ARGUMENT;
  if (found) *found = nullptr;
  if (identification) {
    // Callers may name the object by its identification or its inner value.
    for (size_t i = 0; i < request->results.size(); ++i) {
      const AttrValue* candidate = request->results[i].identification.get();
      if (!candidate) continue;
      const AttrValue* inner = candidate->parts.empty() ? nullptr : candidate->parts[0].get();
      if (valueCompare(*candidate, *identification) == 0 || (inner && valueCompare(*inner, *identification) == 0)) {
        request->currentResult = static_cast<int>(i);
        request->cursor = ValueCursor{};
        if (found) *found = valueRelease(valueClone(candidate));
        return PS_OK;
      }
    }
    return PS_NOT_FOUND;
  }
  const int result = requestNextResult(*request, false);
  if (result != PS_OK) return result;
  const ResultObject& object = request->results[static_cast<size_t>(request->currentResult)];
  if (found && object.identification) {
    *found = valueRelease(valueClone(object.identification.get()));
    if (!*found) return PS_NO_MEMORY;
  }
  return PS_OK;
}

int CC_GetObjectClass(RequestHandle request, ObjectClass* objectClass) {
  if (!request || !objectClass) return PS_BAD_ARGUMENT;
  const ResultObject* object = requestCurrentResult(*request);
  if (!object) return PS_NOT_FOUND;
  *objectClass = object->objectClass;
  return PS_OK;
}
