// Small helpers of the GUI library's value code: owning handles for values
// and blocks handed out by the print service, and the name inside an
// object identification.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "printvalue.h"

// Deletes a value handed out by the library (CC_AVDel under no status list:
// the list only records messages).
struct ValueDeleter {
  void operator()(AttrValue* value) const { CC_AVDel(nullptr, value); }
};
using OwnedValue = std::unique_ptr<AttrValue, ValueDeleter>;

struct BlockDeleter {
  void operator()(void* block) const { std::free(block); }
};
using OwnedText = std::unique_ptr<char, BlockDeleter>;

// A malloc'd copy of `text` (freed with free); NULL when memory runs out.
char* copyText(const std::string& text);

// The text of a simple name (any code set), or nothing.
std::optional<std::string> simpleNameText(StatusList status, const AttrValue* value);
// The name an object identification (or its inner simple name) holds, or
// nothing when it holds no simple name.
std::optional<std::string> identificationName(StatusList status, const AttrValue* identification);
