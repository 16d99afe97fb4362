// The column style of a report: a heading row and its underline, one row per
// object, and continuation lines for the further values of each column.
#include <algorithm>

#include "report_private.h"

namespace {

// Appends what a cell shows on its k-th line (0: the row itself), padded
// to width; blanks when it has no k-th value.
void appendCell(std::string& out, const ReportSpec& spec, const ReportRow& row, size_t column, size_t k,
                int width) {
  if (ReportShowsInstance(spec, row, column)) {
    AppendPadded(out, k == 0 ? std::string_view(row.instance) : std::string_view(), width);
  } else if (const std::span<const ReportValue> values = row.valuesOf(column); k < values.size()) {
    AppendPaddedText(out, values[k].text, values[k].width, width);
  } else {
    out.append(static_cast<size_t>(std::max(width, 0)), ' ');
  }
}

}  // namespace

void CLIColRptGen(const ReportSpec& spec, std::string& out) {
  if (spec.columns.empty()) return;
  if (spec.headings) {
    for (const ReportColumn& column : spec.columns) AppendPadded(out, column.name, column.width + 2);
    out += '\n';
    for (const ReportColumn& column : spec.columns) {
      const int underline = DisplayWidth(column.name);
      AppendPadded(out, std::string(static_cast<size_t>(underline), '-'), column.width + 2);
    }
    out += '\n';
  }
  for (const ReportRow& row : spec.rows) {
    // The row shows each column's first value; the further values follow on
    // continuation lines, each under its own column.
    size_t lines = 1;
    for (const ReportCell& cell : row.cells) lines = std::max(lines, cell.valueCount);
    for (size_t k = 0; k < lines; ++k) {
      for (size_t column = 0; column < spec.columns.size(); ++column)
        appendCell(out, spec, row, column, k, spec.columns[column].width + 2);
      out += '\n';
    }
  }
  out += '\n';
}
