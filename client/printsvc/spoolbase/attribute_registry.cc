// Lookups in the attribute registry: indexes over the static table, built
// once without allocation: identifiers sorted; OIDs through a hash and names
// through a case-blind one, since reports look an attribute up once per
// object and column.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "attribute_registry.h"
#include "attribute_table_private.h"

namespace {

constexpr size_t kMaxEntries = 1024;

constexpr size_t kNameSlots = 2 * kMaxEntries;  // a power of two, at most half full

// Registry names are ASCII; folding only A-Z keeps the lookup independent of
// the locale a program sets.
constexpr unsigned char foldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// A value's name is unique only within its set, so its key carries the set.
struct NameKey {
  ValueSet set;
  std::string_view name;
};
NameKey nameKeyOf(const RegistryEntry& entry) {
  // Attributes, classes, presets and arcs share one name space (set None).
  const bool ownNameSpace = entry.kind == RegistryKind::Value && entry.valueSet != ValueSet::RequestedAttributes;
  return {ownNameSpace ? entry.valueSet : ValueSet::NoSet, entry.name};
}
bool sameNameKey(const NameKey& a, const NameKey& b) {
  if (a.set != b.set || a.name.size() != b.name.size()) return false;
  for (size_t i = 0; i < a.name.size(); ++i)
    if (foldAscii(static_cast<unsigned char>(a.name[i])) != foldAscii(static_cast<unsigned char>(b.name[i]))) return false;
  return true;
}
size_t hashOid(std::string_view oid) {
  uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (char c : oid) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return static_cast<size_t>(hash ^ (hash >> 29));
}
size_t hashNameKey(const NameKey& key) {
  uint64_t hash = 1469598103934665603ULL ^ static_cast<uint64_t>(key.set);  // FNV-1a
  for (char c : key.name) hash = (hash ^ foldAscii(static_cast<unsigned char>(c))) * 1099511628211ULL;
  return static_cast<size_t>(hash ^ (hash >> 29));
}

struct Indexes {
  std::array<const RegistryEntry*, kMaxEntries> byId{};
  std::array<const RegistryEntry*, kNameSlots> oidSlots{};   // open addressing, linear probing
  std::array<const RegistryEntry*, kNameSlots> nameSlots{};  // the same
  size_t idCount = 0;
  size_t count = 0;

  Indexes() {
    count = std::min(kRegistryTableSize, kMaxEntries);
    for (size_t i = 0; i < count; ++i) {
      const RegistryEntry* entry = &kRegistryTable[i];
      if (entry->identifier != 0) byId[idCount++] = entry;
      insertOid(entry);
      insertName(entry);
    }
    std::sort(byId.begin(), byId.begin() + idCount,
              [](auto* a, auto* b) { return a->identifier < b->identifier; });
  }

  const RegistryEntry* findOid(std::string_view oid) const {
    for (size_t slot = hashOid(oid) & (kNameSlots - 1);; slot = (slot + 1) & (kNameSlots - 1)) {
      const RegistryEntry* entry = oidSlots[slot];
      if (!entry || entry->oid == oid) return entry;
    }
  }

  const RegistryEntry* findName(const NameKey& key) const {
    for (size_t slot = hashNameKey(key) & (kNameSlots - 1);; slot = (slot + 1) & (kNameSlots - 1)) {
      const RegistryEntry* entry = nameSlots[slot];
      if (!entry || sameNameKey(nameKeyOf(*entry), key)) return entry;
    }
  }

 private:
  // OIDs are unique in the table (its tests check it); the first one wins.
  void insertOid(const RegistryEntry* entry) {
    for (size_t slot = hashOid(entry->oid) & (kNameSlots - 1);; slot = (slot + 1) & (kNameSlots - 1)) {
      if (!oidSlots[slot]) {
        oidSlots[slot] = entry;
        return;
      }
      if (oidSlots[slot]->oid == std::string_view(entry->oid)) return;
    }
  }

  // The first table entry of a name wins, as the table lists it.
  void insertName(const RegistryEntry* entry) {
    const NameKey key = nameKeyOf(*entry);
    for (size_t slot = hashNameKey(key) & (kNameSlots - 1);; slot = (slot + 1) & (kNameSlots - 1)) {
      if (!nameSlots[slot]) {
        nameSlots[slot] = entry;
        return;
      }
      if (sameNameKey(nameKeyOf(*nameSlots[slot]), key)) return;
    }
  }
};

const Indexes& indexes() {
  static const Indexes built;
  return built;
}

const RegistryEntry* findName(const NameKey& key) { return indexes().findName(key); }

// A dotted OID: digits and dots only, with at least one dot ("2-up" and
// "7x9-envelope" are names).
bool looksLikeOid(std::string_view text) {
  return text.find('.') != std::string_view::npos && text.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Dynamic identifiers: texts met at run time that the table lacks.
struct DynamicTexts {
  std::mutex lock;
  std::deque<std::string> texts;  // deque: the c_str() of earlier texts stays valid
  std::map<std::pair<ValueSet, std::string>, AttributeIdentifier> byText;
};
DynamicTexts& dynamicTexts() {
  static DynamicTexts table;
  return table;
}

}  // namespace

bool registryEntryHasClass(const RegistryEntry& entry, ObjectClass objectClass) {
  return objectClass == CLASS_ANY || (entry.classMask & registryClassBit(objectClass)) != 0;
}

const RegistryEntry* registryFindById(AttributeIdentifier identifier) {
  if (identifier == 0) return nullptr;
  const Indexes& index = indexes();
  auto* end = index.byId.begin() + index.idCount;
  auto* it = std::lower_bound(index.byId.begin(), end, identifier,
                              [](const RegistryEntry* entry, AttributeIdentifier id) { return entry->identifier < id; });
  return it != end && (*it)->identifier == identifier ? *it : nullptr;
}

const RegistryEntry* registryFindByOid(std::string_view oid) { return indexes().findOid(oid); }

const RegistryEntry* registryFindByName(std::string_view name) { return findName({ValueSet::NoSet, name}); }

namespace {

// The texts a thread looked up last, by where the caller keeps them: a
// report asks for the same few attributes, from the same strings, for every
// object it shows.  The table never changes, so a text found again (same
// place, same bytes) has the same entry.  Looked through in turn, the
// oldest replaced first, so that a report's columns never push each other out.
struct RecentLookup {
  const char* data = nullptr;
  std::string text;
  const RegistryEntry* entry = nullptr;
};
constexpr size_t kRecentLookups = 16;

struct RecentLookups {
  std::array<RecentLookup, kRecentLookups> slots;
  size_t next = 0;  // the slot to replace next
};

const RegistryEntry* findUncached(std::string_view oidOrName) {
  return looksLikeOid(oidOrName) ? registryFindByOid(oidOrName) : registryFindByName(oidOrName);
}

}  // namespace

const RegistryEntry* registryFind(std::string_view oidOrName) {
  if (oidOrName.empty()) return nullptr;
  thread_local RecentLookups recent;
  for (const RecentLookup& slot : recent.slots)
    if (slot.data == oidOrName.data() && slot.text == oidOrName) return slot.entry;
  RecentLookup& slot = recent.slots[recent.next];
  recent.next = (recent.next + 1) % kRecentLookups;
  slot.entry = findUncached(oidOrName);
  slot.data = oidOrName.data();
  slot.text = oidOrName;
  return slot.entry;
}

ObjectClass registryPrimaryClass(const RegistryEntry& entry) {
  return entry.kind == RegistryKind::Attribute ? entry.primaryClass : CLASS_REQUEST;
}

bool registryValueInSet(const RegistryEntry& entry, ValueSet set) {
  switch (set) {
    case ValueSet::NoSet:
      return false;
    case ValueSet::RequestedAttributes:
      return entry.kind == RegistryKind::Attribute || entry.kind == RegistryKind::Class ||
             (entry.kind == RegistryKind::Value && entry.valueSet == ValueSet::RequestedAttributes);
    case ValueSet::ObjectClasses:
      return entry.kind == RegistryKind::Class;
    case ValueSet::JobAttributes:
      return entry.kind == RegistryKind::Attribute && registryEntryHasClass(entry, CLASS_JOB);
    case ValueSet::DocumentAttributes:
      return entry.kind == RegistryKind::Attribute && registryEntryHasClass(entry, CLASS_DOCUMENT);
    default:
      return entry.kind == RegistryKind::Value && entry.valueSet == set;
  }
}

const RegistryEntry* registryFindValue(ValueSet set, std::string_view nameOrOid) {
  if (nameOrOid.empty() || set == ValueSet::NoSet) return nullptr;
  const RegistryEntry* entry = nullptr;
  if (looksLikeOid(nameOrOid)) {
    entry = registryFindByOid(nameOrOid);
  } else {
    const bool sharedNames = set == ValueSet::RequestedAttributes || set == ValueSet::ObjectClasses ||
                             set == ValueSet::JobAttributes || set == ValueSet::DocumentAttributes;
    entry = findName({sharedNames ? ValueSet::NoSet : set, nameOrOid});
  }
  return entry && registryValueInSet(*entry, set) ? entry : nullptr;
}

AttributeIdentifier registryInternText(ValueSet set, std::string_view text) {
  DynamicTexts& table = dynamicTexts();
  std::lock_guard guard(table.lock);
  auto key = std::make_pair(set, std::string(text));
  if (auto it = table.byText.find(key); it != table.byText.end()) return it->second;
  const AttributeIdentifier identifier = REGISTRY_DYNAMIC_FIRST + static_cast<AttributeIdentifier>(table.texts.size());
  table.texts.emplace_back(text);
  table.byText.emplace(std::move(key), identifier);
  return identifier;
}

const char* registryDynamicText(AttributeIdentifier identifier) {
  DynamicTexts& table = dynamicTexts();
  std::lock_guard guard(table.lock);
  if (identifier < REGISTRY_DYNAMIC_FIRST) return nullptr;
  const size_t index = static_cast<size_t>(identifier - REGISTRY_DYNAMIC_FIRST);
  return index < table.texts.size() ? table.texts[index].c_str() : nullptr;
}

const RegistryEntry* registryEntries(size_t* count) {
  if (count) *count = kRegistryTableSize;
  return kRegistryTable;
}
