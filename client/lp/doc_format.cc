// The document format of a file preselected in a document-format combo box:
// the desktop's data type of the file names the format.
#include "spoolsend.h"

#include <cstring>

#include "desktop.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "printvalue.h"

namespace {

// The desktop's data types that name a document format.
struct FormatOfType {
  const char* dataType;
  AttributeIdentifier format;
};
constexpr FormatOfType formatsOfTypes[] = {{"POSTSCRIPT", 457}, {"PCL", 454}, {"TEXTFILE", 481}};

AttributeIdentifier formatOf(const char* dataType) {
  for (const FormatOfType& row : formatsOfTypes)
    if (std::strcmp(row.dataType, dataType) == 0) return row.format;
  return 0;
}

}  // namespace

int SetDocFormatFromFile(Widget comboBox, const char* name) {
  if (!name || !*name) return 0;
  XtPointer data = nullptr;
  XtVaGetValues(comboBox, XmNuserData, &data, nullptr);
  auto* values = static_cast<WidgetValueData*>(data);
  if (!values || values->count == 0 || !values->values) return 0;
  char* dataType = DtDtsFileToDataType(name);
  if (!dataType) return 0;
  const AttributeIdentifier format = formatOf(dataType);
  DtDtsFreeDataType(dataType);
  if (format == 0) return 0;

  StatusList status = *GuiStatus;
  AttrValue* wanted = nullptr;
  if (CC_AVCreateDocFormat(status, &wanted, format, nullptr, nullptr) != PS_OK) return 0;
  int selected = 0;
  for (int i = 0; i < values->count && !selected; ++i) {
    int order = 1;
    if (CC_AVCompare(status, wanted, values->values[i], &order) == PS_OK && order == 0) {
      DtComboBoxSelectPos(comboBox, values->fixed + i + 1);
      selected = 1;
    }
  }
  CC_AVDel(status, wanted);
  return selected;
}
