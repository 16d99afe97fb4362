// Attribute names as the user writes them (OIDs or the library's names):
// their translation on a scratch request, and the pseudo attributes that
// name a grammar instead of an attribute.
#include <cstdlib>
#include <map>

#include "cli_parse.h"

std::optional<std::string> TranslateAttrName(RequestHandle scratch, const char* name) {
  // The requested-attributes setting takes attribute names (form 3) and
  // reads them back in the library's one spelling.
  if (DPASetAttributeType(scratch, OID_REQUESTED_ATTRIBUTES, name, DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE) != PS_OK)
    return std::nullopt;
  std::optional<std::string> translated;
  if (DPAFindAttributeType(scratch, GROUP_REQUEST, OID_REQUESTED_ATTRIBUTES) == PS_OK) {
    char* text = nullptr;
    if (DPAGetValueIncr(scratch, &text) == PS_OK && text != nullptr) translated = text;
    std::free(text);
    if (DPADeleteAttribute(scratch) != PS_OK) return std::nullopt;
  }
  return translated;
}

namespace {

// The candidates are the program's own OIDs, asked about again and again:
// their translations (which never change) are kept.
std::optional<std::string> translateCandidate(RequestHandle scratch, const char* candidate) {
  static std::map<std::string, std::string, std::less<>> known;
  if (const auto found = known.find(std::string_view(candidate)); found != known.end()) return found->second;
  std::optional<std::string> translated = TranslateAttrName(scratch, candidate);
  if (translated) known.emplace(candidate, *translated);
  return translated;
}

}  // namespace

int DelocalizeAttrName(RequestHandle scratch, const char* name, const char* const* candidates, int count) {
  const std::optional<std::string> translated = TranslateAttrName(scratch, name);
  if (!translated) return -1;
  for (int i = 0; i < count; ++i) {
    const std::optional<std::string> candidate = translateCandidate(scratch, candidates[i]);
    if (!candidate) return -1;
    if (*candidate == *translated) return i;
  }
  return count;
}

int AttrStr2Typ(RequestHandle scratch, const char* name) {
  // In the order of the ATTR_KIND_ codes.
  static const char* const pseudoAttributes[] = {OID_ATTRIBUTE_FILE, OID_FILTER, OID_REQUESTED_ATTRIBUTES};
  const int kind = DelocalizeAttrName(scratch, name, pseudoAttributes, 3);
  // A name the library cannot translate is an ordinary attribute: setting
  // it reports what is wrong with it.
  return kind < 0 ? ATTR_KIND_OTHER : kind;
}
