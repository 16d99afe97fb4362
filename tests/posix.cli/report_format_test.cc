// The two report styles on collected values: widths, quoting, headings,
// continuation lines and the instance texts of each kind of report.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "report_private.h"

namespace {

// Builds report specifications by hand and compares the text generated from them, without a
// scheduler. The helpers make columns and rows, and generate() computes the widths before it calls
// the generator for the style. A column starts as wide as its heading, or at 0 when headings are
// off, and the values can then widen it. The later tests cover the print job's name column,
// escaping, cells filled in several steps and a report without columns.
ReportColumn column(const std::string& name, bool headings = true) {
  ReportColumn c;
  c.name = name;
  c.key = name;
  c.width = headings ? ValueWidth(name) : 0;
  return c;
}

// The values of one present cell, as the library gives them.
using Cell = std::vector<std::string>;

ReportRow row(const std::string& instance, const std::vector<Cell>& cells, int document = 0) {
  ReportRow made;
  made.instance = instance;
  made.documentNumber = document;
  for (size_t column = 0; column < cells.size(); ++column) {
    // Marks the cell as present even when the loop below adds nothing, which keeps an empty value
    // distinct from an attribute the object lacks.
    ReportRowCell(made, column);
    for (const std::string& value : cells[column]) ReportRowAdd(made, column, value);
  }
  return made;
}

// Takes a copy because ReportComputeWidths writes the widths into the specification, while the
// test parameters are const. The widths must be there before either generator runs.
std::string generate(ReportSpec spec) {
  ReportComputeWidths(spec);
  std::string out;
  (spec.style == STYLE_LINES ? CLILineRptGen : CLIColRptGen)(spec, out);
  return out;
}

struct FormatCase {
  const char* name;
  ReportSpec spec;
  std::string expected;
};

// The headings flag goes to the columns too, as it sets their starting width: job-state is 9 wide
// with headings, but only 7, for "pending", without.
ReportSpec twoJobs(int style, bool headings) {
  ReportSpec spec;
  spec.style = style;
  spec.headings = headings;
  spec.columns = {column("job-name", headings), column("job-state", headings)};
  spec.rows = {row("alpha:1", {Cell({"my report"}), Cell({"held"})}),
               row("alpha:2", {Cell({"x"}), Cell({"pending"})})};
  spec.instanceWidth = 7;
  return spec;
}

// In the line style the further values are indented by 8 + 2 + 12 + 3 = 25 blanks: instance, ": ",
// the longest name and " = ".
ReportSpec threeValues(int style) {
  ReportSpec spec;
  spec.style = style;
  spec.columns = {column("printer-name"), column("media")};
  spec.rows = {row("alpha:p1", {Cell({"p1"}), Cell({"a4", "letter", "legal"})})};
  spec.instanceWidth = 8;
  return spec;
}

// The second document has its cell but no value in it, so its line is still printed, with nothing
// after the equals sign.
ReportSpec printDocuments() {
  ReportSpec spec;
  spec.style = STYLE_LINES;
  spec.printDocuments = true;
  spec.jobInstance = "alpha:12";
  spec.instanceWidth = 10;
  spec.columns = {column("document-name")};
  spec.rows = {row("alpha:12.1", {Cell({"a.txt"})}, 1), row("alpha:12.2", {Cell({})}, 2)};
  return spec;
}

// A default ReportCell stands for an attribute the object doesn't have. With includeDocuments set,
// its line is left out altogether, unlike the empty but present cell in printDocuments().
ReportSpec absentWithDocuments() {
  ReportSpec spec = twoJobs(STYLE_LINES, true);
  spec.includeDocuments = true;
  spec.rows[1].cells[1] = ReportCell{};
  return spec;
}

const FormatCase formatCases[] = {
    {"columns_quote_a_value_with_a_blank", twoJobs(STYLE_COLUMNS, true),
     "job-name     job-state  \n"
     "--------     ---------  \n"
     "\"my report\"  held       \n"
     "x            pending    \n"
     "\n"},
    {"columns_without_headings", twoJobs(STYLE_COLUMNS, false),
     "\"my report\"  held     \n"
     "x            pending  \n"
     "\n"},
    {"columns_continue_further_values", threeValues(STYLE_COLUMNS),
     "printer-name  media   \n"
     "------------  -----   \n"
     "p1            a4      \n"
     "              letter  \n"
     "              legal   \n"
     "\n"},
    {"lines_name_instance_and_attribute", twoJobs(STYLE_LINES, true),
     "alpha:1: job-name  = \"my report\"\n"
     "alpha:1: job-state = held\n"
     "\n"
     "alpha:2: job-name  = x\n"
     "alpha:2: job-state = pending\n"
     "\n"},
    {"lines_without_headings", twoJobs(STYLE_LINES, false),
     "job-name  = \"my report\"\n"
     "job-state = held\n"
     "\n"
     "job-name  = x\n"
     "job-state = pending\n"
     "\n"},
    {"lines_further_values_under_the_first", threeValues(STYLE_LINES),
     "alpha:p1: printer-name = p1\n"
     "alpha:p1: media        = a4\n"
     "                         letter\n"
     "                         legal\n"
     "\n"},
    {"lines_documents_of_a_print", printDocuments(),
     "alpha:12.1: document-name = a.txt\n"
     "\n"
     "alpha:12.2: document-name = \n"
     "\n"},
    {"lines_skip_what_an_object_lacks_with_documents", absentWithDocuments(),
     "alpha:1: job-name  = \"my report\"\n"
     "alpha:1: job-state = held\n"
     "\n"
     "alpha:2: job-name  = x\n"
     "\n"},
};

// The parameterized suite runs as Styles/ReportFormat, so it doesn't clash with the plain
// ReportFormat tests below; googletest rejects one suite with two fixture classes.
class ReportFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ReportFormat, PrintsExactly) { EXPECT_EQ(generate(GetParam().spec), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Styles, ReportFormat, ::testing::ValuesIn(formatCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The instance replaces the value "a" in the name column, so that column takes instanceWidth, here
// 10, rather than the 8 of its heading.
TEST(ReportFormat, PrintJobShowsItsInstanceInTheNameColumn) {
  ReportSpec spec;
  spec.printJob = true;
  spec.instanceWidth = 10;
  spec.columns = {column("job-name"), column("job-state")};
  spec.columns[0].isNameColumn = true;
  spec.rows = {row("alpha:1234", {Cell({"a"}), Cell({"pending"})})};
  EXPECT_EQ(generate(spec),
            "job-name    job-state  \n"
            "--------    ---------  \n"
            "alpha:1234  pending    \n"
            "\n");
}

// Values come from servers: what a terminal would act on is shown, never
// sent, and a value never makes a line of its own.
TEST(ReportFormat, ControlCharactersAndQuotesAreShownEscaped) {
  struct Case {
    std::string value;
    std::string shown;
  };
  // A blank, tab or newline brings the surrounding quotes, and only inside them is a double quote
  // escaped: q"uote stays as it is. Backslashes are doubled either way, so a shown \x07 can't be
  // confused with those same characters typed in a value.
  const Case cases[] = {
      {"Room\x1b[31m", "Room\\x1b[31m"},
      {"Room 1\nFORGED: p2x idle", "\"Room 1\\nFORGED: p2x idle\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "a\\\\b"},
      {"tab\there", "\"tab\\there\""},
      {"bell\x07\x7f", "bell\\x07\\x7f"},
      {"csi\xc2\x9b", "csi\\x9b"},
      {"plain", "plain"},
      {"", ""},
      {"two words", "\"two words\""},
      {"q\"uote", "q\"uote"},
      {" ~", "\" ~\""},
      {"Jöb — 100%", "\"Jöb — 100%\""},
  };
  // Copied into a string because a later setlocale call may overwrite the text it returned.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // Under a UTF-8 locale the C library reads a multi-byte sequence such as ö as one character.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatValue(c.value), c.shown);
    // The width computed from the raw value must equal that of the text printed, or the columns
    // would not line up.
    EXPECT_EQ(ValueWidth(c.value), DisplayWidth(c.shown));
  }
  std::setlocale(LC_ALL, saved.c_str());
  ReportSpec spec;
  spec.style = STYLE_LINES;
  spec.columns = {column("printer-locations")};
  spec.rows = {row("alpha:p2", {Cell({"Room\nalpha:p2x: printer-state = idle"})})};
  spec.instanceWidth = 8;
  EXPECT_EQ(generate(spec), "alpha:p2: printer-locations = \"Room\\nalpha:p2x: printer-state = idle\"\n\n");
}

// An attribute walked twice in one object (mode all) keeps every value in
// its column, though another column's values came between.
TEST(ReportFormat, ACellReadAgainKeepsAllItsValues) {
  ReportSpec spec;
  spec.columns = {column("media"), column("sides")};
  ReportRow walked;
  walked.instance = "alpha:p1";
  // No ReportRowCell call comes first here, so ReportRowAdd has to make the cells itself. The
  // second "media" value joins the first and is printed on a continuation line, with the "sides"
  // column blank.
  ReportRowAdd(walked, 0, "a4");
  ReportRowAdd(walked, 1, "one-sided");
  ReportRowAdd(walked, 0, "letter");
  spec.rows = {walked};
  EXPECT_EQ(generate(spec),
            "media   sides      \n"
            "-----   -----      \n"
            "a4      one-sided  \n"
            "letter             \n"
            "\n");
}

// Even with a row present there is no output at all, not even the empty line that otherwise ends a
// table.
TEST(ReportFormat, NoColumnsPrintNothing) {
  ReportSpec spec;
  spec.rows = {row("alpha:1", {})};
  EXPECT_EQ(generate(spec), "");
}

}  // namespace
