// The built-in texts of attribute and value identifiers: a binary search over
// the sorted table, no allocation.
#include "identifier_texts.h"

#include <algorithm>

#include "identifier_texts_table.h"

namespace {

constexpr bool isStrictlySorted() {
  for (std::size_t i = 1; i < kIdentifierTexts.size(); ++i)
    if (kIdentifierTexts[i - 1].identifier >= kIdentifierTexts[i].identifier) return false;
  return true;
}
static_assert(isStrictlySorted(), "identifier texts must be sorted, each identifier once");

}  // namespace

const char* GUI_shoidToText(int identifier) {
  auto it = std::lower_bound(kIdentifierTexts.begin(), kIdentifierTexts.end(), identifier,
                             [](const IdentifierText& entry, int id) { return entry.identifier < id; });
  if (it == kIdentifierTexts.end() || it->identifier != identifier) return "missing message";
  return it->text;
}
