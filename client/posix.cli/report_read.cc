// Reading attribute values off a request as texts, for the reports.
#include <cstdlib>

#include "printreq.h"
#include "report_private.h"

// Copies up to the first NUL, then frees the block, so the caller's pointer is dead afterwards.
std::string ReportTakeText(char* block) {
  if (block == nullptr) return {};
  std::string text(block);
  std::free(block);
  return text;
}

void ReportReadValues(RequestHandle request, ReportRow* row, size_t column) {
  // Done before the loop so that an attribute without values still counts as present.
  ReportRowCell(*row, column);
  char* value = nullptr;
  while (DPAGetValueIncr(request, &value) == PS_OK) {
    // Frees the block at the end of each pass; value is then nulled so the free after the loop
    // cannot release it twice.
    const LibraryBlock held(value);
    ReportRowAdd(*row, column, value != nullptr ? std::string_view(value) : std::string_view());
    value = nullptr;
  }
  std::free(value);
}

std::vector<std::string> ReportReadTexts(RequestHandle request) {
  std::vector<std::string> texts;
  char* value = nullptr;
  while (DPAGetValueIncr(request, &value) == PS_OK) {
    texts.push_back(ReportTakeText(value));
    value = nullptr;
  }
  std::free(value);
  return texts;
}

int ReportReadFirstValue(RequestHandle request, int group, const char* attribute, std::string* value) {
  const int found = DPAFindAttributeType(request, group, attribute);
  if (found != PS_OK) return found;
  // Reached only when the attribute was found; after a failed search the caller's old text stays.
  value->clear();
  char* text = nullptr;
  if (DPAGetValueIncr(request, &text) == PS_OK) *value = ReportTakeText(text);
  else std::free(text);
  return PS_OK;
}
