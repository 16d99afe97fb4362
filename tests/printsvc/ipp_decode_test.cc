// The library's decoder of IPP messages against libcups's own reader:
// hand-built answers must read the same through both (names, groups, value
// tags, values, collections), and cut or malformed bytes must fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "printreq/ipp_message_private.h"

namespace {

// An IPP message written field by field.
class Bytes {
 public:
  // Writes the fixed eight-byte header: two version bytes, a 16-bit status and a 32-bit request
  // number, both with the high byte first. Everything appended later follows it directly.
  explicit Bytes(int status = 0, int requestId = 7) {
    data_ += '\x02';
    // Appended as a single character, because a string literal would end at the zero and add
    // nothing.
    data_ += '\x00';
    short16(status);
    int32(requestId);
  }
  // A group tag is one bare byte without name or value lengths. Calling this twice in a row gives
  // an empty group, which some rows do on purpose.
  Bytes& group(int tag) {
    data_ += static_cast<char>(tag);
    return *this;
  }
  // A field of `tag` with `name` ("" adds a value to the attribute before).
  Bytes& field(int tag, std::string_view name, std::string_view value) {
    // The layout is tag, name length, name, value length, value. For example, integer("n", 1)
    // becomes 21 00 01 6e 00 04 00 00 00 01 in hex. Lengths come from the views and not from a
    // search for a terminator, so values may hold zero bytes.
    data_ += static_cast<char>(tag);
    short16(static_cast<int>(name.size()));
    data_ += name;
    short16(static_cast<int>(value.size()));
    data_ += value;
    return *this;
  }
  // Every plain string kind has the same layout, so keywords, names, URIs and the rest differ only
  // in the tag passed in.
  Bytes& text(std::string_view name, std::string_view value, int tag = IPP_TAG_TEXT) {
    return field(tag, name, value);
  }
  Bytes& integer(std::string_view name, int value, int tag = IPP_TAG_INTEGER) {
    return field(tag, name, be32(value));
  }
  // Takes a byte and not a bool, so that a value other than 0 and 1 can be written, as the row
  // with 0xff does.
  Bytes& boolean(std::string_view name, unsigned char value) {
    return field(IPP_TAG_BOOLEAN, name, std::string(1, static_cast<char>(value)));
  }
  Bytes& range(std::string_view name, int lower, int upper) {
    return field(IPP_TAG_RANGE, name, be32(lower) + be32(upper));
  }
  // Nine bytes in all: four for each direction and one for the unit.
  Bytes& resolution(std::string_view name, int x, int y, int units) {
    return field(IPP_TAG_RESOLUTION, name, be32(x) + be32(y) + std::string(1, static_cast<char>(units)));
  }
  Bytes& date(std::string_view name) {
    // The explicit length of 11 keeps the zero bytes inside the value. Without it the string would
    // stop at the first of them.
    return field(IPP_TAG_DATE, name, std::string("\x07\xea\x0c\x13\x0a\x2a\x05\x00+\x01\x00", 11));
  }
  // The value has its own inner lengths: language length, language, text length, text. "en" with
  // "hi" gives 2 + 2 + 2 + 2 = 8 bytes, and that total goes into the outer value length. The
  // malformed rows break these inner lengths while the outer one stays right.
  Bytes& withLanguage(int tag, std::string_view name, std::string_view language, std::string_view value) {
    std::string inner = be16(static_cast<int>(language.size())) + std::string(language) +
                        be16(static_cast<int>(value.size())) + std::string(value);
    return field(tag, name, inner);
  }
  Bytes& outOfBand(int tag, std::string_view name) { return field(tag, name, ""); }
  // Together with member() and end(), this writes a collection. The attribute's name stands only
  // on the opening field. Each member name then travels as the value of a nameless field, and the
  // values after it are nameless too. Inside a collection, helpers are therefore called with an
  // empty name, and a value belongs to the last member named before it.
  Bytes& begin(std::string_view name) { return field(IPP_TAG_BEGIN_COLLECTION, name, ""); }
  Bytes& member(std::string_view name) { return field(IPP_TAG_MEMBERNAME, "", name); }
  Bytes& end() { return field(IPP_TAG_END_COLLECTION, "", ""); }
  // The extension tag: the value starts with the extended tag.
  Bytes& extension(uint32_t tag, std::string_view name, std::string_view value) {
    // The cast to int changes no bits, since be32 converts back to unsigned. A tag of 0x80000000
    // therefore arrives in the message unchanged.
    return field(IPP_TAG_EXTENSION, name, be32(static_cast<int>(tag)) + std::string(value));
  }
  // Adds bytes without any framing, for lengths that the other helpers could not get wrong.
  Bytes& raw(std::string_view bytes) {
    data_ += bytes;
    return *this;
  }
  // Returns a copy with the end-of-attributes tag and leaves the builder as it was. sofar() gives
  // the bytes without that tag, which makes a message that stops too early.
  std::string done() const { return data_ + '\x03'; }
  const std::string& sofar() const { return data_; }

  // Only the low 16 bits are kept, so names and values of up to 65535 bytes have a correct length
  // in front of them.
  static std::string be16(int value) {
    return {static_cast<char>((value >> 8) & 0xff), static_cast<char>(value & 0xff)};
  }
  static std::string be32(int value) {
    // Shifting the unsigned form makes negative numbers come out in two's complement: -5 is
    // written as ff ff ff fb.
    auto u = static_cast<uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 8) & 0xff),
            static_cast<char>(u & 0xff)};
  }

 private:
  void short16(int value) { data_ += be16(value); }
  void int32(int value) { data_ += be32(value); }
  std::string data_;
};

// The decoder takes over its buffer, so each call makes a new one and the caller's string can be
// used again for libcups. The copy is exactly as long as the message and has no terminator behind
// it. An empty message works as well, as an array of length zero.
std::unique_ptr<IppMessage> decode(const std::string& bytes, IppDecodeStatus* status, std::string* error = nullptr) {
  auto copy = std::make_unique<char[]>(bytes.size());
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return ippMessageDecode(std::move(copy), bytes.size(), status, error);
}

// libcups's reading of the same bytes.
struct MemoryReader {
  // Points to the caller's string, which must live as long as the reading goes on.
  const std::string* bytes;
  size_t at = 0;
};
ssize_t readMemory(void* context, ipp_uchar_t* buffer, size_t wanted) {
  auto* reader = static_cast<MemoryReader*>(context);
  // Near the end this hands out fewer bytes than wanted, and then zero, which tells libcups that
  // the input is over.
  size_t count = std::min(wanted, reader->bytes->size() - reader->at);
  std::memcpy(buffer, reader->bytes->data() + reader->at, count);
  reader->at += count;
  return static_cast<ssize_t>(count);
}
// The caller owns the result and must release it with ippDelete. Null means that libcups did not
// reach the end of the attributes.
ipp_t* libcupsRead(const std::string& bytes) {
  MemoryReader reader{&bytes};
  ipp_t* ipp = ippNew();
  // IPP_STATE_DATA is reached at the end-of-attributes tag, so document data after the message
  // stays unread and does not count as an error.
  if (ippReadIO(&reader, readMemory, 1, nullptr, ipp) != IPP_STATE_DATA) {
    ippDelete(ipp);
    return nullptr;
  }
  return ipp;
}

// Declared ahead because the two comparisons call each other: attributes compare their values, and
// a collection value compares its member attributes.
void expectSameValues(ipp_attribute_t* theirs, const IppAttribute& ours, const std::string& where);

// Attributes of one object: libcups's, from `*attribute` up to a separator
// or another group, against ours.
void expectSameAttributes(ipp_t* ipp, std::vector<ipp_attribute_t*> theirs, std::span<const IppAttribute> ours,
                          const std::string& where) {
  (void)ipp;
  // A fatal assertion in a helper leaves only that helper. Here it stops the loop from indexing
  // past the shorter list, and the caller still goes on with its next group or value.
  ASSERT_EQ(theirs.size(), ours.size()) << where;
  for (size_t i = 0; i < ours.size(); ++i) {
    const std::string at = where + "/" + std::string(ours[i].name);
    ASSERT_STREQ(ippGetName(theirs[i]), ours[i].name.data()) << at;
    // The name view must end exactly at a zero byte, because name.data() is passed to libcups as a
    // C string elsewhere in these tests.
    EXPECT_EQ(ours[i].name.size(), std::strlen(ours[i].name.data())) << at;
    expectSameValues(theirs[i], ours[i], at);
  }
}

// libcups keeps its walking position inside the message, so the pointers are collected first and
// compared afterwards. Group separators are included as attributes without a name, and callers
// that want only real attributes filter them out.
std::vector<ipp_attribute_t*> allOf(ipp_t* ipp) {
  std::vector<ipp_attribute_t*> all;
  for (ipp_attribute_t* a = ippFirstAttribute(ipp); a; a = ippNextAttribute(ipp)) all.push_back(a);
  return all;
}

// Most getters are called whatever the tag is, so the test also covers what they give for a value
// of another kind, such as the integer of a text. Code moved from libcups's getters to these must
// see the same results in both cases.
void expectSameValues(ipp_attribute_t* theirs, const IppAttribute& ours, const std::string& where) {
  ASSERT_EQ(ippGetValueTag(theirs), ours.tag) << where;
  ASSERT_EQ(ippGetCount(theirs), ours.count()) << where;
  for (int i = 0; i < ours.count(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    EXPECT_EQ(ippGetInteger(theirs, i), ours.integer(i)) << at;
    EXPECT_EQ(ippGetBoolean(theirs, i), ours.boolean(i)) << at;
    // The two start values differ, so the comparison fails if neither getter writes its upper
    // bound.
    int theirUpper = -1, ourUpper = -2;
    EXPECT_EQ(ippGetRange(theirs, i, &theirUpper), ours.range(i, &ourUpper)) << at;
    EXPECT_EQ(theirUpper, ourUpper) << at;
    const char* theirLanguage = nullptr;
    const char* theirText = ippGetString(theirs, i, &theirLanguage);
    const char* ourText = ours.string(i);
    EXPECT_EQ(theirText == nullptr, ourText == nullptr) << at;
    if (theirText && ourText) {
      EXPECT_STREQ(theirText, ourText) << at;
      // The language is compared only for the two with-language tags, where both sides must supply
      // one.
      if (ours.tag == IPP_TAG_TEXTLANG || ours.tag == IPP_TAG_NAMELANG) {
        ASSERT_NE(theirLanguage, nullptr) << at;
        ASSERT_NE(ours.values[i].language, nullptr) << at;
        EXPECT_STREQ(theirLanguage, ours.values[i].language) << at;
      }
    }
    int theirLength = -1, ourLength = -2;
    const void* theirOctets = ippGetOctetString(theirs, i, &theirLength);
    const void* ourOctets = ours.octets(i, &ourLength);
    EXPECT_EQ(theirLength, ourLength) << at;
    EXPECT_EQ(theirOctets == nullptr, ourOctets == nullptr) << at;
    // Bytes are compared only when both pointers exist and the lengths agree. Otherwise one of the
    // expectations above has already failed, and comparing could read past the shorter value.
    if (theirOctets && ourOctets && theirLength == ourLength) {
      EXPECT_EQ(std::memcmp(theirOctets, ourOctets, static_cast<size_t>(ourLength)), 0) << at;
    }
    if (ours.tag == IPP_TAG_RESOLUTION) {
      int y = 0;
      ipp_res_t units = IPP_RES_PER_INCH;
      // A resolution reuses the fields of other kinds: the horizontal figure is in integer and the
      // vertical one in upper.
      EXPECT_EQ(ippGetResolution(theirs, i, &y, &units), ours.values[i].integer) << at;
      EXPECT_EQ(y, ours.values[i].upper) << at;
      EXPECT_EQ(units, ours.values[i].units) << at;
    }
    if (ours.tag == IPP_TAG_DATE) {
      // The length is asserted first because the comparison below reads 11 bytes from the value.
      ASSERT_EQ(ours.values[i].length, 11u) << at;
      EXPECT_EQ(std::memcmp(ippGetDate(theirs, i), ours.values[i].text, 11), 0) << at;
    }
    if (ours.tag == IPP_TAG_BEGIN_COLLECTION) {
      ipp_t* collection = ippGetCollection(theirs, i);
      ASSERT_NE(collection, nullptr) << at;
      // Goes one level down for each nested collection, with the index added to the path, so a
      // failure names the exact member.
      expectSameAttributes(collection, allOf(collection), ours.collection(i), at);
    }
  }
}

// The objects of libcups's reading (split at separators and group changes)
// against our non-empty groups, and the header.
void expectSameMessage(ipp_t* ipp, const IppMessage& ours, const std::string& where) {
  const ipp_status_t status = ippGetStatusCode(ipp);
  int code = 0;
  std::memcpy(&code, &status, sizeof code);  // a status no enumerator names
  EXPECT_EQ(code, ours.statusCode) << where;
  EXPECT_EQ(ippGetRequestId(ipp), ours.requestId) << where;
  int minor = 0;
  EXPECT_EQ(ippGetVersion(ipp, &minor), ours.version[0]) << where;
  EXPECT_EQ(minor, ours.version[1]) << where;
  // libcups keeps one flat list, whereas ours has a list per group. This rebuilds the groups as
  // pairs of a tag and the attributes under it.
  std::vector<std::pair<ipp_tag_t, std::vector<ipp_attribute_t*>>> theirs;
  for (ipp_attribute_t* a = ippFirstAttribute(ipp); a; a = ippNextAttribute(ipp)) {
    if (!ippGetName(a)) {
      // A nameless attribute is a separator between two objects of the same kind. The empty
      // placeholder keeps them apart: job, separator, job becomes a job entry, a zero entry and
      // another job entry, since the second job no longer matches the tag of the last entry.
      // Without it both jobs would merge into one.
      theirs.emplace_back(IPP_TAG_ZERO, std::vector<ipp_attribute_t*>{});
      continue;
    }
    if (theirs.empty() || theirs.back().first != ippGetGroupTag(a))
      theirs.emplace_back(ippGetGroupTag(a), std::vector<ipp_attribute_t*>{});
    theirs.back().second.push_back(a);
  }
  // Removes the placeholders again. Groups without attributes are left out of our side below too,
  // because libcups's list has nothing to show for them.
  std::erase_if(theirs, [](const auto& group) { return group.second.empty(); });
  std::vector<const IppGroup*> groups;
  for (const IppGroup& group : ours.groups)
    if (!group.attributes.empty()) groups.push_back(&group);
  ASSERT_EQ(theirs.size(), groups.size()) << where;
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::string at = where + " group " + std::to_string(g);
    EXPECT_EQ(theirs[g].first, groups[g]->tag) << at;
    // Each attribute also carries its group's tag, which has to agree with the group that holds
    // it.
    for (const IppAttribute& attribute : groups[g]->attributes) EXPECT_EQ(attribute.group, groups[g]->tag) << at;
    expectSameAttributes(ipp, theirs[g].second, groups[g]->attributes, at);
  }
}

// One named message. The name goes into the failure output.
struct Answer {
  const char* name;
  std::string bytes;
  bool encodable = true;  // libcups writes it as it reads it
};

// Every row must be readable by libcups, since its reading is the expected result and no row
// spells out values. Some rows pin down less obvious agreements: integers 1 and 2 followed by the
// range 4 to 16 stay one attribute with three values, four job groups in a row with one of them
// empty give three jobs, and bytes after the end tag are ignored.
std::vector<Answer> answers() {
  return {
      {"empty", Bytes(0x0001, 0x7fffffff).group(IPP_TAG_OPERATION).done()},
      {"operation attributes",
       Bytes()
           .group(IPP_TAG_OPERATION)
           .text("attributes-charset", "utf-8", IPP_TAG_CHARSET)
           .text("attributes-natural-language", "en", IPP_TAG_LANGUAGE)
           .text("status-message", "successful-ok")
           .done()},
      {"every value syntax",
       Bytes()
           .group(IPP_TAG_OPERATION)
           .text("attributes-charset", "utf-8", IPP_TAG_CHARSET)
           .group(IPP_TAG_PRINTER)
           .integer("queued-job-count", 12)
           .integer("negative", -5)
           .integer("printer-state", 3, IPP_TAG_ENUM)
           .boolean("printer-is-accepting-jobs", 1)
           .boolean("odd-boolean", 0xff)
           .range("copies-supported", 1, 9999)
           .resolution("printer-resolution-default", 600, 1200, IPP_RES_PER_INCH)
           .date("printer-current-time")
           .field(IPP_TAG_STRING, "notify-user-data", std::string("a\0b\xff", 4))
           .field(IPP_TAG_STRING, "empty-octets", "")
           .text("printer-info", "Laser on the 2nd floor")
           .text("printer-name", "p1", IPP_TAG_NAME)
           .text("printer-state-reasons", "none", IPP_TAG_KEYWORD)
           .text("printer-uri-supported", "ipp://h/printers/p1", IPP_TAG_URI)
           .text("uri-security-supported", "none", IPP_TAG_URISCHEME)
           .text("charset-configured", "utf-8", IPP_TAG_CHARSET)
           .text("natural-language-configured", "en-us", IPP_TAG_LANGUAGE)
           .text("document-format-default", "application/pdf", IPP_TAG_MIMETYPE)
           .text("empty-text", "")
           .done()},
      {"1setOf values",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .text("printer-state-reasons", "media-low-warning", IPP_TAG_KEYWORD)
           .text("", "toner-low-report", IPP_TAG_KEYWORD)
           .text("", "paused", IPP_TAG_KEYWORD)
           .integer("finishings-supported", 3, IPP_TAG_ENUM)
           .integer("", 4, IPP_TAG_ENUM)
           .integer("", 20, IPP_TAG_ENUM)
           .integer("number-up-supported", 1)
           .integer("", 2)
           .integer("", 16)
           .range("ranges", 1, 2)
           .range("", 5, 10)
           .boolean("booleans", 0)
           .boolean("", 1)
           .done()},
      {"integers and ranges mixed",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .integer("number-up-supported", 1)
           .integer("", 2)
           .range("", 4, 16)
           .range("ranges-then-integers", 4, 16)
           .integer("", 3)
           .done()},
      {"strings of different kinds in one attribute",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .text("job-sheets-supported", "none", IPP_TAG_KEYWORD)
           .text("", "classified", IPP_TAG_NAME)
           .text("printer-more-info", "ipp://x", IPP_TAG_URI)
           .text("", "plain", IPP_TAG_TEXT)
           .done()},
      {"strings with language",
       Bytes()
           .group(IPP_TAG_OPERATION)
           .text("attributes-natural-language", "en", IPP_TAG_LANGUAGE)
           .group(IPP_TAG_JOB)
           .withLanguage(IPP_TAG_TEXTLANG, "job-message-from-operator", "fr-ca", "Bonjour à tous")
           .withLanguage(IPP_TAG_NAMELANG, "job-name", "de", "Bericht")
           .withLanguage(IPP_TAG_NAMELANG, "", "en", "Report")
           .withLanguage(IPP_TAG_TEXTLANG, "empty-language-text", "", "")
           .done()},
      {"strings that take on a language",
       Bytes()
           .group(IPP_TAG_OPERATION)
           .text("attributes-charset", "utf-8", IPP_TAG_CHARSET)
           .text("attributes-natural-language", "en-gb", IPP_TAG_LANGUAGE)
           .group(IPP_TAG_JOB)
           .text("job-name", "plain", IPP_TAG_NAME)
           .withLanguage(IPP_TAG_NAMELANG, "", "en-gb", "tagged")
           .text("keyword-then-name", "k", IPP_TAG_KEYWORD)
           .withLanguage(IPP_TAG_NAMELANG, "", "en-gb", "n")
           .text("text-then-text", "t", IPP_TAG_TEXT)
           .withLanguage(IPP_TAG_TEXTLANG, "", "en-gb", "u")
           .done()},
      {"out-of-band values",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .outOfBand(IPP_TAG_NOVALUE, "orientation-requested-default")
           .outOfBand(IPP_TAG_UNKNOWN, "printer-geo-location")
           .outOfBand(IPP_TAG_UNSUPPORTED_VALUE, "unsupported")
           .outOfBand(IPP_TAG_NOTSETTABLE, "not-settable")
           .outOfBand(IPP_TAG_DELETEATTR, "deleted")
           .outOfBand(IPP_TAG_ADMINDEFINE, "admin-define")
           .field(IPP_TAG_NOVALUE, "no-value-with-bytes", "xy")
           .done()},
      {"collections, nested and 1setOf",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .begin("media-col-default")
           .member("media-size")
           .begin("")
           .member("x-dimension")
           .integer("", 21000)
           .member("y-dimension")
           .integer("", 29700)
           .end()
           .member("media-source")
           .text("", "tray-1", IPP_TAG_KEYWORD)
           .member("media-type")
           .text("", "stationery", IPP_TAG_KEYWORD)
           .text("", "labels", IPP_TAG_KEYWORD)
           .member("media-info")
           .withLanguage(IPP_TAG_TEXTLANG, "", "en", "plain paper")
           .end()
           .begin("media-col-ready")
           .member("media-source")
           .text("", "main", IPP_TAG_KEYWORD)
           .end()
           .begin("")
           .member("media-source")
           .text("", "manual", IPP_TAG_KEYWORD)
           .member("media-size")
           .begin("")
           .member("x-dimension")
           .range("", 1000, 20000)
           .end()
           .end()
           .begin("empty-collection")
           .end()
           .text("after", "the collections", IPP_TAG_KEYWORD)
           .done()},
      {"jobs in groups of their own",
       Bytes()
           .group(IPP_TAG_OPERATION)
           .text("attributes-charset", "utf-8", IPP_TAG_CHARSET)
           .integer("limit", 500)
           .group(IPP_TAG_JOB)
           .integer("job-id", 1)
           .text("job-name", "a", IPP_TAG_NAME)
           .group(IPP_TAG_JOB)
           .integer("job-id", 2)
           .group(IPP_TAG_JOB)
           .group(IPP_TAG_JOB)
           .integer("job-id", 3)
           .group(IPP_TAG_PRINTER)
           .text("printer-name", "p1", IPP_TAG_NAME)
           .group(IPP_TAG_JOB)
           .integer("job-id", 4)
           .group(IPP_TAG_UNSUPPORTED_GROUP)
           .text("bogus", "x", IPP_TAG_KEYWORD)
           .group(IPP_TAG_SUBSCRIPTION)
           .integer("notify-subscription-id", 9)
           .group(IPP_TAG_EVENT_NOTIFICATION)
           .integer("notify-sequence-number", 1)
           .done()},
      {"attributes before any group", Bytes().integer("early", 1).group(IPP_TAG_OPERATION).integer("later", 2).done(),
       false},
      {"extension tag",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .extension(0x40000001, "vendor-thing", "ab")
           .text("next", "x", IPP_TAG_KEYWORD)
           .done()},
      {"tags without a reader of their own",
       Bytes()
           .group(IPP_TAG_PRINTER)
           .field(0x24, "integer-like", "1234")
           .field(0x39, "octet-like", "zz")
           .done()},
      {"the reserved string tag", Bytes().group(IPP_TAG_PRINTER).field(0x43, "reserved-string", "text").done(), false},
      {"a document after the message", Bytes().group(IPP_TAG_OPERATION).integer("n", 1).done() + "%!PS data"},
      {"a status libcups has no name for", Bytes(0x7fff).group(IPP_TAG_OPERATION).done()},
      {"an embedded NUL", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_NAME, "job-name", std::string("a\0b", 3)).done()},
  };
}

TEST(IppDecodeTest, ReadsAsLibcupsReads) {
  for (const Answer& answer : answers()) {
    SCOPED_TRACE(answer.name);
    ipp_t* theirs = libcupsRead(answer.bytes);
    ASSERT_NE(theirs, nullptr) << "libcups does not read the row";
    // Starts as a failure, so a decoder that forgets to set the status does not pass.
    IppDecodeStatus status = IppDecodeStatus::Malformed;
    std::string error;
    auto ours = decode(answer.bytes, &status, &error);
    ASSERT_EQ(status, IppDecodeStatus::Complete) << error;
    ASSERT_NE(ours, nullptr);
    expectSameMessage(theirs, *ours, "decoded");
    // The answers that libcups reads itself come in through its encoder.
    if (answer.encodable) {
      // The conversion gets a reading of its own, because the first one is still needed for the
      // comparisons here and below.
      auto converted = ippMessageFromIpp(libcupsRead(answer.bytes));
      ASSERT_NE(converted, nullptr);
      expectSameMessage(theirs, *converted, "converted");
    }
    // Values handed back to libcups (requests, texts) are the same values.
    std::vector<ipp_attribute_t*> named;
    // Separators are dropped so that the two flat lists line up and the same index means the same
    // attribute in both. The size check below must hold before they are indexed together.
    for (ipp_attribute_t* attribute : allOf(theirs))
      if (ippGetName(attribute)) named.push_back(attribute);
    std::vector<const IppAttribute*> flat;
    for (const IppGroup& group : ours->groups)
      for (const IppAttribute& attribute : group.attributes) flat.push_back(&attribute);
    ASSERT_EQ(named.size(), flat.size());
    for (size_t i = 0; i < flat.size(); ++i) {
      ipp_attribute_t* attribute = named[i];
      const IppAttribute* found = flat[i];
      // Requests and texts take one language for all values of an attribute,
      // and libcups makes no attribute of a tag it does not know.
      if (found->count() == 0 || (found->count() > 1 && found->values[1].language &&
                                  std::strcmp(found->values[0].language, found->values[1].language) != 0))
        continue;
      // For tags without a name ippTagString gives the number in hex, which is how such rows are
      // recognised and passed over.
      if (found->tag == IPP_TAG_EXTENSION || std::strncmp(ippTagString(found->tag), "0x", 2) == 0) continue;
      char text[1024];
      ippAttributeString(attribute, text, sizeof text);
      EXPECT_EQ(ippMessageAttributeText(*found), text) << ippGetName(attribute);
      // The attribute makes a round trip: it is added to an empty libcups message and printed from
      // there. The text must equal both libcups's print of the original and our own.
      ipp_t* copy = ippNew();
      ippMessageAttributeAdd(copy, IPP_TAG_JOB, found->name.data(), *found);
      ippAttributeString(ippFirstAttribute(copy), text, sizeof text);
      EXPECT_EQ(ippMessageAttributeText(*found), text) << ippGetName(attribute);
      // The group comes from the argument and not from the attribute, which may have been read
      // from a printer or operation group.
      EXPECT_EQ(ippGetGroupTag(ippFirstAttribute(copy)), IPP_TAG_JOB);
      ippDelete(copy);
    }
    // Only now may the reading go, since the attribute pointers collected above point into it.
    ippDelete(theirs);
  }
}

// find() as ippFindAttribute: any case, the first of the type, text and
// name finding their with-language forms.
TEST(IppDecodeTest, FindsAsLibcupsFinds) {
  // The two attributes called job-name differ in kind, so the type asked for decides which is
  // found. Asking for a name passes over the keyword "x" and finds "y", while IPP_TAG_ZERO accepts
  // any kind and stops at "x". "Job-ID" is written in mixed case and looked up in lower case.
  const std::string bytes = Bytes()
                                .group(IPP_TAG_OPERATION)
                                .integer("limit", 500)
                                .withLanguage(IPP_TAG_TEXTLANG, "status-message", "en", "fine")
                                .group(IPP_TAG_JOB)
                                .text("job-name", "x", IPP_TAG_KEYWORD)
                                .withLanguage(IPP_TAG_NAMELANG, "job-name", "en", "y")
                                .integer("Job-ID", 4)
                                .done();
  IppDecodeStatus status;
  auto ours = decode(bytes, &status);
  ipp_t* theirs = libcupsRead(bytes);
  ASSERT_NE(ours, nullptr);
  ASSERT_NE(theirs, nullptr);
  // A row holds only the question. libcups's answer is the expected one, including when it finds
  // nothing.
  struct Row {
    const char* name;
    ipp_tag_t type;
  };
  const Row rows[] = {
      {"limit", IPP_TAG_INTEGER},  {"limit", IPP_TAG_ENUM},     {"status-message", IPP_TAG_TEXT},
      {"job-name", IPP_TAG_NAME},  {"job-name", IPP_TAG_KEYWORD}, {"job-name", IPP_TAG_ZERO},
      {"job-id", IPP_TAG_INTEGER}, {"JOB-NAME", IPP_TAG_NAMELANG}, {"missing", IPP_TAG_ZERO},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + ippTagString(row.type));
    ipp_attribute_t* their = ippFindAttribute(theirs, row.name, row.type);
    const IppAttribute* our = ours->find(row.name, row.type);
    // Both must find something or both nothing. This has to be fatal, because the checks below use
    // both pointers.
    ASSERT_EQ(their == nullptr, our == nullptr);
    if (their) {
      EXPECT_EQ(ippGetValueTag(their), our->tag);
      EXPECT_STREQ(ippGetName(their), our->name.data());
    }
  }
  ippDelete(theirs);
}

// A list as long as the longest CUPS gives, through blocks of storage.
TEST(IppDecodeTest, ReadsThousandsOfJobs) {
  ipp_t* built = ippNew();
  ippSetStatusCode(built, IPP_STATUS_OK);
  ippAddString(built, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
  for (int job = 1; job <= 4000; ++job) {
    // The separator starts a new group for the next job. The first job needs none, as the change
    // from the operation group already starts one.
    if (job > 1) ippAddSeparator(built);
    ippAddInteger(built, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", job);
    // The temporary string lives until the call returns, which is enough because libcups copies
    // the text.
    ippAddString(built, IPP_TAG_JOB, IPP_TAG_NAME, "job-name", nullptr, ("job " + std::to_string(job)).c_str());
    const char* reasons[] = {"job-hold-until-specified", "job-incoming"};
    ippAddStrings(built, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", 2, nullptr, reasons);
    ippAddString(built, IPP_TAG_JOB, IPP_TAG_URI, "job-printer-uri", nullptr, "ipp://localhost/printers/p1");
  }
  std::string bytes;
  ippSetState(built, IPP_STATE_IDLE);
  ASSERT_EQ(ippWriteIO(&bytes,
                       [](void* context, ipp_uchar_t* buffer, size_t length) -> ssize_t {
                         // The writer appends every block to the string and reports all of it as
                         // written, so libcups never has to retry.
                         static_cast<std::string*>(context)->append(reinterpret_cast<char*>(buffer), length);
                         return static_cast<ssize_t>(length);
                       },
                       1, nullptr, built),
            IPP_STATE_DATA);
  ippDelete(built);
  IppDecodeStatus status;
  auto ours = decode(bytes, &status);
  ASSERT_NE(ours, nullptr);
  // One operation group and 4000 job groups. A lost separator would show up here as a smaller
  // number.
  ASSERT_EQ(ours->groups.size(), 4001u);
  ipp_t* theirs = libcupsRead(bytes);
  ASSERT_NE(theirs, nullptr);
  expectSameMessage(theirs, *ours, "4000 jobs");
  ippDelete(theirs);
  // The operation group is at index 0, so the job number and the group index agree. Index 1 within
  // a job is its name, added after the job-id. Reading the last job shows that storage taken early
  // and late in the decoding both hold good.
  EXPECT_STREQ(ours->groups[4000].attributes[1].string(0), "job 4000");
}

// Values up to the longest a length field can say are read, not refused.
TEST(IppDecodeTest, ReadsTheLongestValues) {
  // 65535 is the largest number that fits a 16-bit length. Read as a signed number it would be
  // negative, so this guards the conversion for a value and for a name. The results are checked
  // directly and not against libcups.
  const std::string longest(65535, 'x');
  const std::string bytes =
      Bytes().group(IPP_TAG_PRINTER).text("printer-info", longest).text(std::string(65535, 'n'), "v").done();
  IppDecodeStatus status;
  auto ours = decode(bytes, &status);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->groups[0].attributes[0].string(0), longest);
  EXPECT_EQ(ours->groups[0].attributes[1].name.size(), 65535u);
}

// A message with a bit of everything, to cut.
std::string smallMessage() {
  // Contains lists, a string with language, a collection inside a collection, an extension tag and
  // a value without bytes, so that cutting it at each position hits the inside of all these forms.
  return Bytes()
      .group(IPP_TAG_OPERATION)
      .text("attributes-charset", "utf-8", IPP_TAG_CHARSET)
      .group(IPP_TAG_JOB)
      .integer("job-id", 3)
      .integer("", 4)
      .withLanguage(IPP_TAG_NAMELANG, "job-name", "en", "hi")
      .begin("media-col")
      .member("media-size")
      .begin("")
      .member("x-dimension")
      .integer("", 21000)
      .end()
      .end()
      .extension(0x40000002, "vendor", "v")
      .outOfBand(IPP_TAG_NOVALUE, "none")
      .done();
}

TEST(IppDecodeTest, EveryCutMessageFailsAsTruncated) {
  const std::string whole = smallMessage();
  IppDecodeStatus status;
  // The uncut message must decode, or else the failures below could come from a mistake in the
  // message itself.
  ASSERT_NE(decode(whole, &status), nullptr);
  // Runs from no bytes at all up to everything but the end tag. The message is whole only with
  // that last byte, so each of these lengths must fail.
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    // An exact-size buffer, so that the sanitizer sees a read past the end.
    std::string error;
    auto message = decode(whole.substr(0, length), &status, &error);
    EXPECT_EQ(message, nullptr);
    // A cut inside an open collection or between an inner length and its text still counts as
    // truncated and not as malformed. This lets a caller tell missing bytes from wrong ones.
    EXPECT_EQ(status, IppDecodeStatus::Truncated) << error;
    EXPECT_FALSE(error.empty());
  }
}

// Opens one outer collection and depth - 1 inner ones, then closes all of them: a depth of 3 gives
// "deep", two times "inner" and three ends. As the message is balanced, only its depth can be the
// reason for a refusal.
std::string nested(int depth) {
  Bytes bytes;
  bytes.group(IPP_TAG_PRINTER).begin("deep");
  for (int i = 1; i < depth; ++i) bytes.member("inner").begin("");
  for (int i = 0; i < depth; ++i) bytes.end();
  return bytes.done();
}

// Separates two kinds of failure. Truncated means that a length or the message itself runs past
// the last byte, and Malformed means that the bytes are there but break a rule. The same unclosed
// collection gives either one: with an end tag behind it the message is malformed, and without
// that tag it is merely cut short.
TEST(IppDecodeTest, MalformedMessagesFail) {
  struct Row {
    const char* name;
    std::string bytes;
    IppDecodeStatus expected;
  };
  // Literals with zero bytes are given an explicit length, which must be changed along with the
  // bytes. Some are split in two, as before "abc" and "en", because a hex escape would otherwise
  // swallow the letters a to f that follow it. In the row with a huge value length, ff ff claims
  // more than what remains, end tag included, so the result is Truncated even though that tag is
  // present.
  const Row rows[] = {
      {"a name length past the end", Bytes().group(IPP_TAG_JOB).raw("\x21\xff\xff" "abc").sofar(),
       IppDecodeStatus::Truncated},
      {"a value length past the end",
       Bytes().group(IPP_TAG_JOB).raw(std::string("\x21\x00\x01n\x7f\xff\x00", 7)).sofar(),
       IppDecodeStatus::Truncated},
      {"a huge value length before the end tag",
       Bytes().group(IPP_TAG_JOB).raw(std::string("\x41\x00\x01n\xff\xff", 6)).raw("abc").done(),
       IppDecodeStatus::Truncated},
      {"no end tag", Bytes().group(IPP_TAG_JOB).integer("job-id", 1).sofar(), IppDecodeStatus::Truncated},
      {"a collection never closed",
       Bytes().group(IPP_TAG_JOB).begin("media-col").member("media-source").text("", "main", IPP_TAG_KEYWORD).done(),
       IppDecodeStatus::Malformed},
      {"a collection cut at its end",
       Bytes().group(IPP_TAG_JOB).begin("media-col").member("media-source").sofar(), IppDecodeStatus::Truncated},
      {"collections nested too deep", nested(40), IppDecodeStatus::Malformed},
      {"an integer of three bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_INTEGER, "job-id", "abc").done(),
       IppDecodeStatus::Malformed},
      {"an enum of five bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_ENUM, "job-state", "abcde").done(),
       IppDecodeStatus::Malformed},
      {"a boolean of two bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_BOOLEAN, "b", "ab").done(),
       IppDecodeStatus::Malformed},
      {"a range of four bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_RANGE, "r", "abcd").done(),
       IppDecodeStatus::Malformed},
      {"a resolution of eight bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_RESOLUTION, "r", "abcdefgh").done(),
       IppDecodeStatus::Malformed},
      {"a dateTime of ten bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_DATE, "d", "abcdefghij").done(),
       IppDecodeStatus::Malformed},
      {"a text with language of three bytes", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_TEXTLANG, "t", "abc").done(),
       IppDecodeStatus::Malformed},
      {"a language longer than its value",
       Bytes().group(IPP_TAG_JOB).field(IPP_TAG_TEXTLANG, "t", std::string("\x00\x09" "en\x00\x01x", 7)).done(),
       IppDecodeStatus::Malformed},
      {"a text longer than its value",
       Bytes().group(IPP_TAG_JOB).field(IPP_TAG_NAMELANG, "t", std::string("\x00\x02" "en\x00\x09x", 7)).done(),
       IppDecodeStatus::Malformed},
      {"a value before any attribute", Bytes().group(IPP_TAG_JOB).integer("", 1).done(), IppDecodeStatus::Malformed},
      {"a value right after a group tag",
       Bytes().group(IPP_TAG_JOB).integer("job-id", 1).group(IPP_TAG_JOB).integer("", 2).done(),
       IppDecodeStatus::Malformed},
      {"an integer among strings",
       Bytes().group(IPP_TAG_JOB).text("k", "a", IPP_TAG_KEYWORD).integer("", 1).done(), IppDecodeStatus::Malformed},
      {"a string among integers", Bytes().group(IPP_TAG_JOB).integer("n", 1).text("", "a").done(),
       IppDecodeStatus::Malformed},
      {"a member name outside a collection", Bytes().group(IPP_TAG_JOB).member("x").done(), IppDecodeStatus::Malformed},
      {"an endCollection outside a collection", Bytes().group(IPP_TAG_JOB).end().done(), IppDecodeStatus::Malformed},
      {"a value in a collection before any member",
       Bytes().group(IPP_TAG_JOB).begin("c").integer("", 1).end().done(), IppDecodeStatus::Malformed},
      {"a member without a name", Bytes().group(IPP_TAG_JOB).begin("c").member("").end().done(),
       IppDecodeStatus::Malformed},
      {"an extension tag past 0x7fffffff", Bytes().group(IPP_TAG_JOB).extension(0x80000000u, "x", "y").done(),
       IppDecodeStatus::Malformed},
      {"an extension value without its tag", Bytes().group(IPP_TAG_JOB).field(IPP_TAG_EXTENSION, "x", "abc").done(),
       IppDecodeStatus::Malformed},
      {"an out-of-band value among strings",
       Bytes().group(IPP_TAG_JOB).text("k", "a", IPP_TAG_KEYWORD).outOfBand(IPP_TAG_NOVALUE, "").done(),
       IppDecodeStatus::Malformed},
      {"strings after an out-of-band value",
       Bytes().group(IPP_TAG_JOB).outOfBand(IPP_TAG_NOVALUE, "k").text("", "a", IPP_TAG_KEYWORD).done(),
       IppDecodeStatus::Malformed},
      {"a zero tag", Bytes().group(IPP_TAG_ZERO).done(), IppDecodeStatus::Malformed},
      {"a second operation group",
       Bytes().group(IPP_TAG_OPERATION).integer("a", 1).group(IPP_TAG_JOB).group(IPP_TAG_OPERATION).done(),
       IppDecodeStatus::Malformed},
      {"only a header", Bytes().sofar(), IppDecodeStatus::Truncated},
      {"nothing", "", IppDecodeStatus::Truncated},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as success, the opposite of what each row expects, so the decoder has to set it.
    IppDecodeStatus status = IppDecodeStatus::Complete;
    std::string error;
    EXPECT_EQ(decode(row.bytes, &status, &error), nullptr);
    EXPECT_EQ(status, row.expected) << error;
    // Every failure must come with a reason in words, including the one for an empty message.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
