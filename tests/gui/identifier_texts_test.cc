// The built-in identifier texts: the ends of the table, shared texts and the
// identifiers it lacks.
#include "identifier_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks up chosen identifiers with GUI_shoidToText and compares the text each one gives, including
// several identifiers that share one text.
struct TextCase {
  int identifier;
  const char* text;
};

TEST(IdentifierTexts, BuiltInTable) {
  const TextCase cases[] = {
      {105, "descriptor"},      {3491, "QMV"},         {360, "Simplex"},
      {361, "Duplex"},          {362, "Tumble"},       {488, "Automatic"},
      {115, "paused"},          {256, "paused"},       {266, "paused"},
      {111, "unknown"},         {249, "unknown"},      {262, "unknown"},
      {144, "Top"},             {432, "Top"},          {133, "job-name"},
      {104, "missing message"}, {3492, "missing message"}, {0, "missing message"},
      {-1, "missing message"},  {288, "missing message"},  {696, "missing message"},
      {1074, "missing message"},
  };
  // The std::string needs a non-null pointer, so 0 and -1 must give a text too. The identifier is
  // printed because rows with equal texts look alike on failure.
  for (const auto& c : cases) EXPECT_EQ(std::string(GUI_shoidToText(c.identifier)), c.text) << c.identifier;
}

}  // namespace
