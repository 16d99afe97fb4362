// Conversions between value syntaxes: the values of a printer's "supported"
// attributes into the syntax that setting the matching attribute needs, and
// the position of an identifier among an attribute's values.
#include <array>
#include <cstdlib>
#include <vector>

#include "gui_values.h"
#include "value_helpers_private.h"

namespace {

// A numbers-up range stands for each number in it; a server's range is
// expanded only this far, so that a range up to 2^31 cannot exhaust memory.
constexpr long kMaxNumbersPerRange = 1000;

// One converted value per source value, or none (a NULL slot) where the
// conversion failed; false when the source had a rule but was not converted.
bool convertOne(StatusList status, const AttrValue* source, ValueSyntax target, std::vector<AttrValue*>& out) {
  AttrValue* result = nullptr;
  switch (CC_AVType(source)) {
    case SYNTAX_DIST_NAME_STRING:
      if (target == SYNTAX_SIMPLE_NAME && DistNameString2SimpleName(status, source, &result) == PS_OK) break;
      out.push_back(nullptr);
      return false;
    case SYNTAX_NAME_OR_OID:
      if (target == SYNTAX_FINISHING && NameOrOID2Finishing(status, source, &result) == PS_OK) break;
      if (target == SYNTAX_MEDIA_SELECT && NameOrOID2PageMediaSelect(status, source, &result) == PS_OK) break;
      out.push_back(nullptr);
      return false;
    case SYNTAX_NUMBERS_UP_SUPPORTED: {
      AttrValue* inner = nullptr;
      if (target != SYNTAX_CARDINAL_OR_NAME_OR_OID || CC_AVGetNumbersUpSupported(status, source, &inner) != PS_OK) {
        out.push_back(nullptr);
        return false;
      }
      OwnedValue owned(inner);
      if (CC_AVType(inner) != SYNTAX_CARDINAL_RANGE) {
        if (CC_AVCreateCardinalOrNameOrOID(status, &result, inner) == PS_OK) break;
        out.push_back(nullptr);
        return false;
      }
      long low = 0, high = 0;
      if (CC_AVGetCardinalRange(status, inner, &low, &high) != PS_OK) {
        out.push_back(nullptr);
        return false;
      }
      bool allMade = true;
      for (long n = low; n <= high && n - low < kMaxNumbersPerRange; ++n) {
        AttrValue* cardinal = nullptr;
        AttrValue* wrapped = nullptr;
        if (CC_AVCreateCardinal(status, &cardinal, n) == PS_OK)
          CC_AVCreateCardinalOrNameOrOID(status, &wrapped, cardinal);
        CC_AVDel(status, cardinal);
        if (!wrapped) allMade = false;
        out.push_back(wrapped);
      }
      return allMade;
    }
    case SYNTAX_NAME_OR_OID_SEQ:
      if (target == SYNTAX_NAME_OR_OID && CC_AVGetNameOrOIDSeq(status, source, &result) == PS_OK) break;
      out.push_back(nullptr);
      return false;
    default:  // a syntax without conversions: an empty slot, not a failure
      out.push_back(nullptr);
      return true;
  }
  out.push_back(result);
  return true;
}

struct IdentifierRow {
  AttributeIdentifier attribute;
  std::vector<AttributeIdentifier> values;
};

// attr_table and value_table: the attributes whose values have positions.
const std::array<IdentifierRow, 1> kValueTable{{
    {689, {360, 361, 362}},  // plex: Simplex, Duplex, Tumble
}};

}  // namespace

GuiResultCode GUI_ConvertDatatypes(StatusList status, WidgetValueData* data, ValueSyntax target) {
  if (!data) return GUI_SUCCESS;
  std::vector<AttrValue*> converted;
  bool allConverted = true;
  for (int i = 0; i < data->count; ++i) {
    if (!convertOne(status, data->values ? data->values[i] : nullptr, target, converted)) allConverted = false;
    if (data->values) CC_AVDel(status, data->values[i]);
  }
  std::free(data->values);
  data->values = nullptr;
  data->count = 0;
  if (!converted.empty()) {
    data->values = static_cast<AttrValue**>(std::calloc(converted.size(), sizeof(AttrValue*)));
    if (!data->values) {
      for (AttrValue* value : converted) CC_AVDel(status, value);
      return GUI_NO_VALUE_MADE;
    }
    for (size_t i = 0; i < converted.size(); ++i) data->values[i] = converted[i];
    data->count = static_cast<int>(converted.size());
  }
  return allConverted ? GUI_SUCCESS : GUI_NO_VALUE_MADE;
}

int DistNameString2SimpleName(StatusList status, const AttrValue* value, AttrValue** simpleName) {
  if (!simpleName) return PS_BAD_ARGUMENT;
  *simpleName = nullptr;
  AttrValue* first = nullptr;
  AttrValue* second = nullptr;
  int result = CC_AVGetDistNameString(status, value, &first, &second);
  if (result != PS_OK) return result;
  OwnedValue ownedFirst(first), ownedSecond(second);
  int codeSet = 0;
  char* bytes = nullptr;
  uint32_t length = 0;
  result = CC_AVGetText(status, first, &codeSet, &bytes, &length);
  if (result != PS_OK) return result;
  OwnedText ownedBytes(bytes);
  if (length > UINT16_MAX) return PS_BAD_ARGUMENT;  // a simple name counts in 16 bits: never cut it
  return CC_AVCreateSimpleName(status, simpleName, codeSet, bytes, static_cast<uint16_t>(length));
}

int SimpleName2DistNameString(StatusList status, const AttrValue* simpleName, AttrValue** value) {
  if (!value) return PS_BAD_ARGUMENT;
  *value = nullptr;
  if (!simpleName) return CC_AVCreateDistNameString(status, value, nullptr, nullptr);
  int codeSet = 0;
  char* bytes = nullptr;
  uint16_t length = 0;
  int result = CC_AVGetSimpleName(status, simpleName, &codeSet, &bytes, &length);
  if (result != PS_OK) return result;
  OwnedText ownedBytes(bytes);
  AttrValue* text = nullptr;
  result = CC_AVCreateText(status, &text, codeSet, bytes, length);
  if (result != PS_OK) return result;
  OwnedValue ownedText(text);
  return CC_AVCreateDistNameString(status, value, text, nullptr);
}

int NameOrOID2PageMediaSelect(StatusList status, const AttrValue* value, AttrValue** result) {
  if (!result) return PS_BAD_ARGUMENT;
  *result = nullptr;
  return CC_AVCreateMediaSelect(status, result, value, 0);
}

int NameOrOID2Finishing(StatusList status, const AttrValue* value, AttrValue** result) {
  if (!result) return PS_BAD_ARGUMENT;
  *result = nullptr;
  return CC_AVCreateFinishing(status, result, 0, value);
}

int IdToInteger(StatusList status, AttributeIdentifier attribute, const AttrValue* value, int* index) {
  if (!index) return PS_BAD_ARGUMENT;
  *index = -1;
  AttributeIdentifier identifier = 0;
  if (int result = CC_AVGetIdentifier(status, value, &identifier); result != PS_OK) return result;
  for (const IdentifierRow& row : kValueTable) {
    if (row.attribute != attribute) continue;
    for (size_t i = 0; i < row.values.size(); ++i)
      if (row.values[i] == identifier) *index = static_cast<int>(i);
  }
  return PS_OK;
}
