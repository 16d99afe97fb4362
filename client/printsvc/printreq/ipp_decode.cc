// The decoder of IPP messages (the binary encoding of IPP/1.1 and 2.x):
// header, delimiter tags opening groups, then fields of tag, name and
// value, where a field without a name adds a value to the attribute before
// it and begCollection ... memberAttrName ... endCollection nests.
//
// It reads the message's one buffer once, front to back, and writes every
// name and text back into the same buffer with a NUL after it: the writing
// position never passes the reading position, since every field spends at
// least five bytes (tag, two lengths) on what needs one byte (the NUL).
// Values and attributes go into blocks that never move, so the spans that
// point at them stay good.  Nothing is shared between messages: no lock,
// no global state.
#include <algorithm>
#include <cstring>

#include "ipp_message_private.h"

namespace {

// Nesting deeper than this is no answer a server gives.
constexpr int MAX_COLLECTION_DEPTH = 32;
constexpr size_t BLOCK_ITEMS = 1024;

bool isDelimiter(int tag) { return tag >= 0x00 && tag <= 0x0f; }
bool isOutOfBand(int tag) { return tag >= 0x10 && tag <= 0x1f; }
bool isStringTag(int tag) {
  return tag == IPP_TAG_TEXTLANG || tag == IPP_TAG_NAMELANG || (tag >= IPP_TAG_TEXT && tag <= IPP_TAG_MIMETYPE);
}
// The out-of-band tags that libcups reads as text when a value comes with
// them anyway.
bool isOutOfBandText(int tag) { return (tag >= 0x10 && tag <= 0x13) || (tag >= 0x15 && tag <= 0x17); }

// The tag of a string attribute after a value of the tag `added`, as
// libcups reads mixed 1setOf strings: a keyword becomes a name, a name or
// text takes on a language, every other mix keeps the first tag.
int mixedStringTag(int current, int added) {
  if (added == IPP_TAG_NAMELANG && (current == IPP_TAG_NAME || current == IPP_TAG_KEYWORD)) return IPP_TAG_NAMELANG;
  if (added == IPP_TAG_TEXTLANG && current == IPP_TAG_TEXT) return IPP_TAG_NAMELANG;
  if (added == IPP_TAG_NAME && current == IPP_TAG_KEYWORD) return IPP_TAG_NAME;
  return current;
}

// Stable storage: items are copied into the current block, or a new one.
template <class T>
class BlockStore {
 public:
  explicit BlockStore(std::vector<std::unique_ptr<T[]>>& blocks) : blocks_(blocks) {}
  std::span<const T> keep(const std::vector<T>& items) {
    if (items.empty()) return {};
    if (items.size() > left_) {
      size_t size = std::max(BLOCK_ITEMS, items.size());
      blocks_.push_back(std::make_unique<T[]>(size));
      next_ = blocks_.back().get();
      left_ = size;
    }
    T* start = next_;
    std::copy(items.begin(), items.end(), start);
    next_ += items.size();
    left_ -= items.size();
    return {start, items.size()};
  }

 private:
  std::vector<std::unique_ptr<T[]>>& blocks_;
  T* next_ = nullptr;
  size_t left_ = 0;
};

}  // namespace

class IppDecoder {
 public:
  IppDecoder(IppMessage& message, size_t size)
      : message_(message),
        data_(message.bytes_.get()),
        size_(size),
        attributes_(message.attributeBlocks_),
        values_(message.valueBlocks_) {}

  IppDecodeStatus run(std::string* error) {
    bool ok = readMessage();
    if (ok) return IppDecodeStatus::Complete;
    if (error) *error = error_;
    return truncated_ ? IppDecodeStatus::Truncated : IppDecodeStatus::Malformed;
  }

 private:
  // One field: its tag, name and value bytes, where they are in the buffer.
  struct Field {
    int tag = 0;
    size_t nameAt = 0, nameLength = 0;
    size_t valueAt = 0, valueLength = 0;
  };
  // What one nesting level builds: its attributes, and the values of the
  // attribute being read.
  struct Level {
    std::vector<IppAttribute> attributes;
    std::vector<IppValue> values;
    bool open = false;  // an attribute is being read
  };

  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why + " (at byte " + std::to_string(at_) + ")";
    return false;
  }
  bool truncate() {
    truncated_ = true;
    return fail("the message ends early");
  }
  bool need(size_t count) { return size_ - at_ >= count || truncate(); }
  unsigned byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }
  unsigned short16(size_t at) const { return byte(at) << 8 | byte(at + 1); }
  int int32(size_t at) const {
    uint32_t value = static_cast<uint32_t>(byte(at)) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    return static_cast<int>(value);
  }

  // Copies bytes of the buffer to the output position, with a NUL.
  const char* keepText(size_t at, size_t length) {
    char* out = data_ + written_;
    std::memmove(out, data_ + at, length);
    out[length] = '\0';
    written_ += length + 1;
    return out;
  }

  bool readTag(int* tag) {
    if (!need(1)) return false;
    *tag = static_cast<int>(byte(at_++));
    return true;
  }

  // The rest of a field whose tag byte was just read.
  bool readField(Field* field) {
    if (!need(2)) return false;
    field->nameLength = short16(at_);
    at_ += 2;
    if (!need(field->nameLength + 2)) return false;
    field->nameAt = at_;
    at_ += field->nameLength;
    field->valueLength = short16(at_);
    at_ += 2;
    if (!need(field->valueLength)) return false;
    field->valueAt = at_;
    at_ += field->valueLength;
    return true;
  }

  bool readMessage() {
    if (!need(8)) return false;
    message_.version[0] = static_cast<int>(byte(0));
    message_.version[1] = static_cast<int>(byte(1));
    message_.statusCode = static_cast<int>(short16(2));
    message_.requestId = int32(4);
    at_ = 8;
    written_ = 0;
    Level& level = levels_[0];
    ipp_tag_t group = IPP_TAG_ZERO;
    bool inGroup = false;
    auto closeGroup = [&] {
      closeAttribute(level);
      if (inGroup || !level.attributes.empty())
        message_.groups.push_back(IppGroup{group, attributes_.keep(level.attributes)});
      level.attributes.clear();
    };
    for (;;) {
      int tag = 0;
      if (!readTag(&tag)) return false;
      if (tag == IPP_TAG_END) {
        closeGroup();
        return true;
      }
      if (isDelimiter(tag)) {
        if (tag == IPP_TAG_ZERO || (tag == IPP_TAG_OPERATION && !message_.groups.empty()) ||
            (tag == IPP_TAG_OPERATION && inGroup))
          return fail("an invalid group tag");
        closeGroup();
        group = static_cast<ipp_tag_t>(tag);
        inGroup = true;
        continue;
      }
      Field field;
      field.tag = tag;
      if (!readField(&field)) return false;
      if (field.tag == IPP_TAG_MEMBERNAME || field.tag == IPP_TAG_END_COLLECTION)
        return fail("a collection member outside a collection");
      if (!addField(level, field, group, 0)) return false;
    }
  }

  // A field of the attributes at `depth`: a new attribute or one more value.
  bool addField(Level& level, Field field, ipp_tag_t group, int depth) {
    if (isOutOfBandText(field.tag) && field.valueLength > 0) field.tag = IPP_TAG_TEXT;
    if (field.nameLength > 0) {
      closeAttribute(level);
      IppAttribute attribute;
      attribute.name = std::string_view(keepText(field.nameAt, field.nameLength), field.nameLength);
      attribute.group = group;
      attribute.tag = static_cast<ipp_tag_t>(field.tag);
      level.attributes.push_back(attribute);
      level.open = true;
    } else {
      if (!level.open) return fail("a value without an attribute");
      if (!acceptTag(level, field.tag)) return false;
    }
    IppValue value;
    if (!readValue(field, &value, depth)) return false;
    if (field.tag == IPP_TAG_INTEGER && level.attributes.back().tag == IPP_TAG_RANGE) value.upper = value.integer;
    level.values.push_back(value);
    if (depth == 0 && field.nameLength > 0 && ++topAttributes_ == 2 &&
        level.attributes.back().name == "attributes-natural-language" && isStringTag(field.tag))
      naturalLanguage_ = value.text;
    return true;
  }

  // One more value of another tag: strings of different kinds mix, and so
  // do integers and ranges: integers before the first range become ranges
  // of one number, as libcups reads them.
  bool acceptTag(Level& level, int tag) {
    IppAttribute& attribute = level.attributes.back();
    int current = attribute.tag;
    if (current == IPP_TAG_ZERO) {  // a member named by memberAttrName
      attribute.tag = static_cast<ipp_tag_t>(tag);
      return true;
    }
    if (isOutOfBand(current) || isOutOfBand(tag)) return fail("a 1setOf value out of band");
    if (current == tag) return true;
    if (isStringTag(current) && isStringTag(tag)) {
      int mixed = mixedStringTag(current, tag);
      if (mixed == IPP_TAG_NAMELANG && current != IPP_TAG_NAMELANG)
        for (IppValue& value : level.values) value.language = naturalLanguage_;
      attribute.tag = static_cast<ipp_tag_t>(mixed);
      return true;
    }
    if (current == IPP_TAG_INTEGER && tag == IPP_TAG_RANGE) {
      for (IppValue& value : level.values) value.upper = value.integer;
      attribute.tag = IPP_TAG_RANGE;
      return true;
    }
    if (current == IPP_TAG_RANGE && tag == IPP_TAG_INTEGER) return true;
    return fail("a 1setOf value of an incompatible tag");
  }

  void closeAttribute(Level& level) {
    if (!level.open) return;
    level.attributes.back().values = values_.keep(level.values);
    level.values.clear();
    level.open = false;
  }

  bool exactLength(const Field& field, size_t length, const char* what) {
    return field.valueLength == length ||
           fail(std::string(what) + " value of " + std::to_string(field.valueLength) + " bytes");
  }

  bool readValue(const Field& field, IppValue* value, int depth) {
    const size_t at = field.valueAt;
    switch (field.tag) {
      case IPP_TAG_INTEGER:
      case IPP_TAG_ENUM:
        if (!exactLength(field, 4, "an integer")) return false;
        value->integer = int32(at);
        return true;
      case IPP_TAG_BOOLEAN:
        if (!exactLength(field, 1, "a boolean")) return false;
        value->integer = static_cast<signed char>(data_[at]);
        return true;
      case IPP_TAG_RANGE:
        if (!exactLength(field, 8, "a rangeOfInteger")) return false;
        value->integer = int32(at);
        value->upper = int32(at + 4);
        return true;
      case IPP_TAG_RESOLUTION:
        if (!exactLength(field, 9, "a resolution")) return false;
        value->integer = int32(at);
        value->upper = int32(at + 4);
        value->units = static_cast<signed char>(data_[at + 8]);
        return true;
      case IPP_TAG_DATE:
        if (!exactLength(field, 11, "a dateTime")) return false;
        break;
      case IPP_TAG_TEXTLANG:
      case IPP_TAG_NAMELANG: {
        if (field.valueLength < 4) return fail("a string with language of fewer than 4 bytes");
        size_t languageLength = short16(at);
        if (languageLength + 4 > field.valueLength) return fail("a language longer than its value");
        size_t textLength = short16(at + 2 + languageLength);
        if (languageLength + textLength + 4 != field.valueLength)
          return fail("a string with language of the wrong length");
        value->language = keepText(at + 2, languageLength);
        value->text = keepText(at + 4 + languageLength, textLength);
        value->length = static_cast<uint32_t>(textLength);
        return true;
      }
      case IPP_TAG_BEGIN_COLLECTION: return readCollection(value, depth + 1);
      case IPP_TAG_EXTENSION:
        // The value starts with the extended tag, which has its high bit clear.
        if (field.valueLength < 4) return fail("an extension value of fewer than 4 bytes");
        if (int32(at) < 0) return fail("an extension tag larger than 0x7fffffff");
        break;
      default:
        if (isOutOfBand(field.tag)) return true;  // no value; bytes some printers send anyway are skipped
        if (!isStringTag(field.tag) && field.valueLength == 0) return true;  // no bytes: NULL, as libcups has it
        break;
    }
    value->text = keepText(at, field.valueLength);
    value->length = static_cast<uint32_t>(field.valueLength);
    return true;
  }

  // The members of a collection value, up to its endCollection.
  bool readCollection(IppValue* value, int depth) {
    if (depth > MAX_COLLECTION_DEPTH) return fail("collections nested too deep");
    Level& level = levels_[depth];
    level.attributes.clear();
    level.values.clear();
    level.open = false;
    for (;;) {
      int tag = 0;
      if (!readTag(&tag)) return false;
      if (isDelimiter(tag)) return fail("a collection without its endCollection");
      Field field;
      field.tag = tag;
      if (!readField(&field)) return false;
      if (field.tag == IPP_TAG_END_COLLECTION) {
        closeAttribute(level);
        value->members = attributes_.keep(level.attributes);
        level.attributes.clear();
        return true;
      }
      if (field.tag == IPP_TAG_MEMBERNAME) {
        if (field.valueLength == 0) return fail("a collection member without a name");
        closeAttribute(level);
        IppAttribute member;
        member.name = std::string_view(keepText(field.valueAt, field.valueLength), field.valueLength);
        level.attributes.push_back(member);
        level.open = true;
        continue;
      }
      if (!addField(level, field, IPP_TAG_ZERO, depth)) return false;
    }
  }

  IppMessage& message_;
  char* data_;
  size_t size_;
  size_t at_ = 0;       // the next byte to read
  size_t written_ = 0;  // the next byte of output
  bool truncated_ = false;
  int topAttributes_ = 0;
  const char* naturalLanguage_ = nullptr;  // of the message, for names and texts that take on a language
  std::string error_;
  Level levels_[MAX_COLLECTION_DEPTH + 1];
  BlockStore<IppAttribute> attributes_;
  BlockStore<IppValue> values_;
};

std::unique_ptr<IppMessage> ippMessageDecode(std::unique_ptr<char[]> bytes, size_t size, IppDecodeStatus* status,
                                             std::string* error) {
  auto message = std::make_unique<IppMessage>();
  message->bytes_ = std::move(bytes);
  IppDecoder decoder(*message, size);
  *status = decoder.run(error);
  if (*status != IppDecodeStatus::Complete) message.reset();
  return message;
}
