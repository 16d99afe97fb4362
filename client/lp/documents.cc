// One document of the print job per entry of the files field: its
// attributes, the file's own settings, and its content (the file, its
// formatted copy, or the bytes of standard input).
#include "spoolsend.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui_values.h"
#include "printvalue.h"

namespace {

// Builds one document of a print request from one name. SetInstAndAttrs opens the document,
// AddDocAttributes gives it its transfer method, names and stored settings, and the content comes
// last: standard input is pushed in chunks, while a file is named to the request. Trouble with the
// transfer method or the names goes to LpInternalError, whereas a content failure is shown to the
// user and returned as 2. The stored settings run through one table, settingRows, which says how
// each is sent.
StatusList status() { return *GuiStatus; }

constexpr AttributeIdentifier TRANSFER_BY_VALUE = 446;     // a file of 1 to 10000 bytes
constexpr AttributeIdentifier TRANSFER_BY_REFERENCE = 447;  // empty, larger, or standard input
constexpr long LARGEST_BY_VALUE = 10000;

// Callers pass the result of a create call unchecked: a null value is caught here together with a
// failed set.
void setDocumentAttribute(RequestHandle request, AttributeIdentifier attribute, AttrValue* value) {
  if (!value || CC_SetAttributeType(request, CLASS_DOCUMENT, attribute, value, nullptr) != PS_OK)
    LpInternalError(request);
}

AttrValue* distName(const char* text) {
  AttrValue* value = nullptr;
  CC_AVCreateDistNameStringText(status(), &value, text);
  return value;
}

// The text of a value equals "NULL": the "no value" item of its combo box.
bool textIsNull(const AttrValue* value) {
  // A failed conversion gives false, so the setting is then sent as stored. free accepts the null
  // that remains when no text was made.
  char* text = nullptr;
  const bool isNull = GUI_DPAToText(status(), value, &text) == PS_OK && text && std::strcmp(text, "NULL") == 0;
  std::free(text);
  return isNull;
}

// Unwraps two levels, from the finishing to its name or OID and from there to the inner value.
// Only a simple name is compared with "NULL"; an OID counts as a real choice.
bool finishingIsNone(const AttrValue* value) {
  AttrValue* nameOrOid = nullptr;
  if (CC_AVGetFinishing(status(), value, &nameOrOid) != PS_OK) return false;
  AttrValue* inner = nullptr;
  bool none = false;
  if (CC_AVGetNameOrOID(status(), nameOrOid, &inner) == PS_OK && CC_AVType(inner) == SYNTAX_SIMPLE_NAME)
    none = textIsNull(inner);
  CC_AVDel(status(), inner);
  CC_AVDel(status(), nameOrOid);
  return none;
}

bool formatIsAutomatic(const AttrValue* value) {
  AttributeIdentifier format = 0;
  return CC_AVGetDocFormat(status(), value, &format, nullptr, nullptr) == PS_OK && format == 488;
}

// One stored setting: its field, attribute, syntax, and when it asks the
// server for the default instead.
struct SettingRow {
  AttrValue* StoredSettings::*field;
  AttributeIdentifier attribute;
  ValueSyntax syntax;
  bool (*meansNoValue)(const AttrValue*);
};

// A null last column marks a setting without a "no value" choice: it is copied whenever it is
// present.
const SettingRow settingRows[] = {
    {&StoredSettings::copyCount, 352, SYNTAX_CARDINAL, nullptr},
    {&StoredSettings::sides, 349, SYNTAX_SIDES, nullptr},
    {&StoredSettings::plex, 359, SYNTAX_IDENTIFIER, nullptr},
    {&StoredSettings::numberUp, 355, SYNTAX_CARDINAL_OR_NAME_OR_OID, nullptr},
    {&StoredSettings::orientation, 508, SYNTAX_IDENTIFIER, nullptr},
    {&StoredSettings::inputTray, 431, SYNTAX_NAME_OR_OID, textIsNull},
    {&StoredSettings::finishing, 1072, SYNTAX_FINISHING, finishingIsNone},
    {&StoredSettings::documentFormat, 451, SYNTAX_DOC_FORMAT, formatIsAutomatic},
    {&StoredSettings::media, 430, SYNTAX_NAME_OR_OID, textIsNull},
    {&StoredSettings::xShift, 363, SYNTAX_REAL, nullptr},
    {&StoredSettings::yShift, 364, SYNTAX_REAL, nullptr},
};

void addStoredSettings(const char* name, RequestHandle request) {
  StoredSettings* settings = GetStoredSettings(name);
  if (!settings) return;
  for (const SettingRow& row : settingRows) {
    const AttrValue* value = settings->*row.field;
    // An absent setting adds nothing to the request, unlike a "no value" choice, which adds the
    // attribute with a null value.
    if (!value) continue;
    if (row.meansNoValue && row.meansNoValue(value)) {
      AddAttribute(request, nullptr, row.syntax, row.attribute, CLASS_DOCUMENT);
      continue;
    }
    // The request gets a copy, so the value held in the stored settings is not handed over.
    // Without a copy the attribute is not added.
    AttrValue* copy = nullptr;
    if (CC_AVCopy(status(), value, &copy) == PS_OK) AddAttribute(request, copy, row.syntax, row.attribute,
                                                                 CLASS_DOCUMENT);
  }
}

void showContentFailure(RequestHandle request) { LpShowRequestConditions(request, &dtb_lptool_file_message); }

}  // namespace

// Returns 0 for standard input, an empty file and a name that lstat cannot examine, so
// AddDocAttributes chooses transfer by reference for all three.
long GetFileSize(const char* name) {
  if (std::strcmp(name, "-") == 0) return 0;
  struct stat info {};
  return lstat(name, &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

int AddDocAttributes(char* name, RequestHandle request) {
  const long size = GetFileSize(name);
  AttrValue* transfer = nullptr;
  CC_AVCreateIdentifier(status(), &transfer,
                        size >= 1 && size <= LARGEST_BY_VALUE ? TRANSFER_BY_VALUE : TRANSFER_BY_REFERENCE);
  setDocumentAttribute(request, 445, transfer);

  // The base name is a separate allocation, freed once the value is made from it; attribute 321
  // below takes the full name.
  char* base = StripFileName(name);
  AttrValue* documentName = nullptr;
  CC_AVCreateSimpleName(status(), &documentName, CODE_SET_DEFAULT, base, static_cast<uint16_t>(std::strlen(base)));
  std::free(base);
  setDocumentAttribute(request, 320, documentName);
  setDocumentAttribute(request, 321, distName(name));

  addStoredSettings(name, request);
  return 0;
}

int PushDocFromStdin(RequestHandle request) {
  char buffer[256];
  for (;;) {
    // 600 bytes arrive as 256, 256 and 88, the last with end set. For exactly 512 the end shows
    // only on a third read, so an empty chunk closes the document; empty input gives just that one
    // chunk.
    const size_t count = std::fread(buffer, 1, sizeof buffer, stdin);
    // Tested before the push, so bytes read just ahead of an error are not sent.
    if (std::ferror(stdin)) return -21;
    const int end = std::feof(stdin) ? 1 : 0;
    if (const int result = CC_PushDocument(request, buffer, count, end); result != PS_OK) return result;
    if (end) return 0;
  }
}

int SetInstAndAttrs(char* name, void* argument) {
  auto request = static_cast<RequestHandle>(argument);
  if (CC_OpenDocument(request, 3) != PS_OK) LpInternalError(request);
  AddDocAttributes(name, request);

  if (std::strcmp(name, "-") == 0) {
    if (PushDocFromStdin(request) != 0) {
      showContentFailure(request);
      return 2;
    }
    return 0;
  }

  char* formatted = nullptr;
  // The formatter runs only when manPrint is set; otherwise formatted stays null and the file
  // itself becomes the content.
  if (dtb_app_resource_rec.manPrint && LpFormatManualPage(name, &formatted) != 0) {
    LpShowBadFile(name);
    return 2;
  }
  // Only the content switches to the formatted copy. The name attributes were set from the
  // original name, which is also the one recorded below.
  const int named = CC_SetObjectInstance(request, nullptr, distName(formatted ? formatted : name));
  std::free(formatted);
  if (named != PS_OK) {
    showContentFailure(request);
    return 2;
  }
  LpRecordPrintedFile(name);
  return 0;
}
