// Helpers of the grammar tests: a request of one command, and what the
// grammars put into it written out as text, so that table rows can say
// which attributes and which filter tree an expression must give.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../client/printsvc/request_private.h"
#include "attribute_registry.h"
#include "cli_parse.h"

namespace grammar_test {

// A request of one command, closed at the end of the test.
struct Request {
  RequestHandle handle = nullptr;
  explicit Request(RequestType type) { EXPECT_EQ(DPAOpenRequest(&handle, type, nullptr), PS_OK); }
  ~Request() { DPACloseRequest(handle); }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
};

inline std::string nameOf(AttributeIdentifier identifier) {
  const RegistryEntry* entry = registryFindById(identifier);
  if (entry) return entry->name;
  std::string text = "#";  // appended, not "#" + ...: GCC 12 warns falsely on that at -O3
  return text += std::to_string(identifier);
}

inline std::string textOf(const AttrValue* value) {
  char* text = nullptr;
  if (CC_AVToText(nullptr, value, &text) != PS_OK || text == nullptr) return "?";
  std::string result = text;
  std::free(text);
  return result;
}

// The request's own attributes in the order they were set, "; " between
// them: the name, the operation ("=" replace, "+=" add, "-=" remove, "=="
// default) and the values, "," between them.
inline std::string attributesOf(RequestHandle request) {
  static const char* const operations[] = {"=", "+=", "-=", "=="};
  std::string out;
  for (const RequestAttribute& attribute : request->attributes.attributes) {
    if (!out.empty()) out += "; ";
    out += nameOf(attribute.identifier);
    out += attribute.operation >= 0 && attribute.operation <= 3 ? operations[attribute.operation] : "?";
    for (size_t i = 0; i < attribute.values.size(); ++i) {
      if (i) out += ",";
      out += textOf(attribute.values[i].get());
    }
  }
  return out;
}

// A filter tree: AND(...), OR(...), NOT(...) of comparisons "name op value"
// (items first, then child nodes).
inline std::string filterOf(const FilterNode& node) {
  static const char* const combinations[] = {"AND", "OR", "NOT"};
  auto relationText = [](int relation) -> std::string {
    switch (relation) {
      case RELATION_LESS_EQUAL: return "<=";
      case RELATION_GREATER_EQUAL: return ">=";
      case RELATION_EQUAL: return "==";
      case RELATION_PRESENT: return "*";
      case RELATION_PREFIX: return "=*";
      case RELATION_CONTAINS: return "*=*";
      case RELATION_SUFFIX: return "*=";
      case RELATION_APPROXIMATE: return "~=";
      default: return "?";
    }
  };
  std::string out = node.combine >= 0 && node.combine <= 2 ? combinations[node.combine] : "?";
  out += "(";
  bool first = true;
  for (const FilterItem& item : node.items) {
    if (!first) out += ", ";
    first = false;
    out += nameOf(item.identifier) + relationText(item.relation);
    if (item.value) out += textOf(item.value.get());
  }
  for (const auto& child : node.children) {
    if (!first) out += ", ";
    first = false;
    out += filterOf(*child);
  }
  return out + ")";
}

// The request's whole filter tree, "" when it has none.
inline std::string filterOf(RequestHandle request) { return request->filter ? filterOf(*request->filter) : ""; }

// A status id as the tables write it.
inline std::string statusText(CliStatus status) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%06x", static_cast<unsigned>(status));
  return buffer;
}

}  // namespace grammar_test
