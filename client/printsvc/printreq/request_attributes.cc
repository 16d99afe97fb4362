// The attributes of a request: setting, modify operations, appending values,
// finding, walking, reading values one by one and deleting.
#include <algorithm>
#include <set>
#include <string>

#include "attribute_registry.h"
#include "request_private.h"
#include "value_text_private.h"

// Stores and looks up the attributes of a request, its documents and its results, each of which
// has its own ordered list. Two positions live in the request and link the calls: the cursor,
// placed by a find or a walk and used for reading values and deleting, and the last-set position,
// placed by setting or finding and used for appending values and modify operations. Both hold
// indexes into a list, so deleting or collapsing entries has to correct them. Lookups return the
// first match, and CLASS_ANY matches every class.
int AttributeList::find(ObjectClass objectClass, AttributeIdentifier identifier) const {
  for (size_t i = 0; i < attributes.size(); ++i) {
    const RequestAttribute& attribute = attributes[i];
    if (attribute.identifier == identifier && (objectClass == CLASS_ANY || attribute.objectClass == objectClass))
      return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into the vector and is good only until the list changes.
const RequestAttribute* AttributeList::get(ObjectClass objectClass, AttributeIdentifier identifier) const {
  const int index = find(objectClass, identifier);
  return index < 0 ? nullptr : &attributes[static_cast<size_t>(index)];
}

const RequestAttribute* requestAttribute(const PrintRequest& request, ObjectClass objectClass,
                                         AttributeIdentifier identifier) {
  return request.attributes.get(objectClass, identifier);
}

namespace {

// Both classes describe documents, and requestSetAttribute and requestFindAttribute use this test
// to decide whether a setting belongs to the open document.
bool isDocumentClass(ObjectClass objectClass) {
  return objectClass == CLASS_DOCUMENT || objectClass == CLASS_INITIAL_DOCUMENT;
}

// Names an attribute for messages, falling back to its number when the registry does not know it.
std::string attributeWords(AttributeIdentifier identifier) {
  const RegistryEntry* entry = registryFindById(identifier);
  return entry ? std::string(entry->name) : "attribute " + std::to_string(identifier);
}

// The list that a value reader or walk in `scope` reads.
AttributeList* scopeList(PrintRequest& request, CursorScope scope, int index) {
  switch (scope) {
    // The index is ignored here; walkScope and requestFindAttribute pass -1 for this scope.
    case CursorScope::Request:
      return &request.attributes;
    case CursorScope::Document:
      return index >= 0 && index < static_cast<int>(request.documents.size())
                 ? &request.documents[static_cast<size_t>(index)].attributes
                 : nullptr;
    case CursorScope::Result:
      return index >= 0 && index < static_cast<int>(request.results.size())
                 ? &request.results[static_cast<size_t>(index)].attributes
                 : nullptr;
    case CursorScope::None:
      break;
  }
  return nullptr;
}

// Resolves the cursor afresh from its indexes at each use and checks every bound, so a cursor left
// behind by a shrunken list gives null instead of a stale element.
RequestAttribute* cursorAttribute(PrintRequest& request) {
  const ValueCursor& cursor = request.cursor;
  AttributeList* list = scopeList(request, cursor.scope, cursor.scopeIndex);
  if (!list || cursor.attributeIndex < 0 || cursor.attributeIndex >= static_cast<int>(list->attributes.size()))
    return nullptr;
  return &list->attributes[static_cast<size_t>(cursor.attributeIndex)];
}

// Starts reading at value 0. A walkGroup of -1 marks a place reached by a find rather than by a
// walk.
void placeCursor(PrintRequest& request, CursorScope scope, int scopeIndex, int attributeIndex, int walkGroup) {
  request.cursor = ValueCursor{scope, scopeIndex, attributeIndex, 0, walkGroup};
}

// The bounds are checked again because the list may have changed since the position was noted.
RequestAttribute* lastSet(PrintRequest& request) {
  AttributeList* list = request.lastSetList;
  if (!list || request.lastSetIndex < 0 || request.lastSetIndex >= static_cast<int>(list->attributes.size()))
    return nullptr;
  return &list->attributes[static_cast<size_t>(request.lastSetIndex)];
}

// The scope a walk of `group` runs over.
bool walkScope(PrintRequest& request, int group, CursorScope* scope, int* index) {
  // Each pair of group numbers selects the same list, but CC_GetNextAttributeType compares the
  // number exactly, so a walk should keep to one of them.
  if (group == GROUP_REQUEST || group == GROUP_REQUEST_WALK) {
    *scope = CursorScope::Request;
    *index = -1;
    return true;
  }
  // Without a current result there is nothing to walk, and walkTo then reports PS_END.
  if ((group == GROUP_OBJECT || group == GROUP_OBJECT_WALK) && requestCurrentResult(request)) {
    *scope = CursorScope::Result;
    *index = request.currentResult < 0 ? 0 : request.currentResult;
    return true;
  }
  return false;
}

// Shared by the first and next calls: it moves the cursor to the index and reports what is there.
// Both output pointers may be null. Past the last attribute the cursor is cleared, so no value can
// be read from a finished walk.
int walkTo(PrintRequest& request, int group, int attributeIndex, AttributeIdentifier* identifier,
           ObjectClass* objectClass) {
  CursorScope scope;
  int index;
  if (!walkScope(request, group, &scope, &index)) {
    request.cursor = ValueCursor{};
    return PS_END;
  }
  AttributeList* list = scopeList(request, scope, index);
  if (!list || attributeIndex >= static_cast<int>(list->attributes.size())) {
    request.cursor = ValueCursor{};
    return PS_END;
  }
  placeCursor(request, scope, index, attributeIndex, group);
  const RequestAttribute& attribute = list->attributes[static_cast<size_t>(attributeIndex)];
  if (identifier) *identifier = attribute.identifier;
  if (objectClass) *objectClass = attribute.objectClass;
  return PS_OK;
}

}  // namespace

int requestSetAttribute(PrintRequest& request, ObjectClass objectClass, AttributeIdentifier identifier, ValuePtr value,
                        ValueSyntax syntax) {
  const RegistryEntry* entry = registryFindById(identifier);
  // Bit n of the mask refuses request type n: type 3 is tested with 1 << 3 = 8. An identifier
  // without a registry entry is not refused.
  if (entry && (entry->refusedRequestTypes & (uint32_t{1} << request.type)))
    return requestFail(request, PS_UNSUPPORTED,
                       "The attribute " + attributeWords(identifier) + " cannot be set in a request of this type.");
  // Document settings given while a document is open belong to that document.
  RequestDocument* document = requestCurrentDocument(request);
  AttributeList& list = document && isDocumentClass(objectClass) ? document->attributes : request.attributes;
  RequestAttribute attribute;
  attribute.objectClass = objectClass;
  attribute.identifier = identifier;
  // The value's own syntax wins, then the one the caller names, then the registry's. If all are
  // missing it stays SYNTAX_NONE, and requestAppendValue fills it in from the first value
  // appended.
  attribute.syntax = value ? value->syntax : (syntax != SYNTAX_NONE ? syntax : (entry ? entry->syntax : SYNTAX_NONE));
  if (value) attribute.values.push_back(std::move(value));
  // A modify or set request may carry one attribute several times (add one
  // value, remove another); elsewhere a second setting replaces the first.
  const bool keepsEach = request.type == REQUEST_MODIFY || request.type == REQUEST_SET;
  const int existing = keepsEach ? -1 : list.find(objectClass, identifier);
  if (existing >= 0) {
    // Replaces the whole attribute, its values and operation included, but keeps its place in the
    // list.
    list.attributes[static_cast<size_t>(existing)] = std::move(attribute);
  } else {
    list.attributes.push_back(std::move(attribute));
  }
  // Makes this the attribute that later appends and modify operations apply to. A third entry just
  // pushed has index 3 - 1 = 2.
  request.lastSetList = &list;
  request.lastSetIndex = existing >= 0 ? existing : static_cast<int>(list.attributes.size()) - 1;
  return PS_OK;
}

// Adds to the attribute last set or found in the request, so one of those calls has to come first.
int requestAppendValue(PrintRequest& request, ValuePtr value) {
  RequestAttribute* attribute = lastSet(request);
  if (!attribute) return requestFail(request, PS_BAD_STATE, "A value was appended before any attribute was set.");
  if (!value) return requestFail(request, PS_BAD_ARGUMENT, "No value to append to " + attributeWords(attribute->identifier) + ".");
  // Only an attribute still without a syntax takes it from the value; a known syntax is left as it
  // is.
  if (attribute->syntax == SYNTAX_NONE) attribute->syntax = value->syntax;
  attribute->values.push_back(std::move(value));
  return PS_OK;
}

// Looks in the open document first and then, for classes other than document classes, in the
// request's own list. A miss clears the cursor, so that a following read or delete cannot act on
// an earlier find.
int requestFindAttribute(PrintRequest& request, int group, ObjectClass objectClass, AttributeIdentifier identifier) {
  if (group == GROUP_REQUEST || group == GROUP_REQUEST_WALK) {
    if (RequestDocument* document = requestCurrentDocument(request)) {
      const int index = document->attributes.find(objectClass, identifier);
      if (index >= 0) {
        placeCursor(request, CursorScope::Document, request.currentDocument, index, -1);
        request.lastSetList = &document->attributes;
        request.lastSetIndex = index;
        return PS_OK;
      }
      // While a document is open its settings are its own: a per-file
      // override that first deletes "the" setting must not delete the
      // job-wide one that later documents still use.
      if (isDocumentClass(objectClass)) {
        request.cursor = ValueCursor{};
        return PS_ABSENT;
      }
    }
    const int index = request.attributes.find(objectClass, identifier);
    if (index < 0) {
      request.cursor = ValueCursor{};
      return PS_ABSENT;
    }
    // The scope index is unused for the request itself, hence -1, and the last -1 says that no
    // walk is under way.
    placeCursor(request, CursorScope::Request, -1, index, -1);
    // Appending after a find adds to the attribute found ("+=" of spoolcmd).
    request.lastSetList = &request.attributes;
    request.lastSetIndex = index;
    return PS_OK;
  }
  if (group == GROUP_OBJECT || group == GROUP_OBJECT_WALK) {
    ResultObject* object = requestCurrentResult(request);
    // Callers ask for an object's attribute under the class they requested it
    // with, which may differ from the object's: the identifier decides then.
    int index = object ? object->attributes.find(objectClass, identifier) : -1;
    // The exact class is tried first so that it wins when an object holds the same identifier
    // under several classes.
    if (object && index < 0) index = object->attributes.find(CLASS_ANY, identifier);
    if (index < 0) {
      request.cursor = ValueCursor{};
      return PS_ABSENT;
    }
    // The last-set position is left alone here, so appending never adds to an object in the
    // results.
    placeCursor(request, CursorScope::Result, request.currentResult < 0 ? 0 : request.currentResult, index, -1);
    return PS_OK;
  }
  return requestFail(request, PS_BAD_ARGUMENT, "There is no attribute group " + std::to_string(group) + ".");
}

// Lends the value without copying it; the list keeps ownership. `*value` is written only on PS_OK,
// and each success moves the cursor on by one, so three values give PS_OK three times and then
// PS_END.
int requestNextValue(PrintRequest& request, const AttrValue** value) {
  RequestAttribute* attribute = cursorAttribute(request);
  if (!attribute) return PS_BAD_STATE;
  if (request.cursor.nextValue >= attribute->values.size()) return PS_END;
  *value = attribute->values[request.cursor.nextValue++].get();
  return PS_OK;
}

const RequestAttribute* requestCursorAttribute(PrintRequest& request) { return cursorAttribute(request); }

// A null value is allowed and sets an attribute without values, to be filled by CC_AppendValue.
// The value is taken over before the handle is checked, so the caller gives it up in any case.
int CC_SetAttributeType(RequestHandle request, ObjectClass objectClass, AttributeIdentifier identifier,
                        AttrValue* value, const ValueSyntax* syntax) {
  ValuePtr owned = valueAdopt(value);
  if (!request) return PS_BAD_ARGUMENT;
  return requestSetAttribute(*request, objectClass, identifier, std::move(owned), syntax ? *syntax : SYNTAX_NONE);
}

// Applies to the attribute last set or found, so it belongs after the call that sets it. The range
// check relies on MODIFY_REPLACE and MODIFY_DEFAULT being the lowest and highest operations.
int CC_SetAttributeModifyOp(RequestHandle request, ModifyOperation operation) {
  if (!request) return PS_BAD_ARGUMENT;
  RequestAttribute* attribute = lastSet(*request);
  if (!attribute) return requestFail(*request, PS_BAD_STATE, "A modify operation was given before any attribute was set.");
  if (operation < MODIFY_REPLACE || operation > MODIFY_DEFAULT)
    return requestFail(*request, PS_BAD_ARGUMENT, "There is no modify operation " + std::to_string(operation) + ".");
  attribute->operation = operation;
  return PS_OK;
}

int CC_AppendValue(RequestHandle request, AttrValue* value) {
  ValuePtr owned = valueAdopt(value);
  if (!request) return PS_BAD_ARGUMENT;
  return requestAppendValue(*request, std::move(owned));
}

int CC_FindAttributeType(RequestHandle request, int group, ObjectClass objectClass, AttributeIdentifier identifier) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestFindAttribute(*request, group, objectClass, identifier);
}

// Always starts again at index 0, whatever the cursor pointed to before.
int CC_GetFirstAttributeType(RequestHandle request, int group, AttributeIdentifier* identifier,
                             ObjectClass* objectClass) {
  if (!request) return PS_BAD_ARGUMENT;
  return walkTo(*request, group, 0, identifier, objectClass);
}

int CC_GetNextAttributeType(RequestHandle request, int group, AttributeIdentifier* identifier,
                            ObjectClass* objectClass) {
  if (!request) return PS_BAD_ARGUMENT;
  const ValueCursor& cursor = request->cursor;
  // A cursor from a find or from a walk of another group does not count as progress in this walk,
  // so it begins at the first attribute.
  if (cursor.walkGroup != group) return walkTo(*request, group, 0, identifier, objectClass);
  return walkTo(*request, group, cursor.attributeIndex + 1, identifier, objectClass);
}

// The public form of requestNextValue: it returns a clone that the caller owns, and leaves
// `*value` null at the end or on failure.
int CC_GetValueIncr(RequestHandle request, AttrValue** value) {
  if (!request || !value) return PS_BAD_ARGUMENT;
  *value = nullptr;
  const AttrValue* next = nullptr;
  const int result = requestNextValue(*request, &next);
  if (result != PS_OK) return result;
  *value = valueRelease(valueClone(next));
  return *value ? PS_OK : PS_NO_MEMORY;
}

// Reports the syntax stored with the attribute, which is known even when it has no values.
int CC_GetAttributeSyntax(RequestHandle request, ValueSyntax* syntax) {
  if (!request || !syntax) return PS_BAD_ARGUMENT;
  const RequestAttribute* attribute = cursorAttribute(*request);
  if (!attribute) return PS_BAD_STATE;
  *syntax = attribute->syntax;
  return PS_OK;
}

int CC_DeleteAttribute(RequestHandle request) {
  if (!request) return PS_BAD_ARGUMENT;
  // Copied, because request->cursor is cleared before this call returns.
  const ValueCursor cursor = request->cursor;
  // Attributes of results may be read through the cursor but not deleted.
  if (cursor.scope != CursorScope::Request && cursor.scope != CursorScope::Document)
    return requestFail(*request, PS_BAD_STATE, "No attribute of the request was found to delete.");
  AttributeList* list = scopeList(*request, cursor.scope, cursor.scopeIndex);
  if (!list || cursor.attributeIndex < 0 || cursor.attributeIndex >= static_cast<int>(list->attributes.size()))
    return requestFail(*request, PS_BAD_STATE, "No attribute of the request was found to delete.");
  // Later attributes move down by one. If index 1 goes while the last-set index is 3, that index
  // must become 2 to name the same attribute.
  list->attributes.erase(list->attributes.begin() + cursor.attributeIndex);
  // The attribute just set moves up when an earlier one goes, and is gone
  // when it was the one deleted.
  if (request->lastSetList == list) {
    if (request->lastSetIndex == cursor.attributeIndex) request->lastSetList = nullptr, request->lastSetIndex = -1;
    else if (request->lastSetIndex > cursor.attributeIndex) --request->lastSetIndex;
  }
  // The old index would now name the following attribute, so a second delete needs a new find.
  request->cursor = ValueCursor{};
  return PS_OK;
}

// Drops settings that a later replace of the same class and identifier makes pointless. From
// replace 1, add 2, replace 3, add 4 there remain replace 3 and add 4. Only the request's own list
// is handled, not those of its documents.
void requestCollapseReplaced(PrintRequest& request) {
  AttributeList& list = request.attributes;
  std::set<std::pair<ObjectClass, AttributeIdentifier>> replacedLater;
  std::vector<RequestAttribute> kept;
  // Walks from newest to oldest, so an entry already knows whether a replace follows it.
  for (auto it = list.attributes.rbegin(); it != list.attributes.rend(); ++it) {
    const auto key = std::make_pair(it->objectClass, it->identifier);
    if (replacedLater.count(key)) continue;  // a later replace overrides it
    // Noted after the test above, so the replace itself is kept and only older entries fall away.
    // Other operations are not noted, since they build on what came before them.
    if (it->operation == MODIFY_REPLACE) replacedLater.insert(key);
    kept.push_back(std::move(*it));
  }
  // Has to be worked out before the list is overwritten, as the sizes are equal afterwards.
  const bool dropped = kept.size() != list.attributes.size();
  // The entries were gathered newest first; this restores the order in which they were set.
  std::reverse(kept.begin(), kept.end());
  list.attributes = std::move(kept);
  // The last setting is the newest of its attribute: it is kept, last.
  if (dropped && request.lastSetList == &list) request.lastSetIndex = static_cast<int>(list.attributes.size()) - 1;
}
