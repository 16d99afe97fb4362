// libFuzzer target: the attr file grammar of spoolcmd (grammar_entries.cc).
#include "grammar_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzzAttrFile(data, size); }
