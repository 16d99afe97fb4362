// Results of the tt layer: error pointers, integer errors and status texts.
#include <array>
#include <cstdint>

#include "tt_internal.h"

namespace ttbus {
namespace {

// One zero byte per status: an error pointer is the address of its status's
// byte, so that it decodes without a table and reads as an empty string.
std::array<char, TT_STATUS_LAST + 1> errorBytes{};

struct StatusText {
  Tt_status status;
  const char* text;
};

constexpr StatusText kStatusTexts[] = {
    {TT_OK, "TT_OK: the request succeeded"},
    {TT_WRN_LAST, "TT_WRN_LAST: last warning value"},
    {TT_ERR_NOMP, "TT_ERR_NOMP: no session bus can be reached"},
    {TT_ERR_PROCID, "TT_ERR_PROCID: the connection to the session is not open"},
    {TT_ERR_POINTER, "TT_ERR_POINTER: the pointer or handle is not valid"},
    {TT_ERR_NUM, "TT_ERR_NUM: the message has no argument with that number"},
    {TT_ERR_VTYPE, "TT_ERR_VTYPE: the argument or text is not of the expected type"},
    {TT_ERR_SESSION, "TT_ERR_SESSION: not the session this process is connected to"},
    {TT_ERR_NOMEM, "TT_ERR_NOMEM: out of memory"},
    {TT_ERR_OP, "TT_ERR_OP: the operation name cannot be carried on the bus"},
    {TT_ERR_CATEGORY, "TT_ERR_CATEGORY: the pattern has no category the session offers"},
    {TT_ERR_SCOPE, "TT_ERR_SCOPE: the pattern has no scope the session offers"},
};

}  // namespace

char* errorPointer(Tt_status status) {
  auto index = static_cast<std::size_t>(status);
  if (index >= errorBytes.size()) index = TT_ERR_POINTER;
  return &errorBytes[index];
}

}  // namespace ttbus

extern "C" {

Tt_status tt_pointer_error(const void* pointer) {
  auto address = reinterpret_cast<std::uintptr_t>(pointer);
  auto first = reinterpret_cast<std::uintptr_t>(ttbus::errorBytes.data());
  if (address < first || address >= first + ttbus::errorBytes.size()) return TT_OK;
  return static_cast<Tt_status>(address - first);
}

Tt_status tt_int_error(int value) { return value >= 0 ? TT_OK : static_cast<Tt_status>(-value); }

char* tt_status_message(Tt_status status) {
  for (const auto& entry : ttbus::kStatusTexts)
    if (entry.status == status) return ttbus::storeString(entry.text);
  return ttbus::storeString(status > TT_WRN_LAST ? "unknown error" : "unknown warning");
}

}  // extern "C"
