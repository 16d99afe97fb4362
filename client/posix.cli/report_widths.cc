// The column widths of a report, from the values collected for its objects.
#include <algorithm>

#include "report_private.h"

void ReportComputeWidths(ReportSpec& spec) {
  if (spec.style == STYLE_COLUMNS) {
    for (const ReportRow& row : spec.rows) {
      const size_t cells = std::min(row.cells.size(), spec.columns.size());
      for (size_t column = 0; column < cells; ++column) {
        int& width = spec.columns[column].width;
        for (const ReportValue& value : row.valuesOf(column)) width = std::max(width, value.width);
      }
    }
  }
  // A name column that shows instance texts is as wide as the widest.
  for (size_t column = 0; column < spec.columns.size(); ++column) {
    if (!spec.columns[column].isNameColumn) continue;
    for (const ReportRow& row : spec.rows)
      if (ReportShowsInstance(spec, row, column))
        spec.columns[column].width = std::max(spec.columns[column].width, DisplayWidth(row.instance));
  }
}

bool ReportShowsInstance(const ReportSpec& spec, const ReportRow& row, size_t column) {
  if (column >= spec.columns.size() || !spec.columns[column].isNameColumn) return false;
  if (spec.printJob) return true;
  // A job has its identifier; a document listed with it does not.
  return spec.classIndex == CLASS_INDEX_JOB && !row.instance.empty() && column < row.cells.size() &&
         row.cells[column].present;
}
