// Reading attribute values off a request as texts, for the reports.
#include <cstdlib>

#include "printreq.h"
#include "report_private.h"

std::string ReportTakeText(char* block) {
  if (block == nullptr) return {};
  std::string text(block);
  std::free(block);
  return text;
}

void ReportReadValues(RequestHandle request, ReportCell* cell) {
  cell->present = true;
  char* value = nullptr;
  while (DPAGetValueIncr(request, &value) == PS_OK) {
    cell->values.push_back(ReportTakeText(value));
    value = nullptr;
  }
  std::free(value);
}

int ReportReadFirstValue(RequestHandle request, int group, const char* attribute, std::string* value) {
  const int found = DPAFindAttributeType(request, group, attribute);
  if (found != PS_OK) return found;
  value->clear();
  char* text = nullptr;
  if (DPAGetValueIncr(request, &text) == PS_OK) *value = ReportTakeText(text);
  else std::free(text);
  return PS_OK;
}
