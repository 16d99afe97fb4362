// Filter trees of list and query requests: building them (CC_OpenFilter,
// CC_SetFilterItem) and judging a result object by them.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <new>
#include <string>

#include "request_private.h"
#include "value_text_private.h"

// Builds a tree of filter nodes for a request and decides whether a result object passes it. Each
// node holds comparisons and child nodes and joins their outcomes by and, or or not. The request
// owns the tree through its root, while callers hold plain node pointers as handles, which are
// looked up in the tree before use. Judging goes down from the root: a node asks its items, and an
// item compares its value with those of the object's attribute.
std::unique_ptr<FilterNode> filterClone(const FilterNode& node, FilterNode* parent) {
  auto copy = std::make_unique<FilterNode>();
  copy->combine = node.combine;
  copy->parent = parent;
  for (const FilterItem& item : node.items) copy->items.push_back({item.relation, item.identifier, valueClone(item.value.get())});
  for (const auto& child : node.children) copy->children.push_back(filterClone(*child, copy.get()));
  return copy;
}

namespace {

bool knownRelation(int relation) {
  // A relation added to valueMatches must be listed here too, or requestAddFilterItem refuses it.
  switch (relation) {
    case RELATION_LESS_EQUAL:
    case RELATION_GREATER_EQUAL:
    case RELATION_EQUAL:
    case RELATION_PRESENT:
    case RELATION_PREFIX:
    case RELATION_CONTAINS:
    case RELATION_SUFFIX:
    case RELATION_APPROXIMATE:
      return true;
    default:
      return false;
  }
}

// True when `node` is part of the request's tree.
bool inTree(const FilterNode* tree, const FilterNode* node) {
  if (!tree) return false;
  // Only addresses are compared and `node` is never read, so a handle from another request can be
  // passed in and is just not found.
  if (tree == node) return true;
  for (const auto& child : tree->children)
    if (inTree(child.get(), node)) return true;
  return false;
}

// Looks up the effective user, not the real one, and gives an empty text if that user has no
// password entry. The name is copied because getpwuid may reuse its storage at the next call.
std::string currentUserName() {
  const passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_name ? entry->pw_name : std::string();
}

// The text a filter value is compared as; a distinguished name without text
// stands for the user who runs the program.
std::string comparisonText(const AttrValue& value) {
  if (value.syntax == SYNTAX_DIST_NAME_STRING && value.parts.empty()) return currentUserName();
  return valueToText(value);
}

// Drops white space and lowers the case, so "Front Desk" and "frontdesk" are approximately equal.
// The unsigned char matters: a negative char is not a valid argument for isspace or tolower.
std::string folded(const std::string& text) {
  std::string result;
  for (unsigned char c : text)
    if (!std::isspace(c)) result += static_cast<char>(std::tolower(c));
  return result;
}

// The number a value stands for, whatever syntax carries it: the numeric
// syntaxes, a real, a job identifier (kept as its decimal text) and the
// cardinal form of a cardinal-or-name.  False for every other value.
bool numberOf(const AttrValue& value, double* number) {
  switch (value.syntax) {
    case SYNTAX_CARDINAL:
    case SYNTAX_INTEGER:
    case SYNTAX_MAXIMUM_INTEGER:
    case SYNTAX_POSITIVE_INTEGER:
    case SYNTAX_DELTA_TIME:
    case SYNTAX_PRIORITY:
    case SYNTAX_SIDES:
      *number = static_cast<double>(value.number);
      return true;
    case SYNTAX_REAL:
      *number = value.real;
      return true;
    case SYNTAX_JOB_IDENTIFIER: {
      // Eighteen digits always fit a long long, so stoll cannot throw for a text that passes this
      // test. Other identifiers, such as "12a", are compared as text.
      if (value.text.empty() || value.text.size() > 18 ||
          !std::all_of(value.text.begin(), value.text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
      *number = static_cast<double>(std::stoll(value.text));
      return true;
    }
    case SYNTAX_CARDINAL_OR_NAME_OR_OID:
      // The inner value must be a cardinal; one that wraps a name has no number and is compared by
      // value or text.
      return value.parts.size() == 1 && value.parts[0] && value.parts[0]->syntax == SYNTAX_CARDINAL &&
             numberOf(*value.parts[0], number);
    default:
      return false;
  }
}

// The order of an object's value against the filter's value: numbers as
// numbers (job 10 comes after job 9), everything else by its value or text.
int orderOf(const AttrValue& objectValue, const AttrValue& filterValue) {
  double have = 0, want = 0;
  // Both sides must be numbers for this. As texts, "10" would sort before "9"; here 10 against 9
  // gives 1.
  if (numberOf(objectValue, &have) && numberOf(filterValue, &want)) return have < want ? -1 : (have > want ? 1 : 0);
  // An empty name in the filter means the current user, so it must skip valueCompare, which would
  // see the empty value instead of the user's name.
  const bool userName = filterValue.syntax == SYNTAX_DIST_NAME_STRING && filterValue.parts.empty();
  if (objectValue.syntax == filterValue.syntax && !userName) return valueCompare(objectValue, filterValue);
  return comparisonText(objectValue).compare(comparisonText(filterValue));
}

bool valueMatches(const AttrValue& objectValue, const FilterItem& item) {
  const AttrValue& filterValue = *item.value;
  const std::string have = comparisonText(objectValue);
  const std::string want = comparisonText(filterValue);
  switch (item.relation) {
    case RELATION_EQUAL:
      return orderOf(objectValue, filterValue) == 0;
    case RELATION_LESS_EQUAL:
      return orderOf(objectValue, filterValue) <= 0;
    case RELATION_GREATER_EQUAL:
      return orderOf(objectValue, filterValue) >= 0;
    case RELATION_PREFIX:
      // If the object's text is shorter than the wanted one, compare sees only what is there and
      // reports a difference. An empty wanted text matches every object value.
      return have.compare(0, want.size(), want) == 0;
    case RELATION_SUFFIX:
      // The size test must come first, since the subtraction would wrap around for a shorter text.
      return have.size() >= want.size() && have.compare(have.size() - want.size(), want.size(), want) == 0;
    case RELATION_CONTAINS:
      // Names of objects contain another only as a whole value; texts by
      // their characters.
      if (objectValue.syntax == SYNTAX_DIST_NAME_STRING || filterValue.syntax == SYNTAX_DIST_NAME_STRING)
        return have == want;
      return have.find(want) != std::string::npos;
    case RELATION_APPROXIMATE:
      return folded(have) == folded(want);
    default:
      return false;
  }
}

bool itemMatches(const FilterItem& item, const ResultObject& object) {
  const RequestAttribute* attribute = object.attributes.get(CLASS_ANY, item.identifier);
  // Presence asks only for the attribute, so one without values counts too. It has to be decided
  // before the next line, because such an item carries no value.
  if (item.relation == RELATION_PRESENT) return attribute != nullptr;
  if (!attribute || !item.value) return false;
  // One matching value is enough: with the values 3 and 9, "less or equal 5" holds because of the
  // 3.
  return std::any_of(attribute->values.begin(), attribute->values.end(),
                     [&](const ValuePtr& value) { return value && valueMatches(*value, item); });
}

// An empty node matches everything, whatever its combine says. Otherwise items and children count
// alike, and a not node negates their "and": with one match and one miss, `all` is false and the
// node matches.
bool nodeMatches(const FilterNode& node, const ResultObject& object) {
  if (node.isEmpty()) return true;
  bool all = true, any = false;
  for (const FilterItem& item : node.items) {
    const bool match = itemMatches(item, object);
    all = all && match;
    any = any || match;
  }
  for (const auto& child : node.children) {
    const bool match = nodeMatches(*child, object);
    all = all && match;
    any = any || match;
  }
  switch (node.combine) {
    case FILTER_OR:
      return any;
    case FILTER_NOT:
      return !all;
    default:
      return all;
  }
}

}  // namespace

int requestOpenFilter(PrintRequest& request, FilterHandle parent, int combine, FilterHandle* filter) {
  if (!filter) return requestFail(request, PS_BAD_ARGUMENT, "No place was given for the new filter.");
  *filter = nullptr;
  if (combine != FILTER_AND && combine != FILTER_OR && combine != FILTER_NOT)
    return requestFail(request, PS_BAD_ARGUMENT, "A filter combines with and (0), or (1) or not (2), not " +
                                                     std::to_string(combine) + ".");
  // Without this check a foreign handle would hang the new node into another request's tree.
  if (parent && !inTree(request.filter.get(), parent))
    return requestFail(request, PS_BAD_ARGUMENT, "The parent filter does not belong to this request.");
  auto node = std::make_unique<FilterNode>();
  node->combine = combine;
  node->parent = parent;
  *filter = node.get();
  if (parent) {
    parent->children.push_back(std::move(node));
  } else {
    // Without a parent the new node becomes the root and replaces any earlier tree, which is
    // destroyed along with the nodes that older handles point to.
    request.filter = std::move(node);
  }
  return PS_OK;
}

int requestAddFilterItem(PrintRequest& request, FilterHandle filter, int relation, AttributeIdentifier identifier,
                         ValuePtr value) {
  if (!filter || !inTree(request.filter.get(), filter))
    return requestFail(request, PS_BAD_ARGUMENT, "The filter does not belong to this request.");
  if (!knownRelation(relation))
    return requestFail(request, PS_BAD_ARGUMENT, "There is no filter relation " + std::to_string(relation) + ".");
  if (relation != RELATION_PRESENT && !value)
    return requestFail(request, PS_BAD_ARGUMENT, "A filter comparison needs a value to compare with.");
  // A value given with a presence test is dropped, so such items never hold one.
  if (relation == RELATION_PRESENT) value.reset();
  filter->items.push_back({relation, identifier, std::move(value)});
  return PS_OK;
}

// A request without a filter lets every object pass.
bool requestFilterMatches(const PrintRequest& request, const ResultObject& object) {
  return !request.filter || nodeMatches(*request.filter, object);
}

int CC_OpenFilter(RequestHandle request, FilterHandle parent, int combine, FilterHandle* filter) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestOpenFilter(*request, parent, combine, filter);
}

int CC_SetFilterItem(RequestHandle request, FilterHandle filter, int relation, AttributeIdentifier identifier,
                     AttrValue* value) {
  // The value is taken over before any check, so it is released on failure as well and the caller
  // must not use it after the call.
  ValuePtr owned = valueAdopt(value);
  if (!request) return PS_BAD_ARGUMENT;
  return requestAddFilterItem(*request, filter, relation, identifier, std::move(owned));
}

// Tells only whether a tree exists, not whether it has items. A missing request counts as empty
// instead of being an error.
int CC_FilterIsEmpty(RequestHandle request) { return !request || !request->filter; }

// The handle stays owned by the request and is NULL, still with PS_OK, when no filter was opened.
int CC_GetTopFilter(RequestHandle request, FilterHandle* filter) {
  if (!request || !filter) return PS_BAD_ARGUMENT;
  *filter = request->filter.get();
  return PS_OK;
}
