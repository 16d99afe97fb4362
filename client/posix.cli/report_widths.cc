// The column widths of a report, from the values collected for its objects.
#include <algorithm>

#include "report_private.h"

void ReportComputeWidths(ReportSpec& spec) {
  if (spec.style == STYLE_COLUMNS) {
    for (const ReportRow& row : spec.rows) {
      const size_t cells = std::min(row.cells.size(), spec.columns.size());
      for (size_t column = 0; column < cells; ++column) {
        int& width = spec.columns[column].width;
        for (const std::string& value : row.cells[column].values) width = std::max(width, ValueWidth(value));
      }
    }
  }
  // The print command's job shows its instance text in the name column.
  if (spec.printJob) {
    for (ReportColumn& column : spec.columns) {
      if (column.isNameColumn) column.width = std::max(column.width, spec.instanceWidth);
    }
  }
}
