// OIDs and texts of identifiers: OID_LookupShort and Identifier2Str, with the
// hook through which the GUI library supplies its built-in texts.
#include <atomic>
#include <cctype>
#include <cstring>
#include <string>

#include "attribute_registry.h"
#include "spoolbase.h"
#include "value_private.h"

namespace {

// Turns attribute identifiers into OIDs and readable texts. Identifier2Str asks the installed hook
// first, then the registry's name, then the dynamic text, and hands the result back as a new
// block, while OID_LookupShort copies into the caller's own buffer. The hook is the one piece of
// state kept here, atomic so that it can be set while other threads look up texts.
std::atomic<IdentifierTextHook> textHook{nullptr};

// "job-name" reads "Job Name".
std::string readableName(const char* name) {
  std::string text;
  bool wordStart = true;
  for (const char* c = name; *c; ++c) {
    if (*c == '-') {
      text += ' ';
      wordStart = true;
      continue;
    }
    // toupper is undefined for negative char values, hence the cast.
    text += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    wordStart = false;
  }
  return text;
}

}  // namespace

int OID_LookupShort(AttributeIdentifier identifier, char* buffer, size_t size) {
  if (!buffer || size == 0) return PS_BAD_ARGUMENT;
  buffer[0] = '\0';
  const RegistryEntry* entry = registryFindById(identifier);
  if (!entry) return PS_UNKNOWN_ATTRIBUTE;
  const size_t length = std::strlen(entry->oid);
  // `size` must cover the terminator: an OID of 10 bytes needs 11. Otherwise the buffer stays
  // empty.
  if (length + 1 > size) return PS_BAD_ARGUMENT;
  std::memcpy(buffer, entry->oid, length + 1);
  return PS_OK;
}

void Identifier2StrSetHook(IdentifierTextHook hook) { textHook.store(hook); }

int Identifier2Str(const AttrValue* identifier, char** text) {
  if (!identifier || !text) return PS_BAD_ARGUMENT;
  *text = nullptr;
  if (identifier->syntax != SYNTAX_IDENTIFIER && identifier->syntax != SYNTAX_ATTRIBUTE_REFERENCE)
    return PS_WRONG_SYNTAX;
  const auto id = static_cast<AttributeIdentifier>(identifier->number);
  std::string found;
  // Loaded once, so both calls use the same hook even if another is set meanwhile.
  if (IdentifierTextHook hook = textHook.load(); hook && hook(id)) {
    found = hook(id);
  } else if (const RegistryEntry* entry = registryFindById(id)) {
    found = readableName(entry->name);
  } else if (const char* dynamic = registryDynamicText(id)) {
    found = dynamic;
  } else {
    return PS_UNKNOWN_ATTRIBUTE;
  }
  *text = blockCopy(found);
  return *text ? PS_OK : PS_NO_MEMORY;
}
