// The option letters: which attribute each letter sets from its text, the
// letters that switch filters, and the status id of bad letters.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "grammar_test_util.h"

namespace {

using grammar_test::attributesOf;
using grammar_test::filterOf;
using grammar_test::Request;
using grammar_test::statusText;

// Feeds single option letters to CLI__SetFlagAttr and compares everything it can change: the
// returned status, the attributes and filter tree behind the request handle, and the two counters
// for filters given and filtering switched off. The rows of letterCases each run as a separate
// test on a new request with both counters at zero. Two further tests cover what a row cannot
// express: a letter whose effect depends on an earlier one, and a letter that needs a real file.
struct LetterCase {
  RequestType command;
  char letter;
  const char* argument;
  CliStatus status;
  const char* attributes;
  const char* filter;  // the filter tree afterwards
  int filterGiven;
  int filtersCancelled;
};

// GoogleTest finds this function by the type's namespace and uses it to describe a failing row.
// The argument goes through PrintToString because it may be null, and a null character pointer
// must not be streamed directly.
void PrintTo(const LetterCase& c, std::ostream* out) {
  *out << "command " << c.command << " -" << c.letter << " " << ::testing::PrintToString(c.argument);
}

class OptionLetters : public ::testing::TestWithParam<LetterCase> {
 protected:
  static void SetUpTestSuite() { std::setlocale(LC_ALL, "C.UTF-8"); }
};

TEST_P(OptionLetters, ApplyTheLetter) {
  const LetterCase& c = GetParam();
  Request request(c.command);
  int filterGiven = 0;
  int filtersCancelled = 0;
  // Both sides are turned into text so that a mismatch shows readable statuses.
  EXPECT_EQ(statusText(CLI__SetFlagAttr(request.handle, c.command, c.letter, c.argument, &filterGiven,
                                        &filtersCancelled)),
            statusText(c.status));
  EXPECT_EQ(attributesOf(request.handle), c.attributes);
  EXPECT_EQ(filterOf(request.handle), c.filter);
  EXPECT_EQ(filterGiven, c.filterGiven);
  EXPECT_EQ(filtersCancelled, c.filtersCancelled);
}

constexpr RequestType L = REQUEST_LIST, Q = REQUEST_QUERY, P = REQUEST_PRINT, M = REQUEST_MODIFY,
                      X = REQUEST_CANCEL, H = REQUEST_SHUTDOWN, Z = REQUEST_PAUSE;

// The same letter can mean different things by command: f sets default-document-format for print
// but adds a filter for list and query. Rows with a failing status also fix what is left behind:
// the bad relation job-owner>bob still counts as a filter given and leaves an empty AND(), while a
// null argument to n or x changes nothing. F raises the last counter for list, but for cancel it
// succeeds without effect.
const LetterCase letterCases[] = {
    // Letters of the table: one attribute from the text.
    {M, 'n', "2", CLI_SUCCESS, "job-copies=2", "", 0, 0},
    {P, 't', "Quarterly report", CLI_SUCCESS, "job-name=Quarterly report", "", 0, 0},
    {P, 'p', "p1", CLI_SUCCESS, "printer-name-requested=p1", "", 0, 0},
    {L, 'c', "printer", CLI_SUCCESS, "object-class=printer", "", 0, 0},
    {X, 'r', "3600", CLI_SUCCESS, "cancel-retention-period=3600", "", 0, 0},
    {P, 'f', "postscript", CLI_SUCCESS, "default-document-format=postscript", "", 0, 0},
    {M, 'n', nullptr, CLI_BAD_OPTION, "", "", 0, 0},
    // Switches.
    {L, 'g', nullptr, CLI_SUCCESS, "report-headings=false", "", 0, 0},
    {Z, 'j', nullptr, CLI_SUCCESS, "pause-at-job-end=true", "", 0, 0},
    {Z, 'm', "back soon", CLI_SUCCESS, "message=back soon", "", 0, 0},
    // A modify request takes no message: it goes to the second attribute.
    {M, 'm', "back soon", CLI_SUCCESS, "job-comment=back soon", "", 0, 0},
    // Filters: f for list and query, F switches filtering off.
    {L, 'f', "job-owner==bob", CLI_SUCCESS, "", "AND(job-owner==bob)", 1, 0},
    {Q, 'f', "job-owner>bob", CLI_BAD_RELATION, "", "AND()", 1, 0},
    {L, 'F', nullptr, CLI_SUCCESS, "", "", 0, 1},
    {X, 'F', nullptr, CLI_SUCCESS, "", "", 0, 0},
    // The grammars.
    {M, 'x', "job-name=report", CLI_SUCCESS, "job-name=report", "", 0, 0},
    {L, 'x', "filter=job-name==a", CLI_SUCCESS, "", "AND(job-name==a)", 1, 0},
    {L, 'r', "job-name job-owner", CLI_SUCCESS, "requested-attributes=job-name,job-owner", "", 0, 0},
    {M, 'r', "job-name job-owner", CLI_BAD_REQUESTED_LIST, "", "", 0, 0},
    {M, 'X', "surely-no-such-attribute-file", CLI_FILE_NOT_FOUND, "", "", 0, 0},
    {M, 'x', nullptr, CLI_BAD_OPTION, "", "", 0, 0},
    // Bad letters: getopt's "?" and letters nobody knows.
    {L, '?', nullptr, CLI_BAD_OPTION, "", "", 0, 0},
    {L, 'z', "1", CLI_BAD_OPTION, "", "", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, OptionLetters, ::testing::ValuesIn(letterCases));

TEST(OptionLetterF, AfterFilteringIsOffTheFilterLetterIsIgnored) {
  // One request and one pair of counters serve both calls, since the second call can learn from
  // them that F came first. The filter is then dropped with a success status, and filterGiven
  // stays 0.
  Request request(REQUEST_LIST);
  int filterGiven = 0;
  int filtersCancelled = 0;
  EXPECT_EQ(CLI__SetFlagAttr(request.handle, REQUEST_LIST, 'F', nullptr, &filterGiven, &filtersCancelled),
            CLI_SUCCESS);
  EXPECT_EQ(CLI__SetFlagAttr(request.handle, REQUEST_LIST, 'f', "job-owner==bob", &filterGiven, &filtersCancelled),
            CLI_SUCCESS);
  EXPECT_EQ(filterOf(request.handle), "");
  EXPECT_EQ(filterGiven, 0);
}

TEST(OptionLetterX, ReadsTheAttributeFile) {
  // This test does not use the OptionLetters fixture, so it sets the locale itself and does not
  // depend on which tests ran before.
  std::setlocale(LC_ALL, "C.UTF-8");
  // A writable array, because mkdtemp replaces the X characters in place; afterwards pattern holds
  // the real folder name, which the cleanup below relies on.
  char pattern[] = "/tmp/option-x-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path file = std::filesystem::path(pattern) / "settings";
  // The temporary stream is closed at the end of this statement, so the line is in the file before
  // the option reads it.
  std::ofstream(file) << "job-name=from-file\n";
  Request request(REQUEST_MODIFY);
  int filterGiven = 0;
  int filtersCancelled = 0;
  EXPECT_EQ(CLI__SetFlagAttr(request.handle, REQUEST_MODIFY, 'X', file.c_str(), &filterGiven, &filtersCancelled),
            CLI_SUCCESS);
  EXPECT_EQ(attributesOf(request.handle), "job-name=from-file");
  std::filesystem::remove_all(pattern);
}

}  // namespace
