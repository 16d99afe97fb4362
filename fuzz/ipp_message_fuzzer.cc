// libFuzzer target: the decoder of IPP answers (ipp_message_entry.cc).
#include "ipp_message_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzzIppMessage(data, size); }
