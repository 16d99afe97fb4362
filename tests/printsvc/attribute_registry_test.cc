// The attribute registry: each identifier, OID and name once, every
// identifier and dotted OID that the programs use present, lookups that agree.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "attribute_registry.h"
#include "spoolbase.h"

namespace {

// The attribute identifiers the programs use.
const AttributeIdentifier kUsedAttributes[] = {
    103, 104, 105, 107, 123, 125, 127, 133, 134, 135, 165, 166, 239, 240, 243, 244, 245,  248, 271, 278, 280,
    284, 285, 288, 318, 320, 321, 349, 352, 353, 355, 359, 363, 364, 429, 430, 431, 445,  451, 508, 649, 650,
    651, 652, 654, 655, 657, 658, 659, 661, 663, 667, 670, 672, 674, 678, 679, 681, 682,  685, 689, 690, 691,
    692, 696, 721, 869, 871, 872, 874, 876, 891, 981, 1001, 1010, 1049, 1050, 1053, 1057, 1058, 1059, 1061, 1072, 1074,
    // attribute names of the identifier texts that nothing uses
    351, 664, 668, 671, 673, 675, 683};

// The value identifiers the programs use: states, other enumerated values,
// events of the events table.
const AttributeIdentifier kUsedValues[] = {
    108,  109,  110,  111,  112,  113,  114,  115,  249,  250,  251,  252,  253,  254,  255,  256,  257,  258,  259,
    260,  262,  263,  264,  265,  266,  267,  268,  269,  270,  3032, 892,  893,  1044, 1045, 1046, 1047, 360,  361,
    362,  126,  356,  357,  358,  509,  510,  511,  512,  454,  457,  481,  488,  446,  447,  140,  141,  3001, 996,
    168,  183,  187,  3059, 3060, 201,  3076, 170,  3079, 3080, 3081, 3082, 3083, 3084, 3091, 3092, 3219, 3065, 3195,
    199,  3066, 211,  171,  169,  3237, 3062, 3063, 234,  3064, 3194, 237,  3196, 238,  3236, 3238, 167,  175,  172,
    173,  174,  3248, 184,  3067, 179,  203,  3068, 193,  196,  204,  200,  3077, 205,  3069, 3078, 206,  208,  207,
    209,  191,  3061, 3071, 3074, 3072, 3073, 188,  3085, 3087, 3088, 3089, 210,  176,  177,  3090};

// Every dotted OID of spoolcmd, and the arcs of the OID naming.
const char* const kUsedOids[] = {
    "1.0.10175", "1.2.840.424242", "1.2.826.0.1050.8.1.3.51.0",
    // classes
    "1.0.10175.1.3.1", "1.0.10175.1.3.15", "1.0.10175.1.3.2", "1.0.10175.1.3.3", "1.2.840.424242.1.3.51",
    "1.0.10175.1.3.17", "1.0.10175.1.3.18",
    // report tables
    "1.0.10175.1.3.1.0", "1.0.10175.1.3.1.1", "1.0.10175.1.3.1.3", "1.0.10175.1.3.1.43", "1.0.10175.1.3.1.200",
    "1.0.10175.1.3.1.202", "1.0.10175.1.3.1.212", "1.0.10175.1.3.1.228", "1.0.10175.1.3.1.229", "1.0.10175.1.3.1.82",
    "1.0.10175.1.3.1.81", "1.0.10175.1.3.15.20", "1.0.10175.1.3.1.106", "1.0.10175.1.3.1.64", "1.0.10175.1.3.1.61",
    "1.0.10175.1.3.1.85", "1.0.10175.1.3.2.0", "1.0.10175.1.3.2.5", "1.0.10175.1.3.2.8", "1.0.10175.1.3.0.12",
    "1.0.10175.1.3.0.13", "1.0.10175.1.3.2.2", "1.0.10175.1.3.2.12", "1.0.10175.1.3.3.0", "1.0.10175.1.3.3.3",
    "1.0.10175.1.3.3.7", "1.0.10175.1.3.3.8", "1.0.10175.1.3.3.9", "1.0.10175.1.3.3.10", "1.0.10175.1.3.17.0",
    "1.0.10175.1.3.1.44", "1.0.10175.1.3.1.45", "1.0.10175.1.3.1.38", "1.0.10175.1.3.18.0",
    // request settings, option attributes, pseudo attributes
    "1.2.840.424242.1.7.0.2", "1.2.840.424242.1.7.0.3", "1.2.840.424242.1.7.0.4", "1.2.840.424242.1.7.0.5",
    "1.2.840.424242.1.7.0.6", "1.2.840.424242.1.7.0.7", "1.2.840.424242.1.7.0.8", "1.2.840.424242.1.7.0.10",
    "1.2.840.424242.1.7.0.12", "1.2.840.424242.1.7.0.13", "1.2.840.424242.1.7.0.19", "1.2.840.424242.1.7.0.20",
    "1.2.840.424242.1.7.0.21", "1.2.840.424242.1.7.0.22", "1.2.840.424242.1.7.0.25", "1.2.840.424242.1.7.0.26",
    "1.2.840.424242.1.3.1.15.3", "1.0.10175.1.3.0.10", "1.0.10175.1.3.0.5", "1.0.10175.1.3.1.216",
    "1.0.10175.1.3.1.8", "1.0.10175.1.3.1.88",
    // value OIDs
    "1.2.840.424242.1.6.209.0", "1.2.840.424242.1.6.209.1", "1.0.10175.1.6.109.1", "1.2.840.424242.1.1.6.216.0",
    "1.2.840.424242.1.1.6.216.1"};

// OIDs that name a known attribute of the programs.
const std::pair<const char*, AttributeIdentifier> kOidPairs[] = {
    {"1.0.10175.1.3.1.0", 1057},   {"1.0.10175.1.3.1.1", 133},   {"1.0.10175.1.3.1.3", 134},         {"1.0.10175.1.3.1.43", 244},
    {"1.0.10175.1.3.2.0", 649},   {"1.0.10175.1.3.3.0", 871},         {"1.2.826.0.1050.8.1.3.51.0", 981},
    {"1.2.840.424242.1.7.0.3", 1001}, {"1.2.840.424242.1.7.0.10", 1010}, {"1.2.840.424242.1.7.0.21", 1053},
    {"1.0.10175.1.3.1.82", 320}};

// Passes on the count that registryEntries writes through its out parameter and drops the entry
// pointer, for a check that needs just the size of the table.
size_t entryCount() {
  size_t count = 0;
  registryEntries(&count);
  return count;
}

// One pass over the table feeds three containers, and an insertion that reports false in its
// second member is a duplicate. The checks are EXPECTs, so one run reports all the clashes instead
// of stopping at the first.
TEST(AttributeRegistry, IdentifiersOidsAndNamesAreUnique) {
  size_t count = 0;
  const RegistryEntry* entries = registryEntries(&count);
  std::set<AttributeIdentifier> ids;
  std::set<std::string> oids;
  std::map<std::pair<int, std::string>, AttributeIdentifier> names;
  for (size_t i = 0; i < count; ++i) {
    const RegistryEntry& entry = entries[i];
    SCOPED_TRACE(entry.oid);
    // An identifier of 0 means that the entry has none, so several entries may hold it. Class
    // entries are not exempt: a class code shares one number space with the attribute and value
    // identifiers and must not collide with them.
    if (entry.identifier) {
      EXPECT_TRUE(ids.insert(entry.identifier).second) << "identifier " << entry.identifier;
    }
    EXPECT_TRUE(oids.insert(entry.oid).second);
    // Attributes, classes and the values of RequestedAttributes must differ in name from one
    // another, while the values of any other set need to differ only within that set. So "paused"
    // may stand in JobState and in PrinterState, but a RequestedAttributes value may not repeat an
    // attribute's name.
    const bool sharedNameSpace = entry.kind != RegistryKind::Value || entry.valueSet == ValueSet::RequestedAttributes;
    // The shared space gets -1 to stay apart from the numbers of the sets, which holds as long as
    // no ValueSet enumerator has that value.
    const int space = sharedNameSpace ? -1 : static_cast<int>(entry.valueSet);
    // The key is the pair of space and name, compared byte for byte. emplace keeps the first entry
    // on a clash and returns false, which fails the check.
    EXPECT_TRUE(names.emplace(std::make_pair(space, std::string(entry.name)), entry.identifier).second)
        << "name " << entry.name;
    EXPECT_GT(std::strlen(entry.name), 0u);
  }
}

TEST(AttributeRegistry, OidsLieUnderTheirArcsAndAreWellFormed) {
  size_t count = 0;
  const RegistryEntry* entries = registryEntries(&count);
  for (size_t i = 0; i < count; ++i) {
    const std::string oid = entries[i].oid;
    SCOPED_TRACE(oid);
    // rfind with position 0 can match at the very start only, which makes it a prefix test. An
    // entry under a further naming arc needs its prefix added here.
    const bool underArc = oid.rfind("1.0.10175", 0) == 0 || oid.rfind("1.2.840.424242", 0) == 0 ||
                          oid.rfind("1.2.826.0.1050.8.1.3", 0) == 0;
    EXPECT_TRUE(underArc);
    // Two dots in a row would be an empty arc, and a dot at the end an unfinished one. A leading
    // dot needs no check of its own, since the accepted prefixes all begin with a digit.
    EXPECT_EQ(oid.find(".."), std::string::npos);
    EXPECT_NE(oid.back(), '.');
    EXPECT_EQ(oid.find_first_not_of("0123456789."), std::string::npos);
  }
}

// The identifiers are listed by hand at the top of the file, apart from the table, so an entry
// that is removed or renumbered shows up here. An identifier that the programs start to use has to
// be added to the list that fits its kind.
TEST(AttributeRegistry, EveryIdentifierTheProgramsUseIsPresent) {
  for (AttributeIdentifier id : kUsedAttributes) {
    const RegistryEntry* entry = registryFindById(id);
    // A missing entry ends the test through ASSERT_NE, because the checks after it dereference the
    // pointer; the identifiers further down the list are then not looked at.
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_EQ(entry->kind, RegistryKind::Attribute) << id;
    // Being present is not enough for an attribute: it also needs a syntax and at least one bit in
    // its class mask, as an entry with an empty mask would belong to no class.
    EXPECT_NE(entry->syntax, SYNTAX_NONE) << id;
    EXPECT_NE(entry->classMask, 0u) << id;
  }
  for (AttributeIdentifier id : kUsedValues) {
    const RegistryEntry* entry = registryFindById(id);
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_EQ(entry->kind, RegistryKind::Value) << id;
    // A value is looked up by its set together with its name, so one that is left at NoSet could
    // not be told apart by set.
    EXPECT_NE(entry->valueSet, ValueSet::NoSet) << id;
  }
}

TEST(AttributeRegistry, EveryOidTheProgramsUseIsPresent) {
  // This loop asks for presence alone, so a missing OID does not hide the next ones. The pairs
  // after it also tie an OID to its number, for example 1.0.10175.1.3.1.1 to 133.
  for (const char* oid : kUsedOids) EXPECT_NE(registryFindByOid(oid), nullptr) << oid;
  for (const auto& [oid, id] : kOidPairs) {
    const RegistryEntry* entry = registryFindByOid(oid);
    ASSERT_NE(entry, nullptr) << oid;
    EXPECT_EQ(entry->identifier, id) << oid;
  }
}

TEST(AttributeRegistry, ClassOidsEndInTheirClassCode) {
  // For an entry of kind Class the identifier field holds an ObjectClass code rather than an
  // attribute number. The table pairs each OID with its constant, so 1.0.10175.1.3.15 has to yield
  // CLASS_DOCUMENT.
  const std::pair<const char*, ObjectClass> classes[] = {
      {"1.0.10175.1.3.1", CLASS_JOB},         {"1.0.10175.1.3.15", CLASS_DOCUMENT},
      {"1.0.10175.1.3.2", CLASS_PRINTER},     {"1.0.10175.1.3.3", CLASS_SERVER},
      {"1.2.840.424242.1.3.51", CLASS_QUEUE}, {"1.0.10175.1.3.17", CLASS_INITIAL_JOB},
      {"1.0.10175.1.3.18", CLASS_INITIAL_DOCUMENT}};
  for (const auto& [oid, objectClass] : classes) {
    const RegistryEntry* entry = registryFindByOid(oid);
    ASSERT_NE(entry, nullptr) << oid;
    EXPECT_EQ(entry->kind, RegistryKind::Class);
    EXPECT_EQ(entry->identifier, objectClass);
  }
}

// The results are compared by address, not by content: each lookup has to return a pointer into
// the array that registryEntries hands out. An index that returned copies, or a second entry
// hidden behind an equal key, would fail here.
TEST(AttributeRegistry, LookupsAgreeOnEveryEntry) {
  size_t count = 0;
  const RegistryEntry* entries = registryEntries(&count);
  for (size_t i = 0; i < count; ++i) {
    const RegistryEntry& entry = entries[i];
    SCOPED_TRACE(entry.oid);
    EXPECT_EQ(registryFindByOid(entry.oid), &entry);
    // Entries without an identifier cannot be found by number, so they are checked by OID and name
    // alone.
    if (entry.identifier) {
      EXPECT_EQ(registryFindById(entry.identifier), &entry);
    }
    // Values go through registryFindValue, which needs the set and takes either the name or the
    // OID as text. The other kinds are found by name without a set, and registryFind has to accept
    // their OID as well.
    if (entry.kind == RegistryKind::Value) {
      EXPECT_EQ(registryFindValue(entry.valueSet, entry.name), &entry);
      EXPECT_EQ(registryFindValue(entry.valueSet, entry.oid), &entry);
    } else {
      EXPECT_EQ(registryFindByName(entry.name), &entry);
      EXPECT_EQ(registryFind(entry.oid), &entry);
    }
  }
  // With an empty or cut-down table the loop would pass without testing much, so a lower bound on
  // the size guards the result.
  EXPECT_GT(count, 500u);
}

TEST(AttributeRegistry, NamesFollowTheIdentifierTextsAndIgnoreCase) {
  // These spellings are fixed on purpose: the names are compared with their case here, while the
  // lookup after the loop ignores it.
  const std::pair<AttributeIdentifier, const char*> names[] = {
      {133, "job-name"}, {244, "printer-name-requested"}, {248, "current-job-state"}, {869, "enabled"},
      {981, "queue-name"}, {689, "plex-supported"}, {1001, "requested-attributes"}};
  for (const auto& [id, name] : names) {
    const RegistryEntry* entry = registryFindById(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, name);
  }
  // Both sides are pointers, so the upper-case spelling must reach the very entry that 133 has,
  // not just one of an equal name.
  EXPECT_EQ(registryFindByName("JOB-NAME"), registryFindById(133));
  EXPECT_EQ(registryFindByName("no-such-name"), nullptr);
  // This OID is well formed and lies under the arc of known job entries, so a lookup that settled
  // for the longest known prefix would wrongly find something.
  EXPECT_EQ(registryFindByOid("1.0.10175.1.3.1.999"), nullptr);
  EXPECT_EQ(registryFind(""), nullptr);
}

// Names that come close to a known one: a different length, byte or case of
// a non-letter must miss, whatever the name lookup hashes or folds.
TEST(AttributeRegistry, NameLookupMatchesTheWholeNameOnly) {
  using namespace std::literals;
  // The names are string views because length matters: "job-name\0"sv has nine characters, whereas
  // a plain C string would end at the zero byte and match. The byte 0xAD is '-' (0x2D) with the
  // top bit set, so a comparison that dropped that bit would take JOB\xADNAME for the known name.
  const struct {
    std::string_view name;
    bool found;
  } cases[] = {
      {"Job-Name"sv, true},        {"jOB-nAME"sv, true},       {"job-nam"sv, false},  {"job-name "sv, false},
      {"job-names"sv, false},      {"-job-name"sv, false},     {"job_name"sv, false}, {"job-name\xC9"sv, false},
      {"JOB\xAD" "NAME"sv, false}, {"job-name\0"sv, false},
  };
  // A hit must be the entry of 133 itself and a miss must be null; a near match such as "job-nam"
  // may not return the closest entry.
  for (const auto& c : cases)
    EXPECT_EQ(registryFindByName(c.name), c.found ? registryFindById(133) : nullptr) << c.name;
}

// Callers look names up from buffers they reuse: a text changed in place,
// or a shorter one, is looked up afresh, and many texts in turn each find
// their own entry.
TEST(AttributeRegistry, ABufferThatChangesFindsWhatItHoldsNow) {
  // The order matters, as neighbours differ in ways that a remembered answer could miss:
  // "JOB-NAME" is followed by the one character shorter "job-nam", and a hit by a miss. The last
  // text equals the first, so from one round to the next the buffer also keeps the same content.
  const char* const texts[] = {"job-name", "job-state", "JOB-NAME", "job-nam", "1.0.10175.1.3.1.200",
                               "no-such-attribute", "job-name"};
  // strcpy checks no bound, so a text added to the list has to stay under 64 characters. The
  // longest now is the OID, with 19 and its terminator.
  char buffer[64];
  for (int round = 0; round < 3; ++round) {
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      std::strcpy(buffer, text);
      // The temporary string has storage of its own and serves as the reference: the reused buffer
      // must give the same answer as the same text at another address.
      EXPECT_EQ(registryFind(buffer), registryFind(std::string(text)));
      // This repeats the lookup with the buffer unchanged, so an answer that was remembered from
      // the call before is tested too. The entry is then held against the text itself, since two
      // lookups could agree on a wrong one.
      const RegistryEntry* entry = registryFind(buffer);
      // Null is a proper answer for "job-nam" and "no-such-attribute", so it is let through here;
      // the check after the loops pins down the first of them.
      if (entry != nullptr) {
        EXPECT_TRUE(strcasecmp(entry->name, text) == 0 || std::strcmp(entry->oid, text) == 0);
      }
    }
  }
  EXPECT_EQ(registryFind("job-nam"), nullptr);
  // More texts than a thread remembers, from as many buffers, and again.
  size_t count = 0;
  const RegistryEntry* entries = registryEntries(&count);
  // The names are copied into strings, which gives each its own buffer. The vector is complete
  // before the lookups begin, so the addresses stay the same in both rounds.
  std::vector<std::string> names;
  // Collecting stops at 40 names or at the end of the table, whichever comes first. Values are
  // left out because registryFind is given no set to find them in.
  for (size_t i = 0; i < count && names.size() < 40; ++i)
    if (entries[i].kind == RegistryKind::Attribute) names.push_back(entries[i].name);
  // The first round brings in more texts than are remembered, and the second asks again for those
  // that have been pushed out meanwhile.
  for (int round = 0; round < 2; ++round)
    for (const std::string& name : names) EXPECT_STRCASEEQ(registryFind(name.c_str())->name, name.c_str());
}

TEST(AttributeRegistry, ValueNamesAreScopedByTheirSet) {
  // "paused" is a server, job and printer state alike.
  const RegistryEntry* job = registryFindValue(ValueSet::JobState, "paused");
  // The same text with another set has to lead to another entry, here 266 instead of the 256 of
  // the job state.
  const RegistryEntry* printer = registryFindValue(ValueSet::PrinterState, "paused");
  const RegistryEntry* server = registryFindValue(ValueSet::ServerState, "paused");
  // All three pointers are checked before the identifiers are read through them.
  ASSERT_TRUE(job && printer && server);
  EXPECT_EQ(job->identifier, 256);
  EXPECT_EQ(printer->identifier, 266);
  EXPECT_EQ(server->identifier, 115);
  // A name outside the given set is a miss, even where the set itself is known.
  EXPECT_EQ(registryFindValue(ValueSet::JobState, "idle"), nullptr);
  EXPECT_EQ(registryFindByName("paused"), nullptr);  // values are no attribute names
}

TEST(AttributeRegistry, ClassesOfSharedAttributes) {
  const RegistryEntry* enabled = registryFindById(869);
  ASSERT_NE(enabled, nullptr);
  // One entry can serve several classes through its class mask. The job class is checked as
  // absent, so a mask with all its bits set would not pass.
  for (ObjectClass c : {CLASS_PRINTER, CLASS_SERVER, CLASS_QUEUE}) EXPECT_TRUE(registryEntryHasClass(*enabled, c));
  EXPECT_FALSE(registryEntryHasClass(*enabled, CLASS_JOB));
  // The primary class is a single answer drawn from the entry. The OID of 1010 is
  // 1.2.840.424242.1.7.0.10, in the same arc as requested-attributes (1001), and it still has to
  // count as a job attribute.
  EXPECT_EQ(registryPrimaryClass(*registryFindById(1010)), CLASS_JOB);
  EXPECT_EQ(registryPrimaryClass(*registryFindById(1049)), CLASS_REQUEST);
}

TEST(AttributeRegistry, DynamicIdentifiersKeepTheirTexts) {
  // Interning the same text in the same set twice must give one identifier, so that callers can
  // compare identifiers instead of texts. No exact number is expected, so texts interned earlier
  // in the same process do not disturb the test.
  const AttributeIdentifier a = registryInternText(ValueSet::DocumentFormat, "application/vnd.cups-raw");
  const AttributeIdentifier b = registryInternText(ValueSet::DocumentFormat, "application/vnd.cups-raw");
  const AttributeIdentifier c = registryInternText(ValueSet::JobStateReason, "job-printing");
  // Dynamic identifiers start at REGISTRY_DYNAMIC_FIRST, and this bound is what tells them from
  // the fixed ones of the table.
  EXPECT_GE(a, REGISTRY_DYNAMIC_FIRST);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_STREQ(registryDynamicText(a), "application/vnd.cups-raw");
  EXPECT_STREQ(registryDynamicText(c), "job-printing");
  // A fixed identifier has no dynamic text, although 133 is a known attribute. The next check
  // takes a number inside the dynamic range but far beyond what has been handed out, which must
  // give null rather than read past the stored texts.
  EXPECT_EQ(registryDynamicText(133), nullptr);
  EXPECT_EQ(registryDynamicText(REGISTRY_DYNAMIC_FIRST + 100000), nullptr);
}

TEST(AttributeRegistry, OidLookupShortWritesTheDottedOid) {
  char buffer[OID_SHORT_BUFFER_SIZE];
  // The status is asserted before the buffer is read, since the array is not initialised and holds
  // no text until a call succeeds.
  ASSERT_EQ(OID_LookupShort(133, buffer), PS_OK);
  EXPECT_STREQ(buffer, "1.0.10175.1.3.1.1");
  ASSERT_EQ(OID_LookupShort(981, buffer, sizeof buffer), PS_OK);
  EXPECT_STREQ(buffer, "1.2.826.0.1050.8.1.3.51.0");
  // The buffer still holds the OID of 981 at this point. A failed lookup has to empty it, so that
  // a caller who ignores the status does not go on with the previous OID.
  EXPECT_EQ(OID_LookupShort(999999, buffer), PS_UNKNOWN_ATTRIBUTE);
  EXPECT_STREQ(buffer, "");
  // The OID of 133 has 17 characters and needs 18 bytes with its terminator. Four bytes must be
  // refused as a bad argument, as a shortened OID would name something else.
  char tiny[4];
  EXPECT_EQ(OID_LookupShort(133, tiny, sizeof tiny), PS_BAD_ARGUMENT);
  EXPECT_GT(entryCount(), 0u);
}

// The names the code uses for attributes and request settings stand for
// the registry entries of those names.
TEST(AttributeRegistryTest, NamedConstantsMatchTheirEntries) {
  struct Named {
    AttributeIdentifier identifier;
    const char* name;
  };
  // Each row is followed from constant to entry to name. A constant that is renumbered onto
  // another existing entry is still found by number, and it is the name that gives it away.
  const Named identifiers[] = {
      {ATTR_DESCRIPTOR, "descriptor"},
      {ATTR_STATE, "state"},
      {ATTR_NOTIFICATION_PROFILE, "notification-profile"},
      {ATTR_ASSOCIATED_SERVER, "associated-server"},
      {ATTR_INT_USER_PRIVILEGE, "int-user-privilege"},
      {ATTR_JOB_NAME, "job-name"},
      {ATTR_JOB_OWNER, "job-owner"},
      {ATTR_JOB_COMMENT, "job-comment"},
      {ATTR_JOB_SHEETS, "job-sheets"},
      {ATTR_JOB_HOLD, "job-hold"},
      {ATTR_JOB_PRINT_AFTER, "job-print-after"},
      {ATTR_PRINTER_NAME_REQUESTED, "printer-name-requested"},
      {ATTR_CURRENT_JOB_STATE, "current-job-state"},
      {ATTR_SUBMISSION_TIME, "submission-time"},
      {ATTR_INTERVENING_JOBS, "intervening-jobs"},
      {ATTR_COMPLETION_TIME, "completion-time"},
      {ATTR_NUMBER_OF_DOCUMENTS, "number-of-documents"},
      {ATTR_JOB_STATE_REASONS, "job-state-reasons"},
      {ATTR_JOB_QUEUE_NAME, "job-queue-name"},
      {ATTR_DOCUMENT_NAME, "document-name"},
      {ATTR_DOCUMENT_FILE_NAME, "document-file-name"},
      {ATTR_SIDES, "sides"},
      {ATTR_COPY_COUNT, "copy-count"},
      {ATTR_NUMBER_UP, "number-up"},
      {ATTR_PLEX, "plex"},
      {ATTR_DEFAULT_MEDIUM, "default-medium"},
      {ATTR_TRANSFER_METHOD, "transfer-method"},
      {ATTR_DOCUMENT_FORMAT, "document-format"},
      {ATTR_CONTENT_ORIENTATION, "content-orientation"},
      {ATTR_PRINTER_NAME, "printer-name"},
      {ATTR_PRINTER_LOCATIONS, "printer-locations"},
      {ATTR_PRINTER_MODEL, "printer-model"},
      {ATTR_PRINTER_REALIZATION, "printer-realization"},
      {ATTR_PRINTER_STATE, "printer-state"},
      {ATTR_PRINTER_ASSOCIATED_PRINTERS, "printer-associated-printers"},
      {ATTR_PRINTER_INITIAL_VALUE_JOB, "printer-initial-value-job"},
      {ATTR_PRINTER_INITIAL_VALUE_DOCUMENT, "printer-initial-value-document"},
      {ATTR_MEDIA_SUPPORTED, "media-supported"},
      {ATTR_FINISHINGS_SUPPORTED, "finishings-supported"},
      {ATTR_INPUT_TRAYS_SUPPORTED, "input-trays-supported"},
      {ATTR_OUTPUT_BINS_SUPPORTED, "output-bins-supported"},
      {ATTR_JOB_SHEETS_SUPPORTED, "job-sheets-supported"},
      {ATTR_SIDES_SUPPORTED, "sides-supported"},
      {ATTR_SIDES_READY, "sides-ready"},
      {ATTR_MAXIMUM_COPIES_SUPPORTED, "maximum-copies-supported"},
      {ATTR_DOCUMENT_FORMATS_SUPPORTED, "document-formats-supported"},
      {ATTR_ORIENTATIONS_SUPPORTED, "orientations-supported"},
      {ATTR_PLEX_SUPPORTED, "plex-supported"},
      {ATTR_LAYOUTS_SUPPORTED, "layouts-supported"},
      {ATTR_ASSOCIATED_QUEUE, "associated-queue"},
      {ATTR_PRINTER_MESSAGE, "printer-message"},
      {ATTR_ENABLED, "enabled"},
      {ATTR_SERVER_NAME, "server-name"},
      {ATTR_SERVER_STATE, "server-state"},
      {ATTR_SERVER_ASSOCIATED_PRINTERS, "server-associated-printers"},
      {ATTR_SERVER_TYPE, "server-type"},
      {ATTR_QUEUE_NAME, "queue-name"},
      {ATTR_REQUESTED_ATTRIBUTES, "requested-attributes"},
      {ATTR_PRINT_COMPLETE, "print-complete"},
      {ATTR_INCLUDE_DOCUMENTS, "include-documents"},
      {ATTR_JOB_IDENTIFIER, "job-identifier"},
      {ATTR_JOB_ORIGINATOR, "job-originator"},
      {ATTR_RESULTS_PROFILE, "results-profile"},
      {ATTR_PRINTERS_ASSIGNED, "printers-assigned"},
      {ATTR_FINISHING, "finishing"},
      {ATTR_DOCUMENT_TITLE, "document-title"},
      {ATTR_JOB_TITLE, "job-title"},
      {ATTR_TOTAL_JOB_OCTETS, "total-job-octets"},
      {ATTR_DOCUMENT_SEQUENCE_NUMBER, "document-sequence-number"},
      {ATTR_QUEUED_JOB_COUNT, "queued-job-count"},
      {ATTR_ASSOCIATED_LOGICAL_PRINTERS, "associated-logical-printers"},
      {ATTR_INITIAL_VALUE_JOB_NAME, "initial-value-job-name"},
      {ATTR_INITIAL_VALUE_DOCUMENT_NAME, "initial-value-document-name"},
      {ATTR_JOB_COPIES, "job-copies"},
      {ATTR_DEFAULT_DOCUMENT_FORMAT, "default-document-format"},
  };
  for (const Named& row : identifiers) {
    SCOPED_TRACE(row.name);
    const RegistryEntry* entry = registryFindById(row.identifier);
    // A constant without an entry ends the whole test, the OID rows further down included.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, row.name);
    // The kind is checked besides the name because an attribute and a value may bear the same
    // name, and these constants must stand for attributes.
    EXPECT_EQ(entry->kind, RegistryKind::Attribute);
  }
  struct Oid {
    const char* oid;
    const char* name;
  };
  const Oid oids[] = {
      {OID_REQUESTED_ATTRIBUTES, "requested-attributes"},
      {OID_PRESET_BRIEF, "brief"},
      {OID_PRESET_VERBOSE, "verbose"},
      {OID_PRESET_NONE, "none"},
      {OID_PRESET_ALL, "all"},
      {OID_OBJECT_CLASS, "object-class"},
      {OID_INCLUDE_DOCUMENTS, "include-documents"},
  };
  // The OID constants are text, so they go through registryFindByOid. Only the name is compared
  // here; unlike the rows before, these set no condition on the kind of the entry.
  for (const Oid& row : oids) {
    SCOPED_TRACE(row.name);
    const RegistryEntry* entry = registryFindByOid(row.oid);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, row.name);
  }
}

}  // namespace
