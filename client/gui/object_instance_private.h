// Helpers shared by the object-instance files of the GUI library.
#pragma once

#include <memory>
#include <new>

#include "gui_objects.h"

// The class an instance of `kind` gets when it is created (outside 0-8: 1).
ObjectClass kindCreationClass(ObjectKind kind);

// A plain record on the heap for the C-style interfaces (freed through a
// std::unique_ptr by its free operation); NULL when memory runs out.
template <class Record>
Record* newRecord(const Record& value) {
  try {
    return std::make_unique<Record>(value).release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
