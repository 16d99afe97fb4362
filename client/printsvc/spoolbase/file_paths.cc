// File-path calls for spoolcmd's attribute files: Linux paths need no
// conversion, so both forms are the name itself; the check says whether a
// name is searched along PDPATH.
#include <cstring>

#include "spoolbase.h"
#include "value_private.h"

namespace {

// The name of `size` bytes (terminator counted) as a new block.
int copyName(const char* name, size_t size, char** copy, size_t* length) {
  if (!name || size == 0 || !copy) return PS_BAD_ARGUMENT;
  *copy = nullptr;
  const size_t nameLength = strnlen(name, size);
  if (nameLength + 1 < size) return PS_BAD_ARGUMENT;  // a NUL inside the name
  *copy = blockCopy(name, nameLength == size ? size : nameLength);
  if (!*copy) return PS_NO_MEMORY;
  if (length) *length = std::strlen(*copy);
  return PS_OK;
}

}  // namespace

int FA_ConvertFilePath(const char* name, size_t size, char** converted, size_t* length) {
  return copyName(name, size, converted, length);
}

int FA_RevertFilePath(const char* name, size_t size, char** reverted, size_t* length) {
  return copyName(name, size, reverted, length);
}

int FA_CheckFilePath(const char* name, size_t length, int* search) {
  if (!name || length == 0 || !search) return PS_BAD_ARGUMENT;
  *search = std::memchr(name, '/', length) == nullptr ? 1 : 0;
  return PS_OK;
}
