// Job and document settings as IPP job template attributes: the values
// sent on print and modify, and the "-default" values of the initial-value
// objects, each checked against what the printer supports (CUPS itself
// validates almost nothing).
#include <algorithm>
#include <cstring>

#include "ipp_operations_private.h"
#include "ipp_value_tables_private.h"

namespace {

// One IPP value to send: an integer, enum, keyword or name.
struct IppSetting {
  // The suffixes "-supported" and "-default" are appended to this to look up the printer's
  // capabilities.
  std::string name;  // job template name, without "-default"
  ipp_tag_t tag = IPP_TAG_KEYWORD;
  // The tag decides which of integer and text is sent: integer and enum settings use this one, the
  // others use text.
  int integer = 0;
  std::string text;
  bool noValue = false;  // the setting asks for the printer's default
};

// With duplicates the first one in the list wins.
const RequestAttribute* findSetting(const std::vector<const RequestAttribute*>& settings, AttributeIdentifier id) {
  for (const RequestAttribute* setting : settings)
    if (setting->identifier == id) return setting;
  return nullptr;
}

// A missing setting and one without values both give null, so the result of findSetting can be
// passed in unchecked.
const AttrValue* firstValue(const RequestAttribute* setting) {
  return setting && !setting->values.empty() ? setting->values[0].get() : nullptr;
}

// True when `value` is among the printer's supported values of `name`
// (no such attribute: CUPS cannot tell, so the value passes).
bool isSupported(const PrinterCapabilities* capabilities, const IppSetting& setting, std::string* supported) {
  if (!capabilities) return true;
  const IppAttribute* list = capabilities->printer.find(setting.name + "-supported");
  if (!list) return true;
  bool found = false;
  for (int i = 0; i < list->count() && !found; ++i) {
    switch (list->tag) {
      // Both bounds are included: with a range of 1 to 99, 1 and 99 pass and 100 does not.
      case IPP_TAG_RANGE: {
        int upper = 0;
        int lower = list->range(i, &upper);
        found = setting.integer >= lower && setting.integer <= upper;
        break;
      }
      case IPP_TAG_INTEGER:
      case IPP_TAG_ENUM: found = list->integer(i) == setting.integer; break;
      // A boolean attribute lists no values to compare with, so it does not restrict the setting.
      case IPP_TAG_BOOLEAN: found = true; break;
      default: {
        const char* text = list->string(i);
        found = text && setting.text == text;
      }
    }
  }
  // Written only on refusal; the caller puts it into the message of the condition.
  if (!found) *supported = ippMessageAttributeText(*list);
  return found;
}

// Adds the condition to the request and returns the status, so a caller can return it directly or
// store it as its failure. An empty objectText leaves the object identification null.
int refuseValue(PrintRequest& request, const std::string& objectText, const char* what, const std::string& detail) {
  requestAddCondition(request, CONDITION_ERROR, PS_SERVER_ERROR, "The value of %s is not accepted for %s.", detail,
                      objectText.empty() ? nullptr : valueNameIdentification(objectText), valueText(SYNTAX_TEXT, what),
                      valueText(SYNTAX_TEXT, objectText));
  return PS_SERVER_ERROR;
}

// The IPP settings of one request setting; false with a condition when its
// value has no IPP form.
bool toIpp(PrintRequest& request, const RequestAttribute& setting, const std::vector<const RequestAttribute*>& all,
           const std::string& objectText, std::vector<IppSetting>* out, int* failure) {
  const AttrValue* value = firstValue(&setting);
  // The two lambdas below capture noValue by reference. A case that changes it must do so before
  // it calls them, or the setting goes out with the old flag.
  bool noValue = !value;
  auto keyword = [&](const char* name, std::string text) {
    IppSetting s{name, IPP_TAG_KEYWORD, 0, std::move(text), noValue};
    out->push_back(std::move(s));
  };
  auto integer = [&](const char* name, ipp_tag_t tag, int number) {
    out->push_back(IppSetting{name, tag, number, {}, noValue});
  };
  switch (setting.identifier) {
    case 133:
    case 4001:
      out->push_back(IppSetting{"job-name", IPP_TAG_NAME, 0, noValue ? std::string() : valueInnerText(value), noValue});
      return true;
    case 4009: {
      // The job's copies times its documents' copy count (352), as on print.
      long copies = value ? value->number : 0;
      // Job copies of 3 with a copy count of 2 give 6. A count below 1 multiplies by 1, so it
      // cannot wipe out the job's copies.
      if (const AttrValue* count = firstValue(findSetting(all, 352)); value && count)
        copies *= std::max<long>(count->number, 1);
      integer("copies", IPP_TAG_INTEGER, static_cast<int>(copies));
      return true;
    }
    case 352:
      // A job's documents share its copies: the copy count is the job's
      // copies, unless job-copies (4009) is given too.
      if (findSetting(all, 4009)) return true;
      integer("copies", IPP_TAG_INTEGER, value ? static_cast<int>(value->number) : 0);
      return true;
    // Without a value this sends an empty text and leaves noValue false, so jobTemplateAdd looks
    // for no printer default.
    case 135:
      // CUPS has no comment; it keeps job-message-to-operator unread.
      out->push_back(IppSetting{"job-message-to-operator", IPP_TAG_TEXT, 0, noValue ? "" : valueInnerText(value), false});
      return true;
    case 165:
      // A job-sheets setting without a value adds nothing at all, not even a request for the
      // default.
      if (noValue) return true;
      out->push_back(IppSetting{"job-sheets", IPP_TAG_NAME, 0, valueInnerText(value), false});
      return true;
    case 349:
    case 359: {
      // Sides and plex make one IPP sides value; handle it once, at 349 or
      // at 359 when 349 is absent.
      const RequestAttribute* sides = findSetting(all, 349);
      // When both are given, 349 produces the value for the pair; doing it here too would add
      // "sides" twice.
      if (setting.identifier == 359 && sides) return true;
      const RequestAttribute* plex = findSetting(all, 359);
      bool conflict = false;
      std::string text = sidesKeyword(firstValue(sides) ? static_cast<int>(firstValue(sides)->number) : 0,
                                      firstValue(plex) ? static_cast<AttributeIdentifier>(firstValue(plex)->number) : 0,
                                      &conflict);
      if (conflict) {
        *failure = refuseValue(request, objectText, "sides", "Two-sided printing and simplex contradict each other.");
        return false;
      }
      // An empty keyword means that neither setting asks for anything, which becomes a request for
      // the printer's default.
      noValue = text.empty();
      keyword("sides", text);
      return true;
    }
    case 355: {
      // The number may be wrapped in several choice layers. Unwrapping leads to a plain cardinal
      // or to one of the identifiers 356, 357 and 358, which stand for 1, 2 and 4 pages; anything
      // else leaves 0.
      const AttrValue* inner = value;
      while (inner && inner->syntax == SYNTAX_CARDINAL_OR_NAME_OR_OID && !inner->parts.empty()) inner = inner->parts[0].get();
      int number = 0;
      if (inner && inner->syntax == SYNTAX_CARDINAL) number = static_cast<int>(inner->number);
      else if (inner && inner->syntax == SYNTAX_IDENTIFIER && inner->number >= 356 && inner->number <= 358)
        number = inner->number == 356 ? 1 : inner->number == 357 ? 2 : 4;
      if (number == 0) noValue = true;  // "None" and 0 mean the printer's own
      integer("number-up", IPP_TAG_INTEGER, number);
      return true;
    }
    case 508: {
      int orientation = value ? orientationEnum(static_cast<AttributeIdentifier>(value->number)) : 0;
      // Zero from orientationEnum means no match. It is refused only when a value was given;
      // without one, the zero travels with noValue set and is not sent.
      if (value && !orientation) {
        *failure = refuseValue(request, objectText, "content-orientation", "CUPS knows no such orientation.");
        return false;
      }
      integer("orientation-requested", IPP_TAG_ENUM, orientation);
      return true;
    }
    case 430: {
      std::string media = value ? mediaKeyword(value) : std::string();
      const AttrValue* inner = value;
      while (inner && inner->syntax == SYNTAX_NAME_OR_OID && !inner->parts.empty()) inner = inner->parts[0].get();
      // An explicit default medium has no keyword either, so it must be told apart from an unknown
      // medium, which is refused. It then counts as no value.
      bool isDefault = inner && inner->syntax == SYNTAX_IDENTIFIER && inner->number == MEDIUM_DEFAULT;
      if (value && media.empty() && !isDefault) {
        *failure = refuseValue(request, objectText, "default-medium", "CUPS knows no name for this medium.");
        return false;
      }
      noValue = media.empty();
      keyword("media", media);
      return true;
    }
    // One setting can produce two IPP attributes here: copies from the upper bound of the range,
    // and output-bin from the fourth part. Either is left out when its piece is absent.
    case 1059: {
      if (!value) {
        integer("copies", IPP_TAG_INTEGER, 0);
        return true;
      }
      if (value->hasHigh) out->push_back(IppSetting{"copies", IPP_TAG_INTEGER, static_cast<int>(value->high), {}, false});
      if (value->parts.size() > 3 && value->parts[3]) {
        std::string bin = outputBinKeyword(value->parts[3].get());
        if (bin.empty()) {
          *failure = refuseValue(request, objectText, "results-profile", "CUPS knows no name for this output bin.");
          return false;
        }
        out->push_back(IppSetting{"output-bin", IPP_TAG_KEYWORD, 0, bin, false});
      }
      return true;
    }
    case 1072: {
      if (noValue) {
        integer("finishings", IPP_TAG_ENUM, 0);
        return true;
      }
      // Every value of the setting: several finishings.
      for (const ValuePtr& each : setting.values) {
        // A null entry means no finishing, which has its own nonzero enum and is sent. Zero is
        // kept for a finishing without a counterpart, and one such value refuses the whole
        // setting.
        int finishing = each ? finishingEnum(each.get()) : IPP_FINISHINGS_NONE;
        if (!finishing) {
          *failure = refuseValue(request, objectText, "finishing", "CUPS knows no such finishing.");
          return false;
        }
        out->push_back(IppSetting{"finishings", IPP_TAG_ENUM, finishing, {}, false});
      }
      return true;
    }
    default: return true;
  }
}

}  // namespace

// Tells whether leaving a setting out would change nothing for the job. The identifiers listed
// here do not overlap with those of jobTemplateHandles, and several are neutral only while they
// have no value or a zero one.
bool jobSettingIsNeutral(const RequestAttribute& setting) {
  const AttrValue* value = firstValue(&setting);
  switch (setting.identifier) {
    case 4010:  // the lists of settings a server may ignore change nothing
    case 4011:
    case 1058:  // the originator is always the requesting user
      return true;
    case 243:  // retention: CUPS keeps history by its own settings
      return !value || value->number == 0;
    case 353:  // reset-printer
      return !value || value->number == 0 || (value->syntax == SYNTAX_IDENTIFIER && value->number == 4201);
    case 363:  // image shifts
    case 364:
      return !value || value->real == 0.0;
    case 166:  // document sheets, fonts, requested devices, trays: no counterpart
    case 429:
    case 245:
    case 431:
      // These cannot be expressed, so they are neutral only when they ask for nothing.
      return !value;
    default: return false;
  }
}

// This list must match the cases of toIpp. An identifier only here would be swallowed by the
// default case there without a condition, and one only there would never reach its case, since
// jobTemplateAdd asks here first.
bool jobTemplateHandles(AttributeIdentifier identifier) {
  switch (identifier) {
    case 133: case 4001: case 4009: case 352: case 135: case 165: case 349: case 359: case 355: case 508: case 430: case 1059:
    case 1072:
      return true;
    default: return false;
  }
}

bool printerCapabilitiesFetch(const ServerEntry& server, const std::string& destination, PrinterCapabilities* out,
                              IppAnswer* failure) {
  // isSupported and the default lookup in jobTemplateAdd see only what is requested here. A new
  // job attribute needs both its "-supported" and "-default" names, or its values pass unchecked
  // and its default counts as missing.
  static const char* const names[] = {
      "copies-supported",          "copies-default",          "sides-supported",         "sides-default",
      "number-up-supported",       "number-up-default",       "orientation-requested-supported",
      "orientation-requested-default", "media-supported",     "media-default",           "finishings-supported",
      "finishings-default",        "output-bin-supported",    "output-bin-default",      "job-sheets-supported",
      "job-sheets-default",        "document-format-supported", "printer-type",          "printer-name",
      "printer-up-time"};
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, destination));
  ippAddStrings(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(names)), nullptr, names);
  IppAnswer answer = ippExchange(server, ipp);
  if (!answer.ok()) {
    *failure = std::move(answer);
    return false;
  }
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
  // An answer without a printer object still counts as success and leaves out->printer as the
  // caller passed it. The object is taken before the answer is moved into out.
  if (!objects.empty()) out->printer = objects[0];
  out->answer = std::move(answer);
  return true;
}

// Works in two passes: first every setting is converted, then each result is checked and added to
// ipp. A failed conversion therefore leaves ipp untouched, while a refusal in the second pass can
// leave attributes already added, so ipp should not be sent after a status other than PS_OK.
// Settings without a template form go to unhandled when the caller supplies it.
int jobTemplateAdd(PrintRequest& request, const std::vector<const RequestAttribute*>& settings, ipp_t* ipp,
                   ipp_tag_t group, const PrinterCapabilities* capabilities, bool noValueAsDefault,
                   const std::string& objectText, std::vector<const RequestAttribute*>* unhandled) {
  // In the printer group the same settings become the printer's initial values, so "sides" is
  // written as "sides-default".
  bool defaults = group == IPP_TAG_PRINTER;
  std::vector<IppSetting> ippSettings;
  for (const RequestAttribute* setting : settings) {
    if (!jobTemplateHandles(setting->identifier)) {
      if (unhandled) unhandled->push_back(setting);
      continue;
    }
    int failure = PS_OK;
    if (!toIpp(request, *setting, settings, objectText, &ippSettings, &failure)) return failure;
  }
  // Several finishings go as one attribute with several values.
  std::vector<int> finishings;
  for (IppSetting& setting : ippSettings) {
    std::string name = defaults ? setting.name + "-default" : setting.name;
    if (setting.noValue) {
      // Only callers that change an existing object need the default spelled out; otherwise
      // leaving the attribute out is enough.
      if (!noValueAsDefault) continue;  // print: the destination applies its default
      // CUPS stores deleteAttribute as a value: send the default instead.
      const IppAttribute* fallback = capabilities ? capabilities->printer.find(setting.name + "-default") : nullptr;
      // A default that is itself no-value has nothing to copy, so it is refused like a missing
      // one.
      if (!fallback || fallback->tag == IPP_TAG_NOVALUE)
        return refuseValue(request, objectText, setting.name.c_str(),
                           "The printer has no default for " + setting.name + ", and CUPS cannot take a setting off a job.");
      // The printer's own default is copied under the job's name, for instance the value of
      // "media-default" as "media".
      ippMessageAttributeAdd(ipp, group, name.c_str(), *fallback);
      continue;
    }
    std::string supported;
    // The check uses the plain name, without "-default", and runs for each finishing on its own,
    // so one unsupported finishing refuses them all.
    if (!isSupported(capabilities, setting, &supported))
      return refuseValue(request, objectText, setting.name.c_str(),
                         "The printer supports " + setting.name + " " + supported + ".");
    if (setting.name == "finishings") {
      // Held back until the loop ends, because adding each one at once would put several
      // attributes of the same name into the group.
      finishings.push_back(setting.integer);
      continue;
    }
    switch (setting.tag) {
      case IPP_TAG_INTEGER:
      case IPP_TAG_ENUM: ippAddInteger(ipp, group, setting.tag, name.c_str(), setting.integer); break;
      case IPP_TAG_NAME:
        if (setting.name == "job-sheets") {
          // job-sheets takes a starting and an ending sheet; the setting names only the first, so
          // the second is "none".
          const char* sheets[] = {setting.text.c_str(), "none"};
          ippAddStrings(ipp, group, IPP_TAG_NAME, name.c_str(), 2, nullptr, sheets);
        } else {
          ippAddString(ipp, group, IPP_TAG_NAME, name.c_str(), nullptr, setting.text.c_str());
        }
        break;
      default: ippAddString(ipp, group, setting.tag, name.c_str(), nullptr, setting.text.c_str()); break;
    }
  }
  // Finishings that asked for the default were already added in the loop, so the list holds
  // explicit values only.
  if (!finishings.empty())
    ippAddIntegers(ipp, group, IPP_TAG_ENUM, defaults ? "finishings-default" : "finishings",
                   static_cast<int>(finishings.size()), finishings.data());
  return PS_OK;
}
