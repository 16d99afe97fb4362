// The attribute registry of the print service: one table of every attribute,
// enumerated value and object class, with its identifier, dotted OID, name,
// syntax and classes.  Lookups are binary searches over static sorted
// indexes: no allocation.  The table is written down in docs/attributes.md.
#pragma once

#include <cstdint>
#include <string_view>

#include "printsvc_types.h"

enum class RegistryKind : uint8_t { Attribute, Value, ObjectClass, Arc };

struct RegistryEntry {
  AttributeIdentifier identifier;  // 0 when the entry has no identifier (OID-only entries)
  const char* oid;                 // dotted OID; never NULL
  const char* name;                // hyphenated name ("job-name", "pending"); never NULL
  ValueSyntax syntax;              // attributes: the syntax of the values; others SYNTAX_NONE
  uint64_t classMask;              // attributes: bit registryClassBit(c) per ObjectClass c
  RegistryKind kind;
  // Values: the attribute whose value this is (0 when shared by several).
  AttributeIdentifier valueOf;
  // Attributes that are request settings spoolcmd sets; 1 when the text
  // parser accepts a text for them (form 4).
  bool settable;
};

// The bit of an ObjectClass in RegistryEntry::classMask (classes 0 to 63).
constexpr uint64_t registryClassBit(ObjectClass objectClass) {
  return objectClass >= 0 && objectClass < 64 ? (uint64_t{1} << objectClass) : 0;
}
// True when the entry belongs to the class (CLASS_ANY: always).
bool registryEntryHasClass(const RegistryEntry& entry, ObjectClass objectClass);

// Lookups; NULL when absent.
const RegistryEntry* registryFindById(AttributeIdentifier identifier);
const RegistryEntry* registryFindByOid(std::string_view oid);
const RegistryEntry* registryFindByName(std::string_view name);  // exact, case-insensitive
// By OID when the text starts with a digit, else by name.
const RegistryEntry* registryFind(std::string_view oidOrName);
// The first class of an attribute (the lowest class bit; CLASS_REQUEST when none).
ObjectClass registryPrimaryClass(const RegistryEntry& entry);

// Every entry, in table order.
const RegistryEntry* registryEntries(size_t* count);
