// Memory blocks handed across the library's boundary: plain malloc blocks,
// so that callers may release them with free as well.
#include <cstdlib>

#include "spoolbase.h"

int API__Allocate(size_t size, void** block) {
  if (!block) return PS_BAD_ARGUMENT;
  *block = std::calloc(size ? size : 1, 1);
  return *block ? PS_OK : PS_NO_MEMORY;
}

void API__Deallocate(void* block) { std::free(block); }

void API__Free(void* block) { std::free(block); }
