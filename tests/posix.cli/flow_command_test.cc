// Which command a program name chooses: the table's order, matches ignoring
// case, and only in the last path component.
#include <gtest/gtest.h>

#include <string>

#include "cli_private.h"

namespace {

struct NameCase {
  const char* name;
  RequestType expected;  // -1: no command
};

const NameCase nameCases[] = {
    {"pdls", REQUEST_LIST},
    {"/usr/bin/PDLS", REQUEST_LIST},
    {"/opt/pdls/bin/foo", -1},
    {"C:\\pdls\\foo", -1},
    {"/tmp/spoolcmd-tools/lp", -1},  // the last component is shorter than the name part
    {"/home/pdls/x", -1},
    {"pdpromote", REQUEST_PROMOTE},
    {"my-pdpromote-2", REQUEST_PROMOTE},
    {"pdresubmit", REQUEST_RESUBMIT},  // "sub" is tried before "pdresu"
    {"pdresume", REQUEST_RESUME},
    {"pdrm", REQUEST_CANCEL},
    {"pdq", REQUEST_QUERY},
    {"pdq-pdls", REQUEST_LIST},  // the table's order decides, not the position
    {"spoolcmd", REQUEST_PRINT},
    {"/usr/local/bin/SpoolCmd.debug", REQUEST_PRINT},
    {"pdclean", REQUEST_CLEAN},
    {"pdcreate", REQUEST_CREATE},
    {"pddelete", REQUEST_DELETE},
    {"pddisable", REQUEST_DISABLE},
    {"pdenable", REQUEST_ENABLE},
    {"pdinterrupt", REQUEST_INTERRUPT},
    {"pdmod", REQUEST_MODIFY},
    {"pdpause", REQUEST_PAUSE},
    {"pdset", REQUEST_SET},
    {"pdshutdown", REQUEST_SHUTDOWN},
    {"pdl", -1},
    {"", -1},
    {"lp", -1},
};

class CommandChoice : public ::testing::TestWithParam<NameCase> {};

TEST_P(CommandChoice, ChoosesByTheLastPathComponent) {
  const int row = CLI__FindCommand(GetParam().name);
  EXPECT_EQ(row < 0 ? -1 : cmdStrings[row].operation, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, CommandChoice, ::testing::ValuesIn(nameCases), [](const auto& caseInfo) {
  std::string name;
  for (const char c : std::string(caseInfo.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return std::to_string(caseInfo.index) + "_" + name;
});

}  // namespace
