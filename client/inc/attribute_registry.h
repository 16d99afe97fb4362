// The attribute registry of the print service: one table of every attribute,
// enumerated value and object class, with its identifier, dotted OID, name,
// syntax and classes.  Lookups are binary searches over static sorted
// indexes: no allocation.  The table is written down in docs/attributes.md.
#pragma once

#include <cstdint>
#include <string_view>

#include "printsvc_types.h"

enum class RegistryKind : uint8_t { Attribute, Value, Class, Arc };

// Sets of enumerated values: a value belongs to one set; an attribute of
// Identifier (or NameOrOID, DocFormat, ...) syntax takes its values from one.
// Names of values are unique only within their set.
enum class ValueSet : uint8_t {
  NoSet,
  ServerState,     // 107, 872
  JobState,        // 248
  PrinterState,    // 654
  JobStateReason,  // 288
  ServerType,      // 891
  Privilege,       // 127
  Plex,            // 359, 689
  NumberUp,        // 355, 690
  Orientation,     // 508, 685
  DocumentFormat,  // 451, 682
  TransferMethod,  // 445
  DeliveryMethod,  // the method of 123
  Event,           // the events of 123
  Shutdown,        // 1053
  OutputBin,       // 670, the bin of 1059
  Finishing,       // 663, 1072
  InputTray,       // 431, 667
  Medium,          // 430, 661, 351
  TransferState,
  Connection,      // connection types, flow control, parity
  CopyMode,
  Numbers,         // numbers and codes of the identifier texts
  Truth,           // the value OIDs of false and true
  ReportStyle,     // 1.2.840.424242.1.7.0.8
  RequestedAttributes,  // 1001: any attribute or class, and the report presets
  ObjectClasses,        // 1.2.840.424242.1.7.0.12: the object classes
  JobAttributes,        // any attribute of the job class
  DocumentAttributes,   // any attribute of the document class
};

struct RegistryEntry {
  AttributeIdentifier identifier;  // 0 when the entry has no identifier (OID-only entries)
  const char* oid;                 // dotted OID; never NULL
  const char* name;                // hyphenated name ("job-name", "pending"); never NULL
  ValueSyntax syntax;              // attributes: the syntax of the values; others SYNTAX_NONE
  uint64_t classMask;              // attributes: bit registryClassBit(c) per ObjectClass c
  RegistryKind kind;
  // Values: the attribute whose value this is (0 when shared by several).
  AttributeIdentifier valueOf;
  // True when the text parser accepts a text for the attribute (form 4).
  bool settable;
  // Attributes: the class they are set under when a caller names no class
  // (DPA calls); values, classes, arcs: CLASS_REQUEST.
  ObjectClass primaryClass;
  // Attributes: the set their values come from; values: the set they are in.
  ValueSet valueSet;
  // Attributes: bit t set when requests of type t refuse the attribute.
  uint32_t refusedRequestTypes;
};

// The bit of an ObjectClass in RegistryEntry::classMask (classes 0 to 63).
constexpr uint64_t registryClassBit(ObjectClass code) {
  return code >= 0 && code < 64 ? (uint64_t{1} << code) : 0;
}
// True when the entry belongs to the class (CLASS_ANY: always).
bool registryEntryHasClass(const RegistryEntry& entry, ObjectClass objectClass);

// Lookups; NULL when absent.
const RegistryEntry* registryFindById(AttributeIdentifier identifier);
const RegistryEntry* registryFindByOid(std::string_view oid);
// Attributes, classes, presets and arcs by name (exact, case-insensitive);
// values by name only through registryFindValue.
const RegistryEntry* registryFindByName(std::string_view name);
// By OID when the text is one (digits and dots), else by name.
const RegistryEntry* registryFind(std::string_view oidOrName);
// The class an attribute is set under when no class is named (its
// primaryClass; CLASS_REQUEST for entries that are no attribute).
ObjectClass registryPrimaryClass(const RegistryEntry& entry);

// The value of `set` named `name` (case-insensitive) or with that OID; NULL
// when absent.  For the sets of attributes and classes, the attribute or
// class entry.
const RegistryEntry* registryFindValue(ValueSet set, std::string_view nameOrOid);
// True when `entry` is a member of `set` (for the attribute and class sets:
// an attribute, class or preset that the set admits).
bool registryValueInSet(const RegistryEntry& entry, ValueSet set);

// Identifiers that the library gives out at run time for values that the
// table lacks (MIME types, IPP keywords), from 100000 up, each with its text.
// registryInternText allocates (once per new text); the lookups do not.
inline constexpr AttributeIdentifier REGISTRY_DYNAMIC_FIRST = 100000;
AttributeIdentifier registryInternText(ValueSet set, std::string_view text);
// The text of a dynamic identifier, NULL when it is none.
const char* registryDynamicText(AttributeIdentifier identifier);

// Every entry, in table order.
const RegistryEntry* registryEntries(size_t* count);
