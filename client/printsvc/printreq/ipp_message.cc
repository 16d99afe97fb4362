// Reading the values of decoded IPP messages, and the few crossings to
// libcups's form: answers libcups read itself come in through its encoder,
// and attribute values go out to requests and to its value texts.
#include <strings.h>

#include <cstring>

#include "ipp_message_private.h"

namespace {

// Moves attribute values between the decoded form and libcups's ipp_t, and gives typed access to
// the decoded ones. The getters check tag and index before they touch a value, so a mismatch reads
// as 0, NULL or an empty span. Both ways out to libcups, copying into a request and formatting as
// text, go through addValues, which picks the libcups adder by tag and calls itself through
// ippMessageAttributeAdd for collections. The way in writes an ipp_t to bytes and hands them to
// the ordinary decoder, so both sources give the same structures.
bool inRange(const IppAttribute& attribute, int index) { return index >= 0 && index < attribute.count(); }

// Adds the values of `attribute` to `ipp`.
void addValues(ipp_t* ipp, ipp_tag_t group, const char* name, const IppAttribute& attribute) {
  const auto& values = attribute.values;
  const int count = attribute.count();
  const int tag = attribute.tag;
  // Tags 0x10 to 0x1f are IPP's out-of-band values, which carry no data. An attribute without
  // values goes out as no-value. This has to come first, because the code below reads values[0].
  if (count == 0 || (tag >= 0x10 && tag <= 0x1f)) {
    ippAddOutOfBand(ipp, group, count == 0 ? IPP_TAG_NOVALUE : attribute.tag, name);
    return;
  }
  switch (tag) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM: {
      std::vector<int> numbers;
      for (const IppValue& value : values) numbers.push_back(value.integer);
      ippAddIntegers(ipp, group, attribute.tag, name, count, numbers.data());
      return;
    }
    case IPP_TAG_BOOLEAN: {
      std::vector<char> flags;
      // ippAddBooleans wants an array of char, which std::vector<bool> could not supply.
      for (const IppValue& value : values) flags.push_back(static_cast<char>(value.integer));
      ippAddBooleans(ipp, group, name, count, flags.data());
      return;
    }
    case IPP_TAG_RANGE: {
      // libcups takes the bounds as parallel arrays: the ranges 1-5 and 8-10 become lower {1, 8}
      // and upper {5, 10}.
      std::vector<int> lower, upper;
      for (const IppValue& value : values) {
        lower.push_back(value.integer);
        upper.push_back(value.upper);
      }
      ippAddRanges(ipp, group, name, count, lower.data(), upper.data());
      return;
    }
    case IPP_TAG_RESOLUTION: {
      std::vector<int> x, y;
      for (const IppValue& value : values) {
        x.push_back(value.integer);
        y.push_back(value.upper);
      }
      ippAddResolutions(ipp, group, name, count, static_cast<ipp_res_t>(values[0].units), x.data(), y.data());
      return;
    }
    case IPP_TAG_DATE: {
      ipp_attribute_t* added = ippAddDate(ipp, group, name, reinterpret_cast<const ipp_uchar_t*>(values[0].text));
      // ippAddDate makes one value only. The rest are appended in index order, and the pointer
      // goes by address because libcups may move the attribute when it grows.
      for (int i = 1; i < count; ++i) ippSetDate(ipp, &added, i, reinterpret_cast<const ipp_uchar_t*>(values[i].text));
      return;
    }
    case IPP_TAG_BEGIN_COLLECTION: {
      std::vector<ipp_t*> collections;
      for (const IppValue& value : values) {
        ipp_t* collection = ippNew();
        // Members belong to no group of their own, hence IPP_TAG_ZERO. A member that is itself a
        // collection recurses through here again.
        for (const IppAttribute& member : value.members)
          ippMessageAttributeAdd(collection, IPP_TAG_ZERO, member.name.data(), member);
        collections.push_back(collection);
      }
      ippAddCollections(ipp, group, name, count, const_cast<const ipp_t**>(collections.data()));
      // ippAddCollections takes its own reference to each collection, so this only drops the local
      // one.
      for (ipp_t* collection : collections) ippDelete(collection);
      return;
    }
    default: break;
  }
  // A non-NULL string(0) means that the tag is one of the string tags, so every value has its
  // text.
  if (attribute.string(0)) {
    std::vector<const char*> texts;
    for (const IppValue& value : values) texts.push_back(value.text);
    ippAddStrings(ipp, group, attribute.tag, name, count, values[0].language, texts.data());
    return;
  }
  if (tag != IPP_TAG_STRING) {  // a tag libcups has no values of: the tag alone
    ippAddOutOfBand(ipp, group, attribute.tag, name);
    return;
  }
  // Octet strings are passed with their lengths, so a NUL byte inside one survives.
  ipp_attribute_t* added = ippAddOctetString(ipp, group, name, values[0].text, static_cast<int>(values[0].length));
  for (int i = 1; i < count; ++i) ippSetOctetString(ipp, &added, i, values[i].text, static_cast<int>(values[i].length));
}

// Output callback for ippWriteIO. It reports the full length, since a smaller count would read as
// a failed write.
ssize_t appendBytes(void* context, ipp_uchar_t* buffer, size_t length) {
  static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(buffer), length);
  return static_cast<ssize_t>(length);
}

}  // namespace

int IppAttribute::integer(int index) const {
  return (tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM) && inRange(*this, index) ? values[index].integer : 0;
}

int IppAttribute::boolean(int index) const {
  return tag == IPP_TAG_BOOLEAN && inRange(*this, index) ? values[index].integer : 0;
}

int IppAttribute::range(int index, int* upper) const {
  const bool ok = tag == IPP_TAG_RANGE && inRange(*this, index);
  if (upper) *upper = ok ? values[index].upper : 0;
  return ok ? values[index].integer : 0;
}

const char* IppAttribute::string(int index) const {
  // The with-language tags (0x35, 0x36) lie outside the run from text (0x41) to mimeMediaType
  // (0x49), so they are tested separately.
  const bool isString =
      tag == IPP_TAG_TEXTLANG || tag == IPP_TAG_NAMELANG || (tag >= IPP_TAG_TEXT && tag <= IPP_TAG_MIMETYPE);
  return isString && inRange(*this, index) ? values[index].text : nullptr;
}

const void* IppAttribute::octets(int index, int* length) const {
  const bool ok = tag == IPP_TAG_STRING && inRange(*this, index);
  if (length) *length = ok ? static_cast<int>(values[index].length) : 0;
  return ok ? values[index].text : nullptr;
}

std::span<const IppAttribute> IppAttribute::collection(int index) const {
  return tag == IPP_TAG_BEGIN_COLLECTION && inRange(*this, index) ? values[index].members
                                                                  : std::span<const IppAttribute>{};
}

const IppAttribute* IppMessage::find(std::string_view name, ipp_tag_t type) const {
  for (const IppGroup& group : groups)
    for (const IppAttribute& attribute : group.attributes) {
      // Names are compared by length first, so "job-id" does not match "job-ids".
      if (attribute.name.size() != name.size() || strncasecmp(attribute.name.data(), name.data(), name.size()) != 0)
        continue;
      // A name match with the wrong tag does not end the search: a later attribute of that name
      // may still fit.
      if (type == IPP_TAG_ZERO || attribute.tag == type ||
          (type == IPP_TAG_TEXT && attribute.tag == IPP_TAG_TEXTLANG) ||
          (type == IPP_TAG_NAME && attribute.tag == IPP_TAG_NAMELANG))
        return &attribute;
    }
  return nullptr;
}

std::unique_ptr<IppMessage> ippMessageFromIpp(ipp_t* ipp) {
  if (!ipp) return nullptr;
  std::string encoded;
  // A message that was read in full is left in the data state, where ippWriteIO would write
  // nothing and still report success. Idle makes it start at the header.
  ippSetState(ipp, IPP_STATE_IDLE);
  const bool written = ippWriteIO(&encoded, appendBytes, 1, nullptr, ipp) == IPP_STATE_DATA;
  // The caller gave up `ipp`, so it is freed whether or not the encoding worked.
  ippDelete(ipp);
  if (!written) return nullptr;
  auto bytes = std::make_unique_for_overwrite<char[]>(encoded.size());
  std::memcpy(bytes.get(), encoded.data(), encoded.size());
  IppDecodeStatus status = IppDecodeStatus::Malformed;
  return ippMessageDecode(std::move(bytes), encoded.size(), &status, nullptr);
}

void ippMessageAttributeAdd(ipp_t* ipp, ipp_tag_t group, const char* name, const IppAttribute& attribute) {
  addValues(ipp, group, name, attribute);
}

std::string ippMessageAttributeText(const IppAttribute& attribute, size_t limit) {
  ipp_t* ipp = ippNew();
  addValues(ipp, IPP_TAG_ZERO, attribute.name.data(), attribute);
  // The buffer starts as all NULs, so with a limit of 0 or 1 the text comes out empty. Otherwise
  // the resize below cuts it at the first NUL: "none" in 1024 bytes becomes a string of length 4.
  std::string text(limit, '\0');
  if (limit > 0) ippAttributeString(ippFirstAttribute(ipp), text.data(), limit);
  ippDelete(ipp);
  text.resize(std::strlen(text.c_str()));
  return text;
}
