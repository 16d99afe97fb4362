// The entry function of the IPP answer fuzz target: decodes one input
// (any bytes) as an IPP message and reads every value of it.  Shared by
// the libFuzzer target and the corpus replay that runs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzIppMessage(const uint8_t* data, size_t size);
