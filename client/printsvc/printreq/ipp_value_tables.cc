// Tables of the value identifiers that stand for IPP keywords and enums, and
// the lookups over them both ways.
#include <cstring>
#include <string_view>

#include "ipp_value_tables_private.h"

namespace {

// Translates between numeric value identifiers and the keywords and enums of IPP, by scanning
// constant tables from the top so that the first matching row wins, or by ordered tests for
// printer and queue states. Reading turns a number or keyword from IPP into an identifier or a
// ready attribute value. Writing unwraps a value down to its Identifier or name and looks that up
// in the same tables. When reading, what a table lacks becomes 0, an unknown state or a plain
// name. No state is kept between calls.
struct KeywordRow {
  AttributeIdentifier identifier;
  const char* keyword;
};
// The enum counterpart of KeywordRow, for values that IPP carries as integers.
struct EnumRow {
  AttributeIdentifier identifier;
  int value;
};

// Searched by IPP value only, so two IPP states may share an identifier: canceled and aborted both
// read as 258. Processing reads as JOB_STATE_PRINTING (260), not as JOB_STATE_PROCESSING (252).
constexpr EnumRow jobStates[] = {
    {JOB_STATE_PENDING, IPP_JSTATE_PENDING},     {JOB_STATE_HELD, IPP_JSTATE_HELD},
    {JOB_STATE_PRINTING, IPP_JSTATE_PROCESSING}, {JOB_STATE_INTERRUPTED, IPP_JSTATE_STOPPED},
    {JOB_STATE_CANCELLED, IPP_JSTATE_CANCELED},  {JOB_STATE_CANCELLED, IPP_JSTATE_ABORTED},
    {JOB_STATE_COMPLETED, IPP_JSTATE_COMPLETED},
};

// Searched by keyword only, so several reasons may fold into one identifier, as the three document
// errors do into 304. The reason "job-hold-until-specified" has no row because its identifier
// depends on the kind of hold; jobReasonIdentifier decides it.
constexpr KeywordRow jobReasons[] = {
    {289, "job-incoming"},
    {289, "job-data-insufficient"},
    {290, "job-held-on-create"},
    {293, "job-completed-successfully"},
    {294, "job-completed-with-warnings"},
    {295, "job-completed-with-errors"},
    {298, "aborted-by-system"},
    {302, "printer-stopped"},
    {304, "unsupported-document-format"},
    {304, "document-format-error"},
    {304, "document-access-error"},
};

// Used in both directions, so each identifier and each enum must stay unique here.
constexpr EnumRow orientations[] = {
    {509, IPP_ORIENT_PORTRAIT},
    {510, IPP_ORIENT_LANDSCAPE},
    {511, IPP_ORIENT_REVERSE_PORTRAIT},
    {512, IPP_ORIENT_REVERSE_LANDSCAPE},
};

// Serves plexForSides and sidesKeyword, so the rows have to stay one to one.
constexpr KeywordRow plexes[] = {
    {PLEX_SIMPLEX, "one-sided"},
    {PLEX_DUPLEX, "two-sided-long-edge"},
    {PLEX_TUMBLE, "two-sided-short-edge"},
};

// Several identifiers may share a keyword (white, coloured, transparent A4):
// the first of a keyword is the one reading gives.
constexpr KeywordRow media[] = {
    {513, "iso_a4_210x297mm"}, {514, "iso_a4_210x297mm"}, {515, "iso_a4_210x297mm"},
    {516, "iso_a3_297x420mm"}, {517, "iso_a3_297x420mm"}, {518, "iso_a5_148x210mm"},
    {519, "iso_a5_148x210mm"}, {520, "iso_b4_250x353mm"}, {521, "iso_b4_250x353mm"},
    {522, "iso_b5_176x250mm"}, {523, "iso_b5_176x250mm"}, {524, "na_letter_8.5x11in"},
    {525, "na_letter_8.5x11in"}, {526, "na_letter_8.5x11in"}, {527, "na_legal_8.5x14in"},
    {528, "na_legal_8.5x14in"}, {529, "iso_b5_176x250mm"}, {530, "iso_b4_250x353mm"},
    {531, "iso_c3_324x458mm"}, {532, "iso_c4_229x324mm"}, {533, "iso_c5_162x229mm"},
    {534, "iso_c6_114x162mm"}, {535, "iso_dl_110x220mm"}, {536, "na_10x13_10x13in"},
    {537, "na_9x12_9x12in"}, {538, "na_monarch_3.875x7.5in"}, {539, "na_number-10_4.125x9.5in"},
    {540, "na_7x9_7x9in"}, {541, "na_9x11_9x11in"}, {542, "na_10x14_10x14in"},
    {543, "na_number-9_3.875x8.875in"}, {544, "na_6x9_6x9in"}, {545, "na_10x15_10x15in"},
    {546, "jis_b4_257x364mm"}, {547, "jis_b4_257x364mm"}, {548, "jis_b5_182x257mm"},
    {549, "jis_b5_182x257mm"}, {550, "na_executive_7.25x10.5in"}, {551, "om_folio_210x330mm"},
    {552, "na_invoice_5.5x8.5in"}, {553, "na_ledger_11x17in"}, {554, "na_quarto_8.5x10.83in"},
    {555, "iso_a0_841x1189mm"}, {556, "iso_a1_594x841mm"}, {557, "iso_a2_420x594mm"},
    {558, "iso_a6_105x148mm"}, {559, "iso_a7_74x105mm"}, {560, "iso_a8_52x74mm"},
    {561, "iso_a9_37x52mm"}, {562, "iso_a10_26x37mm"}, {563, "iso_b0_1000x1414mm"},
    {564, "iso_b1_707x1000mm"}, {565, "iso_b2_500x707mm"}, {566, "iso_b3_353x500mm"},
    {567, "iso_b6_125x176mm"}, {568, "iso_b7_88x125mm"}, {569, "iso_b8_62x88mm"},
    {570, "iso_b9_44x62mm"}, {571, "iso_b10_31x44mm"}, {572, "jis_b0_1030x1456mm"},
    {573, "jis_b1_728x1030mm"}, {574, "jis_b2_515x728mm"}, {575, "jis_b3_364x515mm"},
    {576, "jis_b6_128x182mm"}, {577, "jis_b7_91x128mm"}, {578, "jis_b8_64x91mm"},
    {579, "jis_b9_45x64mm"}, {580, "jis_b10_32x45mm"}, {581, "na_letter_8.5x11in"},
    {582, "na_ledger_11x17in"}, {583, "na_c_17x22in"}, {584, "na_d_22x34in"},
    {585, "na_e_34x44in"}, {3149, "jpn_hagaki_100x148mm"}, {3412, "iso_a3-extra_322x445mm"},
};

constexpr KeywordRow outputBins[] = {
    {144, "top"},      {145, "middle"},    {146, "bottom"},        {147, "side"},
    {148, "face-up"},  {149, "left"},      {150, "right"},         {151, "large-capacity"},
    {152, "my-mailbox"}, {153, "face-down"}, {3199, "center"},
};

// Kept apart from the output bins because the two share words: "top" is 432 as a tray but 144 as a
// bin.
constexpr KeywordRow inputTrays[] = {
    {432, "top"},    {433, "middle"},         {434, "bottom"}, {435, "envelope"},
    {436, "manual"}, {437, "large-capacity"}, {438, "main"},   {439, "side"},
};

// Searched from both sides, by finishingValue and finishingEnum; a repeated identifier or enum
// would make a value change on its way there and back.
constexpr EnumRow finishings[] = {
    {155, IPP_FINISHINGS_STAPLE},
    {156, IPP_FINISHINGS_STAPLE_TOP_LEFT},
    {157, IPP_FINISHINGS_STAPLE_BOTTOM_LEFT},
    {158, IPP_FINISHINGS_STAPLE_TOP_RIGHT},
    {159, IPP_FINISHINGS_STAPLE_BOTTOM_RIGHT},
    {160, IPP_FINISHINGS_SADDLE_STITCH},
    {161, IPP_FINISHINGS_EDGE_STITCH},
    {162, IPP_FINISHINGS_PUNCH},
    {163, IPP_FINISHINGS_COVER},
    {164, IPP_FINISHINGS_BIND},
    {3125, IPP_FINISHINGS_STAPLE_DUAL_TOP},
    {3126, IPP_FINISHINGS_STAPLE_DUAL_BOTTOM},
    {3127, IPP_FINISHINGS_STAPLE_DUAL_LEFT},
    {3128, IPP_FINISHINGS_STAPLE_DUAL_RIGHT},
};

// There is no row for DOCUMENT_FORMAT_AUTOMATIC (488), so documentFormatMime gives an empty string
// for it.
constexpr KeywordRow documentFormats[] = {
    {454, "application/vnd.hp-PCL"},
    {455, "application/vnd.hp-HPGL"},
    {457, "application/postscript"},
    {466, "application/vnd.ibm.modcap"},
    {477, "image/g3fax"},
    {481, "text/plain"},
    {491, "image/tiff"},
    {498, "application/vnd.hp-PCLXL"},
    {502, "application/x-dvi"},
    {505, "image/pwg-raster"},
    {3296, "application/vnd.ms-excel"},
    {3297, "application/vnd.ms-powerpoint"},
    {3298, "application/pdf"},
    {3410, "application/msword"},
};

// Compares the whole keyword, letter case included. The result 0 means "not in the table", so no
// row may use 0 as its identifier.
template <size_t N>
AttributeIdentifier keywordToIdentifier(const KeywordRow (&table)[N], std::string_view keyword) {
  for (const KeywordRow& row : table)
    if (keyword == row.keyword) return row.identifier;
  return 0;
}
// The pointer returned is to a string literal of the table and stays valid for the whole run;
// nullptr means that the identifier has no row.
template <size_t N>
const char* identifierToKeyword(const KeywordRow (&table)[N], AttributeIdentifier identifier) {
  for (const KeywordRow& row : table)
    if (row.identifier == identifier) return row.keyword;
  return nullptr;
}

// Keeps a keyword that has no identifier by passing it on as a SimpleName: "iso_a4_210x297mm"
// becomes Identifier 513, while a vendor's own size keeps its text.
ValuePtr keywordValue(AttributeIdentifier identifier, const char* keyword) {
  return identifier ? valueNumber(SYNTAX_IDENTIFIER, identifier) : valueSimpleName(keyword);
}

// A NameOrOID, Identifier or SimpleName as an identifier or a keyword.
const AttrValue* unwrapNameOrOid(const AttrValue* value) {
  // Wrappers may be nested, so this descends through first parts until something else is reached:
  // a Finishing holding a NameOrOID holding Identifier 155 takes two steps. A wrapper without
  // parts is returned itself, and a null first part ends the loop with null. The result still
  // belongs to the value passed in.
  while (value && (value->syntax == SYNTAX_NAME_OR_OID || value->syntax == SYNTAX_NAME_OR_OID_SEQ ||
                   value->syntax == SYNTAX_FINISHING || value->syntax == SYNTAX_CARDINAL_OR_NAME_OR_OID ||
                   value->syntax == SYNTAX_MEDIA_SELECT) &&
         !value->parts.empty())
    value = value->parts[0].get();
  return value;
}

// An Identifier without a row gives an empty string, whereas any other syntax passes its text
// through unchecked. Shared keywords do not survive a round trip by number: medium 514 is written
// as "iso_a4_210x297mm", which reads back as 513.
template <size_t N>
std::string valueKeyword(const KeywordRow (&table)[N], const AttrValue* value) {
  value = unwrapNameOrOid(value);
  if (!value) return {};
  if (value->syntax == SYNTAX_IDENTIFIER) {
    const char* keyword = identifierToKeyword(table, static_cast<AttributeIdentifier>(value->number));
    return keyword ? keyword : std::string();
  }
  return value->text;
}

}  // namespace

// A state outside the table reads as JOB_STATE_UNKNOWN rather than 0.
AttributeIdentifier jobStateIdentifier(int ippJobState) {
  for (const EnumRow& row : jobStates)
    if (row.value == ippJobState) return row.identifier;
  return JOB_STATE_UNKNOWN;
}

// The caller tells whether the hold is until a time of day, which the keyword alone does not show:
// 291 if so, otherwise 290, the same as "job-held-on-create".
AttributeIdentifier jobReasonIdentifier(const char* keyword, bool holdIsTimeOfDay) {
  if (!keyword) return 0;
  if (std::strcmp(keyword, "job-hold-until-specified") == 0) return holdIsTimeOfDay ? 291 : 290;
  return keywordToIdentifier(jobReasons, keyword);
}

// The order of the tests is the precedence, as several reasons may be present at once. A stopped
// printer with "media-jam-error" gives 266, an idle one with the same reason 265.
AttributeIdentifier printerStateIdentifier(int ippPrinterState, const std::vector<std::string>& reasons) {
  // Matches by prefix because IPP reasons may carry a severity suffix: "timed-out-error" still
  // counts as "timed-out" and gives 269, before the general error test is reached.
  auto hasReason = [&](std::string_view prefix) {
    for (const std::string& reason : reasons)
      if (reason.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  };
  // State 0 is answered before any reason is looked at.
  if (ippPrinterState == 0) return 262;
  if (hasReason("shutdown")) return 267;
  if (ippPrinterState == IPP_PSTATE_STOPPED) return 266;
  if (hasReason("connecting-to-device")) return 270;
  if (hasReason("timed-out")) return 269;
  if (hasReason("operator-intervention-required")) return 268;
  // The size test keeps the subtraction from wrapping below zero and asks for at least one
  // character before "-error".
  for (const std::string& reason : reasons)
    if (reason.size() > 6 && reason.compare(reason.size() - 6, 6, "-error") == 0) return 265;
  return ippPrinterState == IPP_PSTATE_PROCESSING ? 264 : 263;
}

// Idle and any value other than stopped or processing count as ready.
AttributeIdentifier queueStateIdentifier(int ippPrinterState) {
  if (ippPrinterState == IPP_PSTATE_STOPPED) return QUEUE_STATE_PAUSED;
  return ippPrinterState == IPP_PSTATE_PROCESSING ? QUEUE_STATE_BUSY : QUEUE_STATE_READY;
}

AttributeIdentifier plexForSides(const char* sidesKeyword) { return keywordToIdentifier(plexes, sidesKeyword); }

AttributeIdentifier orientationIdentifier(int ippOrientation) {
  for (const EnumRow& row : orientations)
    if (row.value == ippOrientation) return row.identifier;
  return 0;
}

AttributeIdentifier documentFormatIdentifier(const char* mimeType) {
  return keywordToIdentifier(documentFormats, mimeType);
}

ValuePtr mediaValue(const char* keyword) { return keywordValue(keywordToIdentifier(media, keyword), keyword); }
ValuePtr outputBinValue(const char* keyword) {
  return keywordValue(keywordToIdentifier(outputBins, keyword), keyword);
}
ValuePtr inputTrayValue(const char* keyword) {
  return keywordValue(keywordToIdentifier(inputTrays, keyword), keyword);
}
// A finishing without a row becomes a SimpleName of its IPP keyword, or of its decimal number when
// no keyword is returned. finishingEnum takes such a name back through ippEnumValue.
ValuePtr finishingValue(int ippFinishing) {
  for (const EnumRow& row : finishings)
    if (row.value == ippFinishing) return valueNumber(SYNTAX_IDENTIFIER, row.identifier);
  const char* keyword = ippEnumString("finishings", ippFinishing);
  return valueSimpleName(keyword ? keyword : std::to_string(ippFinishing));
}

// `conflict` is written on every call and must not be null. Two sides without a plex mean the long
// edge; with PLEX_TUMBLE they mean the short edge.
std::string sidesKeyword(int sides, AttributeIdentifier plex, bool* conflict) {
  *conflict = false;
  if (sides == 1) return "one-sided";
  if (sides == 2) {
    if (plex == PLEX_SIMPLEX) {
      *conflict = true;
      return {};
    }
    return plex == PLEX_TUMBLE ? "two-sided-short-edge" : "two-sided-long-edge";
  }
  // With any other count, such as 0 for absent, the plex alone decides; an absent plex then gives
  // an empty string.
  const char* keyword = identifierToKeyword(plexes, plex);
  return keyword ? keyword : std::string();
}

int orientationEnum(AttributeIdentifier identifier) {
  for (const EnumRow& row : orientations)
    if (row.identifier == identifier) return row.value;
  return 0;
}

std::string mediaKeyword(const AttrValue* value) {
  const AttrValue* inner = unwrapNameOrOid(value);
  // The default medium has no IPP keyword, so it is written as an empty string, as a null value
  // is.
  if (inner && inner->syntax == SYNTAX_IDENTIFIER && inner->number == MEDIUM_DEFAULT) return {};
  return valueKeyword(media, value);
}

std::string outputBinKeyword(const AttrValue* value) { return valueKeyword(outputBins, value); }

// Accepts the same wrappers as valueKeyword, but ends in a number: Identifier 156 gives
// IPP_FINISHINGS_STAPLE_TOP_LEFT, and an Identifier without a row gives 0.
int finishingEnum(const AttrValue* value) {
  value = unwrapNameOrOid(value);
  if (!value) return 0;
  if (value->syntax == SYNTAX_IDENTIFIER) {
    for (const EnumRow& row : finishings)
      if (row.identifier == value->number) return row.value;
    return 0;
  }
  return ippEnumValue("finishings", value->text.c_str());
}

std::string documentFormatMime(AttributeIdentifier identifier) {
  const char* mime = identifierToKeyword(documentFormats, identifier);
  return mime ? mime : std::string();
}
