// Replays the seed corpus of each fuzz target (the grammars, the IPP
// answer decoder) through the same entry function the fuzzer calls, one
// test per target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grammar_entries.h"
#include "ipp_message_entry.h"

namespace {

// The folder serves both as the corpus subfolder and as the test's name, so it must be unique and
// made of letters, digits and underscores.
struct Grammar {
  const char* folder;
  int (*entry)(const uint8_t*, size_t);
};
const Grammar grammars[] = {
    {"attr_expression", fuzzAttrExpression},
    {"attr_file", fuzzAttrFile},
    {"requested_attrs", fuzzRequestedAttrs},
    {"filter_expression", fuzzFilterExpression},
    {"ipp_message", fuzzIppMessage},
};

class CorpusReplay : public ::testing::TestWithParam<Grammar> {};

TEST_P(CorpusReplay, EveryInputParsesCleanly) {
  const std::filesystem::path folder = std::filesystem::path(TAVELIN_FUZZ_CORPUS) / GetParam().folder;
  // Checked first because directory_iterator throws on a folder that does not exist.
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // reaches the entry with size 0 and possibly a null pointer.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    // The returned value is not looked at; what counts is that the call comes back.
    GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "empty corpus " << folder;
}

INSTANTIATE_TEST_SUITE_P(Grammars, CorpusReplay, ::testing::ValuesIn(grammars),
                         [](const auto& test) { return std::string(test.param.folder); });

}  // namespace
