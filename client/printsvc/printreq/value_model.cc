// The value record: making, deep copies, the total order of CC_AVCompare,
// and the generic CC_AV calls (copy, compare, delete, type, free).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "status_list_private.h"
#include "value_private.h"

void AttrValueDeleter::operator()(AttrValue* value) const { delete value; }

ValuePtr valueMake(ValueSyntax syntax) {
  ValuePtr value(new (std::nothrow) AttrValue());
  if (value) value->syntax = syntax;
  return value;
}

ValuePtr valueClone(const AttrValue* value) {
  if (!value) return nullptr;
  ValuePtr copy(new (std::nothrow) AttrValue());
  if (!copy) return nullptr;
  copy->syntax = value->syntax;
  copy->number = value->number;
  copy->high = value->high;
  copy->hasHigh = value->hasHigh;
  copy->real = value->real;
  copy->realHigh = value->realHigh;
  copy->codeSet = value->codeSet;
  copy->text = value->text;
  std::memcpy(copy->time, value->time, sizeof copy->time);
  copy->events = value->events;
  copy->method = value->method;
  copy->parts.reserve(value->parts.size());
  for (const ValuePtr& part : value->parts) copy->parts.push_back(valueClone(part.get()));
  return copy;
}

namespace {

template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Missing parts sort before present ones.
int comparePart(const AttrValue* a, const AttrValue* b) {
  if (!a || !b) return threeWay(a != nullptr, b != nullptr);
  return valueCompare(*a, *b);
}

// A GeneralizedTime's fields in the order that sorts by time: year (years
// below 100 count from 1900), month, day, hour, minute, second.
long timeKey(const AttrValue& value, int field) {
  static const int order[6] = {2, 1, 0, 3, 4, 5};
  const int index = order[field];
  long part = value.time[index];
  if (index == 2 && part < 100) part += 1900;
  return part;
}

}  // namespace

int valueCompare(const AttrValue& a, const AttrValue& b) {
  if (a.syntax != b.syntax) return threeWay(a.syntax, b.syntax);
  if (a.syntax == SYNTAX_GENERALIZED_TIME) {
    for (int field = 0; field < 6; ++field)
      if (int order = threeWay(timeKey(a, field), timeKey(b, field))) return order;
    return 0;
  }
  if (int order = threeWay(a.number, b.number)) return order;
  // The adding flag of a delivery address says what the caller does with it,
  // not where it delivers: it takes no part in the order.
  if (a.syntax != SYNTAX_DELIVERY_ADDRESS) {
    if (int order = threeWay(a.hasHigh, b.hasHigh)) return order;
    if (int order = threeWay(a.high, b.high)) return order;
  }
  if (int order = threeWay(a.real, b.real)) return order;
  if (int order = threeWay(a.realHigh, b.realHigh)) return order;
  if (int order = a.text.compare(b.text)) return order < 0 ? -1 : 1;
  if (int order = threeWay(a.events, b.events)) return order;
  if (int order = threeWay(a.method, b.method)) return order;
  // A part that one value lacks counts as an absent (NULL) part: a document
  // format made with two NULL further values equals one made without them.
  const size_t parts = std::max(a.parts.size(), b.parts.size());
  for (size_t i = 0; i < parts; ++i) {
    const AttrValue* partA = i < a.parts.size() ? a.parts[i].get() : nullptr;
    const AttrValue* partB = i < b.parts.size() ? b.parts[i].get() : nullptr;
    if (int order = comparePart(partA, partB)) return order;
  }
  return 0;
}

char* blockCopy(const char* bytes, size_t length) {
  char* block = static_cast<char*>(std::malloc(length + 1));
  if (!block) return nullptr;
  if (length) std::memcpy(block, bytes, length);
  block[length] = '\0';
  return block;
}

int CC_AVCopy(StatusList status, const AttrValue* value, AttrValue** copy) {
  if (!value || !copy) return statusFail(status, PS_BAD_ARGUMENT, "CC_AVCopy: no value or no place for the copy");
  ValuePtr made = valueClone(value);
  if (!made) return statusFail(status, PS_NO_MEMORY, "CC_AVCopy: out of memory");
  *copy = valueRelease(std::move(made));
  return PS_OK;
}

int CC_AVCompare(StatusList status, const AttrValue* a, const AttrValue* b, int* order) {
  if (!a || !b || !order) return statusFail(status, PS_BAD_ARGUMENT, "CC_AVCompare: a value or the order is missing");
  *order = valueCompare(*a, *b);
  return PS_OK;
}

int CC_AVDel(StatusList /*status*/, AttrValue* value) {
  valueAdopt(value);  // the owner deletes it on leaving this scope
  return PS_OK;
}

ValueSyntax CC_AVType(const AttrValue* value) { return value ? value->syntax : SYNTAX_NONE; }

void CC_AVFree(void* block) { std::free(block); }
