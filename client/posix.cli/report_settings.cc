// What a report shows: its mode (brief, verbose, all, none or an explicit
// list), style, class and headings, read from the request's settings.  A
// setting may name its value by OID or by name, so both sides are compared
// as the library translates them.
#include <cstring>

#include "cli_parse.h"
#include "printreq.h"
#include "report_private.h"

namespace {

const char* const presetOids[] = {OID_PRESET_VERBOSE, OID_PRESET_ALL, OID_PRESET_BRIEF, OID_PRESET_NONE};
constexpr int PRESET_COUNT = 4;  // their indexes are MODE_VERBOSE ... MODE_NONE

const char* const styleOids[] = {"1.2.840.424242.1.1.6.216.0", "1.2.840.424242.1.1.6.216.1"};  // RPT_StyleOID

bool hasSetting(RequestHandle request, const char* settingOid) {
  return DPAFindAttributeType(request, GROUP_REQUEST, settingOid) == PS_OK;
}

// The text that the scratch request gives a value of a setting: set it,
// read it back, delete it.  Class and attribute OIDs are set with form 3;
// the library takes the enumerated values of a setting (report styles,
// true and false) only as value OIDs (form 2).
int translateSettingValue(RequestHandle scratch, const char* settingOid, const char* value, std::string* text) {
  int result = DPASetAttributeType(scratch, settingOid, value, DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE);
  if (result != PS_OK) result = DPASetAttributeType(scratch, settingOid, value, DPA_FORM_VALUE_OID, MODIFY_REPLACE);
  if (result != PS_OK) return result;
  result = ReportReadFirstValue(scratch, GROUP_REQUEST, settingOid, text);
  if (result != PS_OK) return result;
  return DPADeleteAttribute(scratch);
}

}  // namespace

int DelocalizeAttr(RequestHandle request, RequestHandle scratch, const char* settingOid,
                   const char* const* candidates, int n) {
  std::string value;
  if (ReportReadFirstValue(request, GROUP_REQUEST, settingOid, &value) != PS_OK) return n;
  for (int index = 0; index < n && candidates[index] != nullptr; ++index) {
    std::string candidate;
    const int result = translateSettingValue(scratch, settingOid, candidates[index], &candidate);
    if (result != PS_OK) return -1;
    if (value == candidate) return index;
  }
  return n;
}

int GetObjectClass(RequestHandle request, RequestHandle scratch, RequestType operation) {
  switch (operation) {
    case REQUEST_CANCEL:
    case REQUEST_MODIFY:
    case REQUEST_QUERY:
    case REQUEST_PRINT:
    case REQUEST_PROMOTE:
    case REQUEST_RESUBMIT:
      return CLASS_INDEX_JOB;
    default:
      break;
  }
  if (!hasSetting(request, OID_OBJECT_CLASS)) {
    if (operation == REQUEST_SHUTDOWN) return CLASS_INDEX_SERVER;
    return operation == REQUEST_LIST ? CLASS_INDEX_JOB : CLASS_INDEX_PRINTER;
  }
  const char* classOids[CLASS_INDEX_COUNT];
  for (int index = 0; index < CLASS_INDEX_COUNT; ++index) classOids[index] = reportClasses[index].oid;
  return DelocalizeAttr(request, scratch, OID_OBJECT_CLASS, classOids, CLASS_INDEX_COUNT);
}

int CLI__ContainsIncObj(RequestHandle request, RequestType operation) {
  if (operation != REQUEST_LIST && operation != REQUEST_QUERY) return 0;
  std::string value;
  if (ReportReadFirstValue(request, GROUP_REQUEST, OID_INCLUDE_DOCUMENTS, &value) != PS_OK) return 0;
  return !value.empty() && value[0] == '1' ? 1 : 0;
}

int GetRequestedAttr(RequestHandle request, RequestHandle scratch, int absentMode) {
  if (!hasSetting(request, OID_REQUESTED_ATTRIBUTES)) return absentMode;
  const int preset = DelocalizeAttr(request, scratch, OID_REQUESTED_ATTRIBUTES, presetOids, PRESET_COUNT);
  if (preset < 0) return -1;
  return preset == PRESET_COUNT ? MODE_EXPLICIT : preset;
}

namespace {

// The columns of an explicit list: the listed names, as the request holds
// them, read from the result objects.
void addExplicitColumns(RequestHandle request, ReportSpec* spec) {
  if (DPAFindAttributeType(request, GROUP_REQUEST, OID_REQUESTED_ATTRIBUTES) != PS_OK) return;
  for (std::string& name : ReportReadTexts(request)) {
    ReportColumn column;
    column.width = DisplayWidth(name);
    column.key = name;
    column.name = std::move(name);
    column.group = GROUP_OBJECT;
    spec->columns.push_back(std::move(column));
  }
}

}  // namespace

CliStatus GatherUserInputs(RequestHandle request, RequestHandle scratch, RequestType operation, int kind,
                           ReportSpec* spec) {
  const bool listing = operation == REQUEST_LIST || operation == REQUEST_QUERY;
  CliStatus status = CLI_SUCCESS;
  spec->operation = operation;

  // Mode: a preset, an explicit list (list and query only) or nothing.
  int mode = GetRequestedAttr(request, scratch, listing ? MODE_BRIEF : MODE_NONE);
  if (mode < 0) {
    status = CLI_LIBRARY_FAILED;
    mode = listing ? MODE_BRIEF : MODE_NONE;
  }
  if (mode == MODE_EXPLICIT && !listing) {
    spec->mode = MODE_NONE;
    return CLI_BAD_REQUESTED_LIST;
  }
  spec->mode = mode;
  if (mode == MODE_NONE) return status;
  if (mode == MODE_EXPLICIT) addExplicitColumns(request, spec);

  // Style: columns, or lines (the default of mode all).
  const int style = DelocalizeAttr(request, scratch, OID_REPORT_STYLE, styleOids, 2);
  if (style < 0) status = CLI_LIBRARY_FAILED;
  spec->style = style == STYLE_COLUMNS || style == STYLE_LINES ? style
                : mode == MODE_ALL                             ? STYLE_LINES
                                                               : STYLE_COLUMNS;

  // Class, headings and the text of the class's name attribute.
  int classIndex = kind == REPORT_KIND_REQUEST_CLASS ? GetObjectClass(request, scratch, operation) : kind;
  if (classIndex < 0) {
    status = CLI_LIBRARY_FAILED;
    classIndex = CLASS_INDEX_COUNT;
  }
  spec->classIndex = classIndex;
  const char* const headingsOff[] = {OID_VALUE_FALSE};
  const int headings = DelocalizeAttr(request, scratch, OID_REPORT_HEADINGS, headingsOff, 1);
  if (headings < 0) status = CLI_LIBRARY_FAILED;
  spec->headings = headings != 0;
  if (classIndex < CLASS_INDEX_COUNT) {
    const auto nameText = TranslateAttrName(scratch, reportClasses[classIndex].nameAttributeOid);
    if (nameText) spec->nameText = *nameText;
    else status = CLI_LIBRARY_FAILED;
  }
  for (ReportColumn& column : spec->columns) column.isNameColumn = column.name == spec->nameText;
  spec->includeDocuments = classIndex == CLASS_INDEX_JOB && CLI__ContainsIncObj(request, operation);
  spec->printJob = operation == REQUEST_PRINT && kind == REPORT_KIND_REQUEST_CLASS;
  spec->printDocuments = operation == REQUEST_PRINT && kind == CLASS_INDEX_DOCUMENT;
  return status;
}
