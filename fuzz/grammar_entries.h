// The entry functions of the grammar fuzz targets: each parses one input
// (any bytes) with one of spoolcmd's grammars on fresh requests.  Shared by
// the libFuzzer targets and the corpus replay that runs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzAttrExpression(const uint8_t* data, size_t size);
int fuzzAttrFile(const uint8_t* data, size_t size);
int fuzzRequestedAttrs(const uint8_t* data, size_t size);
int fuzzFilterExpression(const uint8_t* data, size_t size);
