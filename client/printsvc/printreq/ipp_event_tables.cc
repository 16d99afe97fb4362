// The events a registration may select, by kind of object (server, job,
// printer, queue), in the order the event dialogs list them; and their
// compact form in a screen subscription's notify-user-data.
#include <string_view>

#include "ipp_event_tables_private.h"

namespace {

// An event's position in its table is part of the encoded form, so moving or inserting an entry
// makes text encoded earlier decode to other events. Only an entry added at the end leaves the old
// bits in place. The order also differs between kinds: row 1 is 183 here and 175 for jobs.
constexpr AttributeIdentifier serverEvents[] = {168,  183,  187, 3059, 3060, 201,  3076, 170,  3079,
                                                3080, 3081, 3082, 3083, 3084, 3091, 3092, 3219, 3065,
                                                3195, 199,  3066, 211,  171,  169,  3237};
constexpr AttributeIdentifier queueEvents[] = {168,  187,  3062, 3079, 3063, 234,  3064, 3080, 3081,
                                               3082, 3083, 3084, 3194, 237,  3196, 238,  3236, 3238,
                                               170,  3195, 3065, 199,  3066, 171,  169};
constexpr AttributeIdentifier jobEvents[] = {167,  175,  172,  173,  174,  3248, 3080, 3082, 168, 184,  3067,
                                             179,  187,  3059, 203,  3068, 193,  196,  3060, 204, 200,  3077,
                                             205,  3069, 3078, 206,  3081, 3083, 3084, 208,  207, 209,  191,
                                             3061, 170,  3065, 199,  3066, 3091, 171,  169};
constexpr AttributeIdentifier printerEvents[] = {168,  187,  3059, 3071, 3061, 3074, 3072, 3073, 188,
                                                 3062, 3080, 3081, 3082, 3083, 3084, 3085, 3087, 3088,
                                                 3089, 210,  170,  3065, 199,  171,  169};

// The index of a character is its six-bit value, A being 0 and B being 1. None of the 64 is ';',
// so encoded text cannot end its field early in screenDataField.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

std::span<const AttributeIdentifier> eventsOfKind(char kind) {
  switch (kind) {
    // Encoding and decoding must be given the same kind, since the text does not record which
    // table it was made from.
    case 'j': return jobEvents;
    case 'p':
    case 'd': return printerEvents;
    case 'q': return queueEvents;
    // An unknown kind falls back to the server table, like 's'.
    default: return serverEvents;
  }
}

// Events outside the kind's table are dropped, and duplicates set the same bit twice. For a job,
// 167 and 172 are rows 0 and 2, so the first character has bits 1 + 4 = 5, 'F', and the 41 rows
// give "FAAAAAA".
std::string eventsEncode(char kind, const std::vector<AttributeIdentifier>& events) {
  auto table = eventsOfKind(kind);
  std::string text;
  // Six rows of the table per character.
  for (size_t row = 0; row < table.size(); row += 6) {
    unsigned bits = 0;
    for (size_t i = 0; i < 6 && row + i < table.size(); ++i)
      for (AttributeIdentifier event : events)
        if (event == table[row + i]) bits |= 1u << i;
    text += alphabet[bits];
  }
  return text;
}

// The result follows table order, not the order given to eventsEncode. A character outside the
// alphabet ends the reading but keeps the events found so far, and bits past the table's end are
// ignored.
std::vector<AttributeIdentifier> eventsDecode(char kind, std::string_view text) {
  auto table = eventsOfKind(kind);
  std::vector<AttributeIdentifier> events;
  for (size_t position = 0; position < text.size(); ++position) {
    size_t bits = alphabet.find(text[position]);
    if (bits == std::string_view::npos) break;
    for (size_t i = 0; i < 6; ++i)
      if ((bits & (1u << i)) && position * 6 + i < table.size()) events.push_back(table[position * 6 + i]);
  }
  return events;
}

std::string screenDataField(const std::string& data, const char* key) {
  // The leading ';' is part of the marker, so a field at the very start of the data is not found.
  std::string marker = std::string(";") + key + "=";
  size_t at = data.find(marker);
  if (at == std::string::npos) return {};
  at += marker.size();
  // Only the key's first letter decides that the value runs to the end of the data.
  if (key[0] == 'c') return data.substr(at);
  size_t end = data.find(';', at);
  return data.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
