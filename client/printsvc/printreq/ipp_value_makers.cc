// Small makers and readers of the library's value record that the IPP
// transport uses to build result objects.
#include <ctime>

#include "ipp_transport_private.h"

// Builds the nested value records that result objects carry and reads text back out of them. The
// makers each start from a new record of the given syntax and fill in its text, number, time or
// parts. An identification has two layers, a text value inside a one-part wrapper, and
// valueInnerText descends through such layers again.
ValuePtr valueText(ValueSyntax syntax, const std::string& text) {
  ValuePtr value = valueMake(syntax);
  value->codeSet = CODE_SET_DEFAULT;
  value->text = text;
  return value;
}

ValuePtr valueSimpleName(const std::string& text) { return valueText(SYNTAX_SIMPLE_NAME, text); }

ValuePtr valueNumber(ValueSyntax syntax, long number) {
  ValuePtr value = valueMake(syntax);
  value->number = number;
  return value;
}

ValuePtr valueWrap(ValueSyntax syntax, ValuePtr inner) {
  ValuePtr value = valueMake(syntax);
  value->parts.push_back(std::move(inner));
  return value;
}

ValuePtr valueJobIdentification(int jobId) {
  return valueWrap(SYNTAX_OBJ_IDENTIFICATION, valueText(SYNTAX_JOB_IDENTIFIER, std::to_string(jobId)));
}

ValuePtr valueNameIdentification(const std::string& name) {
  return valueWrap(SYNTAX_OBJ_IDENTIFICATION, valueSimpleName(name));
}

ValuePtr valueTime(time_t when) {
  ValuePtr value = valueMake(SYNTAX_GENERALIZED_TIME);
  struct tm local{};
  localtime_r(&when, &local);
  // Day comes first; tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 is stored as 5,
  // 3, 2024.
  value->time[0] = static_cast<short>(local.tm_mday);
  value->time[1] = static_cast<short>(local.tm_mon + 1);
  value->time[2] = static_cast<short>(local.tm_year + 1900);
  value->time[3] = static_cast<short>(local.tm_hour);
  value->time[4] = static_cast<short>(local.tm_min);
  value->time[5] = static_cast<short>(local.tm_sec);
  return value;
}

std::string valueInnerText(const AttrValue* value) {
  // Unwrap one-part wrappers down to the text.
  while (value && value->text.empty() && !value->parts.empty() && value->syntax != SYNTAX_DOCUMENT_ID)
    value = value->parts[0].get();
  // A null argument or a null first part ends up here as empty text.
  if (!value) return {};
  // The loop stops at a document id because its number would be lost further down: job 12 with
  // number 2 gives "12.2", with number 0 just "12".
  if (value->syntax == SYNTAX_DOCUMENT_ID) {
    std::string job = value->parts.empty() ? std::string() : valueInnerText(value->parts[0].get());
    return value->number > 0 ? job + "." + std::to_string(value->number) : job;
  }
  return value->text;
}
