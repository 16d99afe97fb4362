// The documents of a print request: opening them and streaming their content.
#include <string>

#include "request_private.h"

// Adds documents to a print request, collects their content block by block and works out which
// settings apply to each. Opening a document makes it the current one, and pushed blocks go to the
// current document until one of them is marked as the last. Refusals are recorded through
// requestFail, while the CC_ entry points add only the check for a missing request.
int requestOpenDocument(PrintRequest& request, int kind) {
  if (request.type != REQUEST_PRINT)
    return requestFail(request, PS_BAD_STATE, "Only a print request has documents.");
  if (kind < 0) return requestFail(request, PS_BAD_ARGUMENT, "There is no document kind " + std::to_string(kind) + ".");
  // The attribute just set may live in a document; keep pointing at it when
  // the documents move in memory.
  int lastSetDocument = -1;
  // This search must come before the push_back below, which may move the documents and leave the
  // old address dangling. If the list belongs to the request itself, the index stays -1 and the
  // pointer is kept.
  for (size_t i = 0; i < request.documents.size(); ++i)
    if (request.lastSetList == &request.documents[i].attributes) lastSetDocument = static_cast<int>(i);
  RequestDocument document;
  // Numbers start at 1 and indexes at 0: a third document gets number 3 and becomes current at
  // index 2.
  document.number = static_cast<int>(request.documents.size()) + 1;
  document.kind = kind;
  request.documents.push_back(std::move(document));
  if (lastSetDocument >= 0) request.lastSetList = &request.documents[static_cast<size_t>(lastSetDocument)].attributes;
  request.currentDocument = static_cast<int>(request.documents.size()) - 1;
  return PS_OK;
}

// Blocks are appended in the order they arrive. A block of 0 bytes is accepted, even with NULL
// bytes, so a caller can end the content with a separate empty call.
int requestPushDocument(PrintRequest& request, const void* bytes, size_t count, int end) {
  RequestDocument* document = requestCurrentDocument(request);
  if (!document) return requestFail(request, PS_BAD_STATE, "No document is open to take the content.");
  const std::string which = "Document " + std::to_string(document->number);
  if (!document->contentFile.empty())
    return requestFail(request, PS_BAD_STATE, which + " takes its content from the file \"" + document->contentFile + "\".");
  if (document->contentEnded) return requestFail(request, PS_BAD_STATE, which + " has already received its last block.");
  if (count && !bytes) return requestFail(request, PS_BAD_ARGUMENT, "No bytes were given for a block of " + std::to_string(count) + ".");
  if (count) document->content.append(static_cast<const char*>(bytes), count);
  if (end) document->contentEnded = true;
  return PS_OK;
}

int CC_OpenDocument(RequestHandle request, int kind) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestOpenDocument(*request, kind);
}

int CC_PushDocument(RequestHandle request, const void* bytes, size_t count, int end) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestPushDocument(*request, bytes, count, end);
}

// The document's own settings come first, and a document setting of the request is added only
// where the document has none of that class and identifier. The pointers lead into both lists, so
// they last only while those stay unchanged.
std::vector<const RequestAttribute*> requestDocumentSettings(const PrintRequest& request,
                                                             const RequestDocument& document) {
  std::vector<const RequestAttribute*> settings;
  for (const RequestAttribute& attribute : document.attributes.attributes) settings.push_back(&attribute);
  for (const RequestAttribute& attribute : request.attributes.attributes) {
    const bool documentClass = attribute.objectClass == CLASS_DOCUMENT || attribute.objectClass == CLASS_INITIAL_DOCUMENT;
    if (documentClass && !document.attributes.get(attribute.objectClass, attribute.identifier))
      settings.push_back(&attribute);
  }
  return settings;
}
