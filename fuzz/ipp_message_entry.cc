// The entry function of the IPP answer fuzz target (ipp_message_entry.h).
#include "ipp_message_entry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ipp_message_private.h"

namespace {

// Reads what a reader of answers would: every name and text to its NUL,
// every getter, each collection's members; a text whose NUL is not where
// its length says is a fault of the decoder.
void readAll(std::span<const IppAttribute> attributes) {
  for (const IppAttribute& attribute : attributes) {
    if (attribute.name.data()[attribute.name.size()] != '\0') std::abort();
    for (int i = 0; i < attribute.count(); ++i) {
      const IppValue& value = attribute.values[static_cast<size_t>(i)];
      if (value.text && value.text[value.length] != '\0') std::abort();
      if (value.language) (void)std::strlen(value.language);
      int upper = 0, length = 0;
      (void)attribute.integer(i);
      (void)attribute.boolean(i);
      (void)attribute.range(i, &upper);
      (void)attribute.octets(i, &length);
      if (const char* text = attribute.string(i)) (void)std::strlen(text);
      readAll(attribute.collection(i));
    }
  }
}

}  // namespace

int fuzzIppMessage(const uint8_t* data, size_t size) {
  // An exact-size copy, so that the sanitizer sees any read past the end.
  auto bytes = std::make_unique<char[]>(size);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  IppDecodeStatus status = IppDecodeStatus::Malformed;
  std::string error;
  auto message = ippMessageDecode(std::move(bytes), size, &status, &error);
  if ((message != nullptr) != (status == IppDecodeStatus::Complete)) std::abort();
  if (!message) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const IppGroup& group : message->groups) readAll(group.attributes);
  (void)message->find("status-message", IPP_TAG_TEXT);
  return 0;
}
