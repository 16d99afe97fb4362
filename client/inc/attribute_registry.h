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

// ---- attributes the code names --------------------------------------------------
// The identifiers of the attributes that the library and the GUI name in
// their code, each named as its registry entry is (the registry tests check
// every one against the table).
inline constexpr AttributeIdentifier ATTR_DESCRIPTOR = 105;
inline constexpr AttributeIdentifier ATTR_STATE = 107;
inline constexpr AttributeIdentifier ATTR_NOTIFICATION_PROFILE = 123;
inline constexpr AttributeIdentifier ATTR_ASSOCIATED_SERVER = 125;
inline constexpr AttributeIdentifier ATTR_INT_USER_PRIVILEGE = 127;
inline constexpr AttributeIdentifier ATTR_JOB_NAME = 133;
inline constexpr AttributeIdentifier ATTR_JOB_OWNER = 134;
inline constexpr AttributeIdentifier ATTR_JOB_COMMENT = 135;
inline constexpr AttributeIdentifier ATTR_JOB_SHEETS = 165;
inline constexpr AttributeIdentifier ATTR_JOB_HOLD = 239;
inline constexpr AttributeIdentifier ATTR_JOB_PRINT_AFTER = 240;
inline constexpr AttributeIdentifier ATTR_PRINTER_NAME_REQUESTED = 244;
inline constexpr AttributeIdentifier ATTR_CURRENT_JOB_STATE = 248;
inline constexpr AttributeIdentifier ATTR_SUBMISSION_TIME = 271;
inline constexpr AttributeIdentifier ATTR_INTERVENING_JOBS = 278;
inline constexpr AttributeIdentifier ATTR_COMPLETION_TIME = 284;
inline constexpr AttributeIdentifier ATTR_NUMBER_OF_DOCUMENTS = 285;
inline constexpr AttributeIdentifier ATTR_JOB_STATE_REASONS = 288;
inline constexpr AttributeIdentifier ATTR_JOB_QUEUE_NAME = 318;
inline constexpr AttributeIdentifier ATTR_DOCUMENT_NAME = 320;
inline constexpr AttributeIdentifier ATTR_DOCUMENT_FILE_NAME = 321;
inline constexpr AttributeIdentifier ATTR_SIDES = 349;
inline constexpr AttributeIdentifier ATTR_COPY_COUNT = 352;
inline constexpr AttributeIdentifier ATTR_NUMBER_UP = 355;
inline constexpr AttributeIdentifier ATTR_PLEX = 359;
inline constexpr AttributeIdentifier ATTR_DEFAULT_MEDIUM = 430;
inline constexpr AttributeIdentifier ATTR_TRANSFER_METHOD = 445;
inline constexpr AttributeIdentifier ATTR_DOCUMENT_FORMAT = 451;
inline constexpr AttributeIdentifier ATTR_CONTENT_ORIENTATION = 508;
inline constexpr AttributeIdentifier ATTR_PRINTER_NAME = 649;
inline constexpr AttributeIdentifier ATTR_PRINTER_LOCATIONS = 650;
inline constexpr AttributeIdentifier ATTR_PRINTER_MODEL = 651;
inline constexpr AttributeIdentifier ATTR_PRINTER_REALIZATION = 652;
inline constexpr AttributeIdentifier ATTR_PRINTER_STATE = 654;
inline constexpr AttributeIdentifier ATTR_PRINTER_ASSOCIATED_PRINTERS = 655;
inline constexpr AttributeIdentifier ATTR_PRINTER_INITIAL_VALUE_JOB = 657;
inline constexpr AttributeIdentifier ATTR_PRINTER_INITIAL_VALUE_DOCUMENT = 658;
inline constexpr AttributeIdentifier ATTR_MEDIA_SUPPORTED = 661;
inline constexpr AttributeIdentifier ATTR_FINISHINGS_SUPPORTED = 663;
inline constexpr AttributeIdentifier ATTR_INPUT_TRAYS_SUPPORTED = 667;
inline constexpr AttributeIdentifier ATTR_OUTPUT_BINS_SUPPORTED = 670;
inline constexpr AttributeIdentifier ATTR_JOB_SHEETS_SUPPORTED = 672;
inline constexpr AttributeIdentifier ATTR_SIDES_SUPPORTED = 678;
inline constexpr AttributeIdentifier ATTR_SIDES_READY = 679;
inline constexpr AttributeIdentifier ATTR_MAXIMUM_COPIES_SUPPORTED = 681;
inline constexpr AttributeIdentifier ATTR_DOCUMENT_FORMATS_SUPPORTED = 682;
inline constexpr AttributeIdentifier ATTR_ORIENTATIONS_SUPPORTED = 685;
inline constexpr AttributeIdentifier ATTR_PLEX_SUPPORTED = 689;
inline constexpr AttributeIdentifier ATTR_LAYOUTS_SUPPORTED = 690;
inline constexpr AttributeIdentifier ATTR_ASSOCIATED_QUEUE = 696;
inline constexpr AttributeIdentifier ATTR_PRINTER_MESSAGE = 721;
inline constexpr AttributeIdentifier ATTR_ENABLED = 869;
inline constexpr AttributeIdentifier ATTR_SERVER_NAME = 871;
inline constexpr AttributeIdentifier ATTR_SERVER_STATE = 872;
inline constexpr AttributeIdentifier ATTR_SERVER_ASSOCIATED_PRINTERS = 874;
inline constexpr AttributeIdentifier ATTR_SERVER_TYPE = 891;
inline constexpr AttributeIdentifier ATTR_QUEUE_NAME = 981;
inline constexpr AttributeIdentifier ATTR_REQUESTED_ATTRIBUTES = 1001;
inline constexpr AttributeIdentifier ATTR_PRINT_COMPLETE = 1010;
inline constexpr AttributeIdentifier ATTR_INCLUDE_DOCUMENTS = 1050;
inline constexpr AttributeIdentifier ATTR_JOB_IDENTIFIER = 1057;
inline constexpr AttributeIdentifier ATTR_JOB_ORIGINATOR = 1058;
inline constexpr AttributeIdentifier ATTR_RESULTS_PROFILE = 1059;
inline constexpr AttributeIdentifier ATTR_PRINTERS_ASSIGNED = 1061;
inline constexpr AttributeIdentifier ATTR_FINISHING = 1072;
inline constexpr AttributeIdentifier ATTR_DOCUMENT_TITLE = 1074;
inline constexpr AttributeIdentifier ATTR_JOB_TITLE = 4001;
inline constexpr AttributeIdentifier ATTR_TOTAL_JOB_OCTETS = 4002;
inline constexpr AttributeIdentifier ATTR_DOCUMENT_SEQUENCE_NUMBER = 4003;
inline constexpr AttributeIdentifier ATTR_QUEUED_JOB_COUNT = 4004;
inline constexpr AttributeIdentifier ATTR_ASSOCIATED_LOGICAL_PRINTERS = 4005;
inline constexpr AttributeIdentifier ATTR_INITIAL_VALUE_JOB_NAME = 4006;
inline constexpr AttributeIdentifier ATTR_INITIAL_VALUE_DOCUMENT_NAME = 4007;
inline constexpr AttributeIdentifier ATTR_JOB_COPIES = 4009;
inline constexpr AttributeIdentifier ATTR_DEFAULT_DOCUMENT_FORMAT = 4018;

// The request settings that the library honours, by the OIDs that spoolcmd
// sets them with: the requested attributes and their presets, the object
// class to list and whether a job's documents are listed with it.
inline constexpr const char* OID_REQUESTED_ATTRIBUTES = "1.2.840.424242.1.7.0.3";
inline constexpr const char* OID_PRESET_BRIEF = "1.2.840.424242.1.7.0.4";
inline constexpr const char* OID_PRESET_VERBOSE = "1.2.840.424242.1.7.0.5";
inline constexpr const char* OID_PRESET_NONE = "1.2.840.424242.1.7.0.6";
inline constexpr const char* OID_PRESET_ALL = "1.2.840.424242.1.7.0.7";
inline constexpr const char* OID_OBJECT_CLASS = "1.2.840.424242.1.7.0.12";  // the class to act on or list
inline constexpr const char* OID_INCLUDE_DOCUMENTS = "1.2.840.424242.1.7.0.19";
