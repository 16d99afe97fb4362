// IPP answers as plain values: the groups, attributes and values of one
// message, decoded from its bytes without libcups's ipp_t, whose shared
// string pool makes every thread that reads or frees an answer wait on one
// lock.  A message owns one buffer; its names and texts point into it.
#pragma once

#include <cups/ipp.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct IppAttribute;

// One value.  Which fields hold it depends on its attribute's tag.
struct IppValue {
  int integer = 0;  // integer, enum, boolean (the byte as sent), range's lower bound, resolution's x
  int upper = 0;    // range's upper bound, resolution's y
  int units = 0;    // resolution's units
  // Strings, octetString, dateTime and values of unknown tags: the bytes
  // as sent, followed by a NUL; NULL for the other values.
  const char* text = nullptr;
  uint32_t length = 0;
  const char* language = nullptr;         // textWithLanguage, nameWithLanguage
  std::span<const IppAttribute> members;  // a collection's member attributes
};

// One attribute: its name, group, value tag and values.  The getters read
// as libcups's ippGet* do: a value of another tag, or past the last, reads
// as 0 or NULL.
struct IppAttribute {
  std::string_view name;  // followed by a NUL
  ipp_tag_t group = IPP_TAG_ZERO;
  ipp_tag_t tag = IPP_TAG_ZERO;
  std::span<const IppValue> values;

  int count() const { return static_cast<int>(values.size()); }
  int integer(int index) const;
  int boolean(int index) const;
  int range(int index, int* upper) const;
  // A string value (text, name, keyword, uri, ..., with or without
  // language); NULL for other tags.
  const char* string(int index) const;
  const void* octets(int index, int* length) const;
  std::span<const IppAttribute> collection(int index) const;
};

// A group of attributes, as its delimiter tag opened it.
struct IppGroup {
  ipp_tag_t tag = IPP_TAG_ZERO;
  std::span<const IppAttribute> attributes;
};

// How a decode ended.
enum class IppDecodeStatus {
  Complete,   // a whole message, up to its end-of-attributes tag
  Truncated,  // the bytes ended inside the message
  Malformed,  // the bytes are not an IPP message; *error says where
};

class IppMessage {
 public:
  int version[2] = {0, 0};
  int statusCode = 0;  // the operation in a request
  int requestId = 0;
  // In the order they came; a group tag given again opens another group.
  std::vector<IppGroup> groups;

  // The first attribute of that name (any case) in any group whose tag is
  // `type` (IPP_TAG_ZERO: any; text and name also find their
  // with-language forms), as ippFindAttribute finds it; NULL when none.
  const IppAttribute* find(std::string_view name, ipp_tag_t type) const;

 private:
  friend class IppDecoder;
  friend std::unique_ptr<IppMessage> ippMessageDecode(std::unique_ptr<char[]>, size_t, IppDecodeStatus*, std::string*);
  std::unique_ptr<char[]> bytes_;
  // Attributes and values live in blocks that never move once made.
  std::vector<std::unique_ptr<IppAttribute[]>> attributeBlocks_;
  std::vector<std::unique_ptr<IppValue[]>> valueBlocks_;
};

// Decodes the IPP message in `bytes` (its first `size` bytes; taken: the
// message keeps them and writes its texts into them).  Bytes after the
// end-of-attributes tag (a document) are left alone.  Never reads outside
// the bytes; NULL unless Complete.
std::unique_ptr<IppMessage> ippMessageDecode(std::unique_ptr<char[]> bytes, size_t size, IppDecodeStatus* status,
                                             std::string* error);
// The same message from libcups's form (answers that libcups read itself);
// `ipp` is taken and freed.  NULL when `ipp` is NULL.
std::unique_ptr<IppMessage> ippMessageFromIpp(ipp_t* ipp);
// Adds a copy of `attribute` to `ipp` in `group` under `name`.  Strings
// with language all take the first value's language (libcups's adders take
// one); values of tags libcups has no adder for are left out.
void ippMessageAttributeAdd(ipp_t* ipp, ipp_tag_t group, const char* name, const IppAttribute& attribute);
// The values as libcups's ippAttributeString writes them (at most
// `limit` - 1 bytes).
std::string ippMessageAttributeText(const IppAttribute& attribute, size_t limit = 1024);
