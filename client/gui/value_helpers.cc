// Small helpers of the GUI library's value code (value_helpers_private.h).
#include <cstring>

#include "value_helpers_private.h"

// Copies texts into malloc'd blocks and reads the simple name out of a value: identificationName
// unwraps at most one object identification and leaves the rest to simpleNameText.
char* copyText(const std::string& text) {
  auto* block = static_cast<char*>(std::malloc(text.size() + 1));
  if (block) std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

std::optional<std::string> simpleNameText(StatusList status, const AttrValue* value) {
  if (CC_AVType(value) != SYNTAX_SIMPLE_NAME) return std::nullopt;
  int codeSet = 0;
  char* bytes = nullptr;
  uint16_t length = 0;
  if (CC_AVGetSimpleName(status, value, &codeSet, &bytes, &length) != PS_OK) return std::nullopt;
  // The block is freed on return, after its bytes are copied; a NULL block gives an empty text,
  // not nothing.
  OwnedText owned(bytes);
  return std::string(bytes ? bytes : "", bytes ? length : 0);
}

std::optional<std::string> identificationName(StatusList status, const AttrValue* identification) {
  if (CC_AVType(identification) != SYNTAX_OBJ_IDENTIFICATION) return simpleNameText(status, identification);
  AttrValue* inner = nullptr;
  if (CC_AVGetObjIdentification(status, identification, &inner) != PS_OK) return std::nullopt;
  // Keeps the inner value alive until its name has been copied out.
  OwnedValue owned(inner);
  return simpleNameText(status, inner);
}
