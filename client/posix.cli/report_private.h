// The records of one spoolcmd report: what to show (mode, style, headings),
// its columns and the values collected for each object, and the two
// formatters that print them.  Shared by the report_*.cc files.
#pragma once

#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_private.h"

// Which attributes a report shows.
enum ReportMode { MODE_VERBOSE = 0, MODE_ALL = 1, MODE_BRIEF = 2, MODE_NONE = 3, MODE_EXPLICIT = 4 };
// How it shows them.
enum ReportStyle { STYLE_COLUMNS = 0, STYLE_LINES = 1 };

// One entry of a class's brief or verbose attribute table.
struct ReportTableEntry {
  const char* oid;
  int group;  // GROUP_OBJECT (the result object) or GROUP_REQUEST (the request's own values)
};

// A class of the reports: its OID, its name attribute and its two tables.
struct ReportClass {
  const char* name;  // for messages and tests: "job", "printer", ...
  const char* oid;
  const char* nameAttributeOid;
  std::vector<ReportTableEntry> brief;
  std::vector<ReportTableEntry> verbose;
};
// Obj_Class_OID with AttrOID and AttrSource, indexed by class index.
extern const ReportClass reportClasses[CLASS_INDEX_COUNT];

struct ReportColumn {
  std::string name;   // the heading: the attribute's name text
  std::string key;    // what the values are looked up by (an OID or the name)
  int width = 0;      // display width of the widest value (and of the heading)
  int group = GROUP_OBJECT;
  bool isNameColumn = false;  // the class's name attribute
};

// One value as it is printed (FormatValue's text) and its display width,
// made once when the value is read.
struct ReportValue {
  std::string text;
  int width = 0;
};

// One attribute of one object: where its values stand among the row's.
struct ReportCell {
  bool present = false;  // the object has the attribute (perhaps without value)
  size_t firstValue = 0;
  size_t valueCount = 0;
};

// One object: its instance text, one cell per column (missing cells at the
// end are absent attributes) and the values of all its cells, each cell's
// in a run of their own.
struct ReportRow {
  std::string instance;
  int documentNumber = 0;  // the print command's documents: 1, 2, ...
  std::vector<ReportCell> cells;
  std::vector<ReportValue> values;

  // The values of a column's cell (none for a missing cell).
  std::span<const ReportValue> valuesOf(size_t column) const {
    if (column >= cells.size()) return {};
    return std::span<const ReportValue>(values).subspan(cells[column].firstValue, cells[column].valueCount);
  }
};
// Adds a value, as the library gives it, in its printed form to the cell of
// column (made present, and made when the row has none yet).
void ReportRowAdd(ReportRow& row, size_t column, std::string_view value);
// Marks the cell of column present (made when the row has none yet); its
// values are added next.
ReportCell& ReportRowCell(ReportRow& row, size_t column);

struct ReportSpec {
  int classIndex = CLASS_INDEX_JOB;
  RequestType operation = REQUEST_LIST;
  int mode = MODE_BRIEF;
  int style = STYLE_COLUMNS;
  bool headings = true;
  int instanceWidth = 0;
  std::string nameText;          // the name text of the class's name attribute
  bool includeDocuments = false; // a list or query that also reports each job's documents
  bool printJob = false;         // the print command's report of its new job
  bool printDocuments = false;   // the print command's report of the job's documents
  std::string jobInstance;       // the print command's job, for its documents' instance texts
  std::vector<ReportColumn> columns;
  std::vector<ReportRow> rows;
};

// The printed width of a value: the display width of FormatValue's text.
int ValueWidth(std::string_view text);
// The value as printed: control characters and the backslash as backslash
// escapes (\n, \t, \r, \xHH, \\); in double quotes, with any quote inside
// escaped, when it holds white space.
std::string FormatValue(std::string_view text);
// Appends FormatValue's text of a value to out and returns its display
// width: plain ASCII is copied as it stands, without decoding.
int AppendFormattedValue(std::string& out, std::string_view text);
// The display width of a text in the current locale (bytes that do not
// decode count one column each).
int DisplayWidth(std::string_view text);
// Appends text and then blanks up to width display columns.
void AppendPadded(std::string& out, std::string_view text, int width);
// The same for a text whose display width is known.
void AppendPaddedText(std::string& out, std::string_view text, int textWidth, int width);

// True when the cell of `column` in `row` shows the row's instance text
// instead of its value: the name column of every job report names the job
// as server:id.
bool ReportShowsInstance(const ReportSpec& spec, const ReportRow& row, size_t column);

// Widens the columns (style columns) and the instance width to what the
// rows hold; a name column that shows instance texts is at least as wide as
// the instance texts.
void ReportComputeWidths(ReportSpec& spec);

// The two formatters (RPT_GenFunction, by style): append the whole report
// to out.
using RPT_GenFunction = void (*)(const ReportSpec& spec, std::string& out);
void CLIColRptGen(const ReportSpec& spec, std::string& out);
void CLILineRptGen(const ReportSpec& spec, std::string& out);

// ---------------------------------------------------------------------------
// Reading values off a request (report_read.cc).

// The values of the attribute just found or walked, in their printed form,
// into the cell of column (present).
void ReportReadValues(RequestHandle request, ReportRow* row, size_t column);
// The values of the attribute just found or walked, as the library gives them.
std::vector<std::string> ReportReadTexts(RequestHandle request);
// The first value of attribute in group: PS_OK and *value ("" when it has
// none), PS_ABSENT, or the library's failure.
int ReportReadFirstValue(RequestHandle request, int group, const char* attribute, std::string* value);
// Takes over a text block that the library handed out ("" for NULL).
std::string ReportTakeText(char* block);
// Holds such a block until it is taken (release()) or goes out of scope.
struct LibraryBlockFree {
  void operator()(char* block) const { std::free(block); }
};
using LibraryBlock = std::unique_ptr<char, LibraryBlockFree>;

// ---------------------------------------------------------------------------
// Filling a report (report_settings.cc, report_collect.cc).

// The settings of the report (mode, style, class, headings, name text) and,
// for an explicit list, its columns.  CLI_SUCCESS; CLI_BAD_REQUESTED_LIST
// (mode none) for an explicit list outside list and query; CLI_LIBRARY_FAILED
// when a setting could not be matched (the report still goes on).
CliStatus GatherUserInputs(RequestHandle request, RequestHandle scratch, RequestType operation, int kind,
                           ReportSpec* spec);
// The mode that the requested-attributes setting names (MODE_*), with
// absentMode when the request lacks it, MODE_EXPLICIT for a list, -1 on a
// library failure.
int GetRequestedAttr(RequestHandle request, RequestHandle scratch, int absentMode);
// Collects the columns and every object's values of the report, and its
// widths.  CLI_SUCCESS, CLI_NOTHING_FOUND, CLI_LIBRARY_FAILED.
CliStatus InsertReportData(RequestHandle request, RequestHandle scratch, ReportSpec* spec);

