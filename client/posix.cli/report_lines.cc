// The line style of a report: one line per attribute ("instance: name =
// value"), further values under the first, an empty line after each object.
#include <algorithm>
#include <string>

#include "report_private.h"

namespace {

// The start of an attribute's line: with headings the object's instance
// text and the attribute's name, without them the name alone.
std::string linePrefix(const ReportSpec& spec, const ReportRow& row, const ReportColumn& column, int nameWidth) {
  std::string prefix;
  if (spec.headings && spec.instanceWidth > 0) {
    if (spec.printDocuments) {
      // "job.n", the number padded so that both fill the instance width.
      prefix += spec.jobInstance;
      prefix += '.';
      AppendPadded(prefix, std::to_string(row.documentNumber),
                   spec.instanceWidth - DisplayWidth(spec.jobInstance) - 1);
    } else {
      AppendPadded(prefix, row.instance, spec.instanceWidth);
    }
    prefix += ": ";
  }
  AppendPadded(prefix, column.name, nameWidth);
  prefix += " = ";
  return prefix;
}

}  // namespace

void CLILineRptGen(const ReportSpec& spec, std::string& out) {
  int nameWidth = 0;
  for (const ReportColumn& column : spec.columns) nameWidth = std::max(nameWidth, DisplayWidth(column.name));

  for (const ReportRow& row : spec.rows) {
    for (size_t index = 0; index < spec.columns.size(); ++index) {
      const ReportColumn& column = spec.columns[index];
      static const ReportCell absent;
      const ReportCell& cell = index < row.cells.size() ? row.cells[index] : absent;
      // A job listed with its documents shows only what each object has.
      if (spec.includeDocuments && !cell.present) continue;

      const std::string prefix = linePrefix(spec, row, column, nameWidth);
      out += prefix;
      if (ReportShowsInstance(spec, row, index)) {
        out += row.instance;
        out += '\n';
        continue;
      }
      const std::span<const ReportValue> values = row.valuesOf(index);
      if (values.empty()) {
        out += '\n';
        continue;
      }
      out += values.front().text;
      out += '\n';
      if (values.size() < 2) continue;
      const size_t indent = static_cast<size_t>(DisplayWidth(prefix));
      for (const ReportValue& value : values.subspan(1)) {
        out.append(indent, ' ');
        out += value.text;
        out += '\n';
      }
    }
    out += '\n';
  }
}
