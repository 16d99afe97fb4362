// The registry's table, defined in spoolbase/attribute_table.cc.
#pragma once

#include <cstddef>

#include "attribute_registry.h"

extern const RegistryEntry kRegistryTable[];
extern const size_t kRegistryTableSize;
