// Reading a text as a value of an attribute's syntax: one parser per syntax,
// chosen from a table that also says in words what each syntax expects.
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "value_text_private.h"

namespace {

using Parser = ValuePtr (*)(const RegistryEntry& attribute, std::string_view text);

// The result is a view into the caller's bytes, so it must not outlive them. A text of spaces
// alone comes back empty. The casts matter because isspace is undefined for negative char values.
std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The size test comes first so that the loop can index both texts by the same i. Case is folded
// byte by byte.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Reading the bytes as unsigned char keeps those from 0x80 up, such as the bytes of UTF-8 letters,
// from turning negative and passing for control characters.
bool hasControl(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// A whole decimal number in [low, high], nothing else in the text.
bool readLong(std::string_view text, long low, long high, long* number) {
  text = trim(text);
  // from_chars takes neither leading spaces nor a '+', so both are removed before it runs.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The end test refuses trailing characters such as "12x", and the error test covers numbers that
  // do not fit a long. *number is written on success alone, so a caller's preset value survives a
  // failure.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < low || parsed > high) return false;
  *number = parsed;
  return true;
}

bool readReal(std::string_view text, double* number) {
  // strtod needs a terminating NUL, which a string_view does not promise, hence the copy.
  const std::string copy(trim(text));
  if (copy.empty()) return false;
  char* end = nullptr;
  const double parsed = std::strtod(copy.c_str(), &end);
  // strtod also reads "inf" and "nan", and returns infinity for an overflow such as "1e999";
  // isfinite refuses all three.
  if (end != copy.c_str() + copy.size() || !std::isfinite(parsed)) return false;
  *number = parsed;
  return true;
}

// "low:high" (or "low-high" for whole numbers); true with both halves.
bool splitRange(std::string_view text, char separator, std::string_view* low, std::string_view* high) {
  const size_t at = text.find(separator, 1);  // a leading '-' is a sign
  if (at == std::string_view::npos) return false;
  *low = text.substr(0, at);
  *high = text.substr(at + 1);
  return true;
}

// Null here means that memory ran out. The parsers return null for a text they refuse as well, so
// valueParseText answers both cases with the same words.
ValuePtr numberValue(ValueSyntax syntax, long number) {
  ValuePtr value = valueMake(syntax);
  if (value) value->number = number;
  return value;
}

// The text is copied into the value, which therefore does not depend on the caller's buffer.
ValuePtr textValue(ValueSyntax syntax, std::string_view text) {
  ValuePtr value = valueMake(syntax);
  if (value) value->text = text;
  return value;
}

// A null inner value passes straight through, so parsers can nest these calls without checking
// each level: a name refused by parseSimpleName makes the whole chain null.
ValuePtr wrap(ValueSyntax syntax, ValuePtr inner) {
  if (!inner) return nullptr;
  ValuePtr value = valueMake(syntax);
  if (value) value->parts.push_back(std::move(inner));
  return value;
}

// An enumerated value of the attribute's set by name, OID or number.
const RegistryEntry* findEnumerated(const RegistryEntry& attribute, std::string_view text) {
  // Only the valueSet of the attribute is read here, which lets parseInputTrayMedium and
  // parseProfile pass an entry that is blank apart from its set.
  text = trim(text);
  if (const RegistryEntry* entry = registryFindValue(attribute.valueSet, text)) return entry;
  long number = 0;
  // Names and OIDs are tried first; a text with a dot is never read as a number.
  if (text.find('.') == std::string_view::npos && readLong(text, 1, INT_MAX, &number)) {
    const RegistryEntry* entry = registryFindById(static_cast<AttributeIdentifier>(number));
    // registryFindById looks by number alone, so the set must be checked, or the number of a value
    // from some other set would be accepted.
    if (entry && registryValueInSet(*entry, attribute.valueSet)) return entry;
  }
  return nullptr;
}

// ---- the parsers, one per syntax ------------------------------------------------

ValuePtr parseBoolean(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  static const char* const truths[] = {"true", "yes", "on", "1"};
  static const char* const falsehoods[] = {"false", "no", "off", "0"};
  for (const char* word : truths)
    if (equalsNoCase(text, word)) return numberValue(SYNTAX_BOOLEAN, 1);
  for (const char* word : falsehoods)
    if (equalsNoCase(text, word)) return numberValue(SYNTAX_BOOLEAN, 0);
  // Texts outside the two word lists can still match an entry of the Truth set. The entry named
  // "true" gives 1 and any other gives 0.
  if (const RegistryEntry* entry = registryFindValue(ValueSet::Truth, text))
    return numberValue(SYNTAX_BOOLEAN, std::string_view(entry->name) == "true");
  return nullptr;
}

// The bounds are template arguments so that each instance has the plain Parser signature and fits
// the table. With 0 and 32767, for example, "32767" is taken and "32768" refused.
template <ValueSyntax syntax, long low, long high>
ValuePtr parseWhole(const RegistryEntry&, std::string_view text) {
  long number = 0;
  return readLong(text, low, high, &number) ? numberValue(syntax, number) : nullptr;
}

// The digits are compared as text, not read as a number, so "01" and "+1" are refused.
ValuePtr parseSides(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  if (text == "1" || equalsNoCase(text, "one-sided")) return numberValue(SYNTAX_SIDES, 1);
  if (text == "2" || equalsNoCase(text, "two-sided")) return numberValue(SYNTAX_SIDES, 2);
  return nullptr;
}

// Seconds, or [D:]H:MM[:SS]-style fields from the right: "90", "1:30" (one
// hour thirty), "1:30:15".
ValuePtr parseDeltaTime(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  long seconds = 0;
  // A text without colons is a count of seconds: "90" becomes 90, not 90 minutes.
  if (readLong(text, 0, LONG_MAX / 2, &seconds)) return numberValue(SYNTAX_DELTA_TIME, seconds);
  std::vector<long> fields;
  for (size_t start = 0;;) {
    const size_t colon = text.find(':', start);
    long field = 0;
    const std::string_view piece = text.substr(start, colon == std::string_view::npos ? text.npos : colon - start);
    // An empty piece, as in "1::30", is refused. The test for '-' is needed besides the lower
    // bound because "-0" reads as 0 and would pass it.
    if (piece.empty() || piece.front() == '-' || !readLong(piece, 0, 1000000, &field)) return nullptr;
    fields.push_back(field);
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (fields.size() < 2 || fields.size() > 3) return nullptr;
  // Only the fields after the first are held to 59. Hours may run past a day: "100:00" gives
  // 360000 seconds.
  for (size_t i = 1; i < fields.size(); ++i)
    if (fields[i] > 59) return nullptr;
  // The first field is hours in both forms, and four fields were refused above. "1:30" gives 3600
  // + 1800 = 5400 and "1:30:15" gives 5415.
  const long hours = fields[0], minutes = fields[1], secs = fields.size() == 3 ? fields[2] : 0;
  return numberValue(SYNTAX_DELTA_TIME, hours * 3600 + minutes * 60 + secs);
}

ValuePtr parseReal(const RegistryEntry&, std::string_view text) {
  double number = 0;
  if (!readReal(text, &number)) return nullptr;
  ValuePtr value = valueMake(SYNTAX_REAL);
  if (value) value->real = number;
  return value;
}

ValuePtr parseCardinalRange(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  std::string_view lowText, highText;
  long low = 0, high = 0;
  // A colon is tried before a hyphen, and a text with neither stands for both ends. "3:7" and
  // "3-7" both give 3 to 7, and "4" gives 4 to 4.
  if (!splitRange(text, ':', &lowText, &highText) && !splitRange(text, '-', &lowText, &highText))
    lowText = highText = text;
  // Equal ends are allowed, but a reversed range such as "7-3" is refused, so number never exceeds
  // high in a value made here.
  if (!readLong(lowText, 0, LONG_MAX, &low) || !readLong(highText, 0, LONG_MAX, &high) || high < low) return nullptr;
  ValuePtr value = numberValue(SYNTAX_CARDINAL_RANGE, low);
  if (value) {
    // The low end is already in number. hasHigh must be set along with high, since valueCompare
    // looks at both.
    value->high = high;
    value->hasHigh = true;
  }
  return value;
}

// Only a colon separates here, because a hyphen may be a sign or part of an exponent, as in
// "1e-3:2". Unlike parseCardinalRange, a single number is refused.
ValuePtr parseRealRange(const RegistryEntry&, std::string_view text) {
  std::string_view lowText, highText;
  double low = 0, high = 0;
  if (!splitRange(trim(text), ':', &lowText, &highText)) return nullptr;
  if (!readReal(lowText, &low) || !readReal(highText, &high) || high < low) return nullptr;
  ValuePtr value = valueMake(SYNTAX_REAL_RANGE);
  if (value) {
    value->real = low;
    value->realHigh = high;
  }
  return value;
}

ValuePtr parseRealization(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  if (text == "0" || equalsNoCase(text, "logical")) return numberValue(SYNTAX_REALIZATION, 0);
  if (text == "1" || equalsNoCase(text, "physical")) return numberValue(SYNTAX_REALIZATION, 1);
  return nullptr;
}

// Free texts take any bytes but control characters other than tab and newline.
template <ValueSyntax syntax>
ValuePtr parseFreeText(const RegistryEntry&, std::string_view text) {
  // The text is neither trimmed nor required to be non-empty, so surrounding spaces are kept and
  // an empty text is a valid value.
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) return nullptr;
  return textValue(syntax, text);
}

// A name: not empty, no control characters, at most 65535 bytes.
ValuePtr parseSimpleName(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  // The length is measured after trimming, so surrounding spaces do not count here. valueParseText
  // applies its own limit to the untrimmed text.
  if (text.empty() || text.size() > 65535 || hasControl(text)) return nullptr;
  return textValue(SYNTAX_SIMPLE_NAME, text);
}

ValuePtr parseJobIdentifier(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  if (text.empty() || hasControl(text)) return nullptr;
  return textValue(SYNTAX_JOB_IDENTIFIER, text);
}

// There is no fallback to a free name: a text that findEnumerated cannot place in the attribute's
// set fails. parseNameOrOid is the variant that falls back.
ValuePtr parseIdentifier(const RegistryEntry& attribute, std::string_view text) {
  const RegistryEntry* entry = findEnumerated(attribute, text);
  return entry ? numberValue(SYNTAX_IDENTIFIER, entry->identifier) : nullptr;
}

// A "part2:part1" distinguished name; ":" is the current user.
ValuePtr parseDistName(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  if (text.empty() || hasControl(text)) return nullptr;
  ValuePtr value = valueMake(SYNTAX_DIST_NAME_STRING);
  if (!value) return nullptr;
  // The current user is expressed as a value with no parts at all, so code that reads parts[0]
  // must check for it.
  if (text == ":") return value;
  // The last colon splits, and the piece after it is stored first: "a:b:c" gives parts[0] "c" and
  // parts[1] "a:b". "c" and ":c" both give the single part "c", while "a:" is refused.
  const size_t colon = text.rfind(':');
  const std::string_view first = colon == text.npos ? text : text.substr(colon + 1);
  if (first.empty()) return nullptr;
  value->parts.push_back(textValue(SYNTAX_TEXT, first));
  if (colon != text.npos && colon > 0) value->parts.push_back(textValue(SYNTAX_TEXT, text.substr(0, colon)));
  return value;
}

// A value of the attribute's set, else a name.
ValuePtr parseNameOrOid(const RegistryEntry& attribute, std::string_view text) {
  // The set wins over a free name, so a known value is stored by identifier. A misspelt one is not
  // reported but becomes a plain name.
  if (const RegistryEntry* entry = findEnumerated(attribute, text))
    return wrap(SYNTAX_NAME_OR_OID, numberValue(SYNTAX_IDENTIFIER, entry->identifier));
  return wrap(SYNTAX_NAME_OR_OID, parseSimpleName(attribute, text));
}

// The sequence gets exactly one element. The text is not split, so a comma stays part of the name.
ValuePtr parseNameOrOidSeq(const RegistryEntry& attribute, std::string_view text) {
  return wrap(SYNTAX_NAME_OR_OID_SEQ, parseNameOrOid(attribute, text));
}

ValuePtr parseCardinalOrName(const RegistryEntry& attribute, std::string_view text) {
  long number = 0;
  // The number is tried first, so "42" becomes the cardinal 42 and never the enumerated value
  // whose identifier is 42.
  if (readLong(text, 0, LONG_MAX, &number))
    return wrap(SYNTAX_CARDINAL_OR_NAME_OR_OID, numberValue(SYNTAX_CARDINAL, number));
  return wrap(SYNTAX_CARDINAL_OR_NAME_OR_OID, parseNameOrOid(attribute, text));
}

ValuePtr parseNumbersUp(const RegistryEntry& attribute, std::string_view text) {
  long number = 0;
  // This has to come before the range, because parseCardinalRange also accepts a single number and
  // would turn "4" into the range 4 to 4.
  if (readLong(text, 0, LONG_MAX, &number)) return wrap(SYNTAX_NUMBERS_UP_SUPPORTED, numberValue(SYNTAX_CARDINAL, number));
  // A name with a hyphen, such as "two-up", fails as a range because its halves are not numbers,
  // and goes on to parseNameOrOid.
  if (ValuePtr range = parseCardinalRange(attribute, text)) return wrap(SYNTAX_NUMBERS_UP_SUPPORTED, std::move(range));
  return wrap(SYNTAX_NUMBERS_UP_SUPPORTED, parseNameOrOid(attribute, text));
}

ValuePtr parseDocFormat(const RegistryEntry& attribute, std::string_view text) {
  const RegistryEntry* entry = findEnumerated(attribute, text);
  if (!entry) return nullptr;
  ValuePtr value = numberValue(SYNTAX_DOC_FORMAT, entry->identifier);
  if (value) value->parts.resize(2);  // the two further values are absent
  return value;
}

// The result is nested three deep: this syntax holds a SYNTAX_NAME_OR_OID, which holds the
// identifier or name. enumeratedAs builds the same shape; keep the two alike, or valueCompare will
// see equal choices as different.
ValuePtr parseFinishing(const RegistryEntry& attribute, std::string_view text) {
  return wrap(SYNTAX_FINISHING, parseNameOrOid(attribute, text));
}

ValuePtr parseMediaSelect(const RegistryEntry& attribute, std::string_view text) {
  return wrap(SYNTAX_MEDIA_SELECT, parseNameOrOid(attribute, text));
}

// "tray -> medium".
ValuePtr parseInputTrayMedium(const RegistryEntry&, std::string_view text) {
  // The first arrow splits; a second one would stay in the medium's text.
  const size_t arrow = text.find("->");
  if (arrow == text.npos) return nullptr;
  // Each half is looked up in a set of its own, so the attribute's set is not used. Only valueSet
  // needs filling, since parseNameOrOid reads nothing else from the entry.
  RegistryEntry tray{}, medium{};
  tray.valueSet = ValueSet::InputTray;
  medium.valueSet = ValueSet::Medium;
  ValuePtr trayValue = parseNameOrOid(tray, text.substr(0, arrow));
  ValuePtr mediumValue = parseNameOrOid(medium, text.substr(arrow + 2));
  if (!trayValue || !mediumValue) return nullptr;
  ValuePtr value = valueMake(SYNTAX_INPUT_TRAY_MEDIUM);
  if (!value) return nullptr;
  // The order is fixed: the tray is part 0 and the medium part 1, and valueCompare compares parts
  // by position.
  value->parts.push_back(std::move(trayValue));
  value->parts.push_back(std::move(mediumValue));
  return value;
}

// Reads 1 to maxDigits digits (at least minDigits) from the front of text.
bool takeDigits(std::string_view& text, size_t minDigits, size_t maxDigits, int* number) {
  size_t count = 0;
  int parsed = 0;
  while (count < text.size() && count < maxDigits && std::isdigit(static_cast<unsigned char>(text[count])))
    parsed = parsed * 10 + (text[count++] - '0');
  // On failure neither text nor *number has changed. The digits read by callers number four at
  // most, so parsed cannot overflow an int.
  if (count < minDigits) return false;
  text.remove_prefix(count);
  *number = parsed;
  return true;
}

// allowed is a set of single characters, not a word: " T" accepts either a space or a 'T'.
bool takeChar(std::string_view& text, std::string_view allowed) {
  if (text.empty() || allowed.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

// "HH:MM[:SS]" up to the end of the text.
bool takeTimeOfDay(std::string_view& text, int* hour, int* minute, int* second) {
  if (!takeDigits(text, 1, 2, hour) || !takeChar(text, ":") || !takeDigits(text, 2, 2, minute)) return false;
  *second = 0;
  // Seconds may be left out, but whatever follows the minutes must be a colon and exactly two
  // digits. Text left after that fails the last test.
  if (!text.empty() && (!takeChar(text, ":") || !takeDigits(text, 2, 2, second))) return false;
  return text.empty();
}

// "YYYY-MM-DD HH:MM[:SS]" (or with "T"), or "HH:MM[:SS]" for today, local time.
ValuePtr parseGeneralizedTime(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::string_view rest = text;
  // Four digits and a hyphen commit the text to the dated form; an error after them is final and
  // does not lead to the time-only form.
  if (takeDigits(rest, 4, 4, &year) && takeChar(rest, "-")) {
    if (!takeDigits(rest, 1, 2, &month) || !takeChar(rest, "-") || !takeDigits(rest, 1, 2, &day) ||
        !takeChar(rest, " T") || !takeTimeOfDay(rest, &hour, &minute, &second))
      return nullptr;
  } else {
    // The failed attempt may have consumed four digits, so reading restarts from the full text.
    // Without this, "143012:30" would lose "1430" and pass as 12:30.
    rest = text;
    if (!takeTimeOfDay(rest, &hour, &minute, &second)) return nullptr;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, while the value holds the full year and months
    // from 1.
    year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
  }
  // Second 60 is allowed for a leap second. The day is checked only roughly here; the month's real
  // length is checked below.
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return nullptr;
  std::tm check{};  // refuses days that the month lacks (31 April)
  check.tm_year = year - 1900;
  check.tm_mon = month - 1;
  check.tm_mday = day;
  // Noon keeps a daylight saving shift from moving the date, and tm_isdst -1 lets mktime work out
  // whether it applies.
  check.tm_hour = 12;
  check.tm_isdst = -1;
  // mktime normalizes an impossible date instead of refusing it: 31 April becomes 1 May, so
  // tm_mday comes back as 1 and no longer equals 31.
  if (std::mktime(&check) == -1 || check.tm_mday != day) return nullptr;
  ValuePtr value = valueMake(SYNTAX_GENERALIZED_TIME);
  if (!value) return nullptr;
  // timeKey relies on this order, with the day at index 0 and the year at index 2. The year is
  // stored in full, so its rule for years below 100 does not touch values made here.
  const int fields[6] = {day, month, year, hour, minute, second};
  for (int i = 0; i < 6; ++i) value->time[i] = static_cast<short>(fields[i]);
  return value;
}

// "copies", "copies:bin" or ":bin".
ValuePtr parseResultsProfile(const RegistryEntry& attribute, std::string_view text) {
  text = trim(text);
  const size_t colon = text.find(':');
  // Without a colon the count is npos and substr yields the whole text.
  const std::string_view copiesText = text.substr(0, colon);
  ValuePtr value = valueMake(SYNTAX_RESULTS_PROFILE);
  if (!value || text.empty()) return nullptr;
  // All four parts start out null. Only index 3, the bin, is ever filled here.
  value->parts.resize(4);
  if (!copiesText.empty()) {
    // The copies go into high, and hasHigh marks them as given, so ":bin" can be told from an
    // explicit count.
    if (!readLong(copiesText, 1, 1000000, &value->high)) return nullptr;
    value->hasHigh = true;
  }
  if (colon != text.npos) {
    // A colon calls for a bin: "3:" and ":" hand on an empty text, which must then match a value
    // of the set, as an empty name is refused.
    ValuePtr bin = parseNameOrOid(attribute, text.substr(colon + 1));
    if (!bin) return nullptr;
    value->parts[3] = std::move(bin);
  }
  return value;
}

ValuePtr parseObjIdentification(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  if (text.empty() || hasControl(text)) return nullptr;
  long number = 0;
  // The number only decides the kind of identification. The trimmed text itself is stored, so
  // "007" keeps its zeros.
  if (readLong(text, 1, LONG_MAX, &number)) return wrap(SYNTAX_OBJ_IDENTIFICATION, textValue(SYNTAX_JOB_IDENTIFIER, text));
  return wrap(SYNTAX_OBJ_IDENTIFICATION, textValue(SYNTAX_SIMPLE_NAME, text));
}

// "job" or "job.n".
ValuePtr parseDocumentId(const RegistryEntry&, std::string_view text) {
  text = trim(text);
  // The last dot splits, so "a.b.3" is job "a.b", document 3. What follows that dot must be a
  // number from 1 up, so "a.b" alone is refused.
  const size_t dot = text.rfind('.');
  long number = 0;
  const std::string_view job = dot == text.npos ? text : text.substr(0, dot);
  if (job.empty() || hasControl(job)) return nullptr;
  if (dot != text.npos && !readLong(text.substr(dot + 1), 1, INT_MAX, &number)) return nullptr;
  ValuePtr value = wrap(SYNTAX_DOCUMENT_ID, textValue(SYNTAX_JOB_IDENTIFIER, job));
  // Zero means that no document number was given, which is unambiguous because given numbers start
  // at 1.
  if (value) value->number = number;
  return value;
}

ValuePtr deliveryAddress(std::string_view text) {
  text = trim(text);
  if (text.empty() || hasControl(text)) return nullptr;
  ValuePtr value = textValue(SYNTAX_DELIVERY_ADDRESS, text);
  if (value) {
    // valueCompare skips high for this syntax but does compare number, so a different number would
    // make the same address unequal.
    value->number = 1;
    value->high = 1;
  }
  return value;
}

ValuePtr parseDeliveryAddress(const RegistryEntry&, std::string_view text) { return deliveryAddress(text); }

// "[events=E,E;][method=M;]address=A[;comment=C]", or a bare address; the
// method follows from the address when not given ("mailto:" or "@": mail,
// "X host 0": screen).
ValuePtr parseProfile(const RegistryEntry&, std::string_view text) {
  ValuePtr value = valueMake(SYNTAX_EVENT_HANDLING_PROFILE);
  if (!value) return nullptr;
  // Part 0 is the comment and part 1 the address; part 2 stays null.
  value->parts.resize(3);
  RegistryEntry events{}, methods{};
  events.valueSet = ValueSet::Event;
  methods.valueSet = ValueSet::DeliveryMethod;
  // start moves to one past each semicolon, so the loop ends once it passes the size. Empty fields
  // are skipped, which allows a trailing semicolon.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(';', start);
    if (end == text.npos) end = text.size();
    const std::string_view field = trim(text.substr(start, end - start));
    start = end + 1;
    if (field.empty()) continue;
    // The first '=' ends the key. A bare address that contains '=' would therefore be taken for an
    // unknown key and refused; it has to be written as "address=...".
    const size_t equals = field.find('=');
    const std::string_view key = equals == field.npos ? std::string_view() : trim(field.substr(0, equals));
    const std::string_view content = equals == field.npos ? field : trim(field.substr(equals + 1));
    if (key.empty() || equalsNoCase(key, "address")) {
      // A second address is refused, as is one that deliveryAddress rejects. A repeated method or
      // comment replaces the earlier one instead, and repeated events fields add up.
      if (value->parts[1] || !(value->parts[1] = deliveryAddress(content))) return nullptr;
    } else if (equalsNoCase(key, "events")) {
      for (size_t from = 0; from <= content.size();) {
        size_t comma = content.find(',', from);
        if (comma == content.npos) comma = content.size();
        const RegistryEntry* event = findEnumerated(events, content.substr(from, comma - from));
        if (!event) return nullptr;
        // Events keep the order and repeats of the text, and valueCompare compares the lists as
        // they stand, so "A,B" and "B,A" make different profiles.
        value->events.push_back(event->identifier);
        from = comma + 1;
      }
    } else if (equalsNoCase(key, "method")) {
      const RegistryEntry* method = findEnumerated(methods, content);
      if (!method) return nullptr;
      value->method = method->identifier;
    } else if (equalsNoCase(key, "comment")) {
      value->parts[0] = textValue(SYNTAX_MESSAGE, content);
    } else {
      return nullptr;
    }
  }
  const AttrValue* address = value->parts[1].get();
  if (!address) return nullptr;
  // This waits until all fields are read, since the method may come after the address. Mail is
  // tested first, so an address starting with "X " that contains '@' counts as mail.
  if (!value->method) {
    const std::string& where = address->text;
    if (where.rfind("mailto:", 0) == 0 || where.find('@') != std::string::npos) value->method = 141;
    else if (where.rfind("X ", 0) == 0) value->method = 140;
    else return nullptr;
  }
  if (value->events.empty()) value->events.assign(std::begin(kDefaultProfileEvents), std::end(kDefaultProfileEvents));
  return value;
}

// One row of the table. A null expected means that the words are built from the attribute's value
// set by expectedValues.
struct SyntaxParser {
  ValueSyntax syntax;
  Parser parse;
  const char* expected;
};

// parserFor takes the first row that matches, so each syntax needs just one. A syntax without a
// row cannot be set from a text.
const SyntaxParser kParsers[] = {
    {SYNTAX_BOOLEAN, parseBoolean, "true or false"},
    {SYNTAX_CARDINAL, parseWhole<SYNTAX_CARDINAL, 0, LONG_MAX>, "a whole number from 0 up"},
    {SYNTAX_INTEGER, parseWhole<SYNTAX_INTEGER, LONG_MIN, LONG_MAX>, "a whole number"},
    {SYNTAX_MAXIMUM_INTEGER, parseWhole<SYNTAX_MAXIMUM_INTEGER, LONG_MIN, LONG_MAX>, "a whole number"},
    {SYNTAX_POSITIVE_INTEGER, parseWhole<SYNTAX_POSITIVE_INTEGER, 1, LONG_MAX>, "a whole number from 1 up"},
    {SYNTAX_PRIORITY, parseWhole<SYNTAX_PRIORITY, 0, 32767>, "a priority from 0 to 32767"},
    {SYNTAX_SIDES, parseSides, "1 or 2 (one-sided or two-sided)"},
    {SYNTAX_DELTA_TIME, parseDeltaTime, "a time span in seconds, or hours:minutes[:seconds]"},
    {SYNTAX_REAL, parseReal, "a number"},
    {SYNTAX_CARDINAL_RANGE, parseCardinalRange, "a range low:high of whole numbers"},
    {SYNTAX_REAL_RANGE, parseRealRange, "a range low:high of numbers"},
    {SYNTAX_REALIZATION, parseRealization, "logical or physical"},
    {SYNTAX_TEXT, parseFreeText<SYNTAX_TEXT>, "a text without control characters"},
    {SYNTAX_MESSAGE, parseFreeText<SYNTAX_MESSAGE>, "a text without control characters"},
    {SYNTAX_DESCRIPTOR, parseFreeText<SYNTAX_DESCRIPTOR>, "a text without control characters"},
    {SYNTAX_SIMPLE_NAME, parseSimpleName, "a name (not empty, no control characters)"},
    {SYNTAX_JOB_IDENTIFIER, parseJobIdentifier, "a job identifier"},
    {SYNTAX_IDENTIFIER, parseIdentifier, nullptr},  // the values of the attribute's set
    {SYNTAX_DIST_NAME_STRING, parseDistName, "a name, \"name:qualifier\", or \":\" for yourself"},
    {SYNTAX_NAME_OR_OID, parseNameOrOid, "a name"},
    {SYNTAX_NAME_OR_OID_SEQ, parseNameOrOidSeq, "a name"},
    {SYNTAX_CARDINAL_OR_NAME_OR_OID, parseCardinalOrName, "a whole number or a name"},
    {SYNTAX_NUMBERS_UP_SUPPORTED, parseNumbersUp, "a whole number, a range low:high or a name"},
    {SYNTAX_DOC_FORMAT, parseDocFormat, nullptr},
    {SYNTAX_FINISHING, parseFinishing, "a finishing name"},
    {SYNTAX_MEDIA_SELECT, parseMediaSelect, "a medium name"},
    {SYNTAX_INPUT_TRAY_MEDIUM, parseInputTrayMedium, "\"tray -> medium\""},
    {SYNTAX_GENERALIZED_TIME, parseGeneralizedTime, "a time YYYY-MM-DD HH:MM[:SS], or HH:MM[:SS] for today"},
    {SYNTAX_RESULTS_PROFILE, parseResultsProfile, "copies, copies:output-bin or :output-bin"},
    {SYNTAX_OBJ_IDENTIFICATION, parseObjIdentification, "an object's name or a job number"},
    {SYNTAX_DOCUMENT_ID, parseDocumentId, "a job identifier, or job.document-number"},
    {SYNTAX_DELIVERY_ADDRESS, parseDeliveryAddress, "a delivery address (user@host, mailto:user@host, \"X host 0\")"},
    {SYNTAX_EVENT_HANDLING_PROFILE, parseProfile,
     "a profile: an address (user@host), or events=E,E;method=mail|screen;address=A;comment=TEXT"},
};

const SyntaxParser* parserFor(ValueSyntax syntax) {
  for (const SyntaxParser& parser : kParsers)
    if (parser.syntax == syntax) return &parser;
  return nullptr;
}

// The names of a few values of the set, for the words of what was expected.
std::string expectedValues(ValueSet set) {
  std::string words = "one of";
  size_t count = 0, listed = 0;
  const RegistryEntry* entries = registryEntries(&count);
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].kind != RegistryKind::Value || !registryValueInSet(entries[i], set)) continue;
    // At most eight names are listed; a ninth match ends the text with ", ...". This return comes
    // before the fixed sentences below, so those apply only to sets with no more than eight
    // matches here.
    if (listed == 8) return words + ", ...";
    words += (listed++ ? ", " : " ") + std::string(entries[i].name);
  }
  if (set == ValueSet::RequestedAttributes) return "an attribute name or OID, or brief, verbose, all or none";
  if (set == ValueSet::ObjectClasses) return "an object class name or OID (job, document, printer, server, queue, ...)";
  if (set == ValueSet::JobAttributes) return "the name or OID of a job attribute";
  if (set == ValueSet::DocumentAttributes) return "the name or OID of a document attribute";
  return listed ? words : "a value of the attribute";
}

// A failure is a null value with words; a success carries a value and empty words.
ParsedValue failed(std::string expected) { return {nullptr, std::move(expected)}; }

// Wraps an enumerated value into the attribute's syntax (form 2).
ValuePtr enumeratedAs(const RegistryEntry& attribute, const RegistryEntry& value) {
  // Each case must nest the identifier just as the text parser of that syntax does, so that a
  // value given by OID equals the same one given as text. SYNTAX_NAME_OR_OID_SEQ, for instance,
  // needs two wrappers.
  const AttributeIdentifier id = value.identifier;
  switch (attribute.syntax) {
    case SYNTAX_IDENTIFIER:
      return numberValue(SYNTAX_IDENTIFIER, id);
    case SYNTAX_BOOLEAN:
      // The check on the set keeps a value from elsewhere from being read as false merely because
      // it is not named "true".
      return value.valueSet == ValueSet::Truth ? numberValue(SYNTAX_BOOLEAN, std::string_view(value.name) == "true")
                                               : nullptr;
    case SYNTAX_NAME_OR_OID:
      return wrap(SYNTAX_NAME_OR_OID, numberValue(SYNTAX_IDENTIFIER, id));
    case SYNTAX_NAME_OR_OID_SEQ:
      return wrap(SYNTAX_NAME_OR_OID_SEQ, wrap(SYNTAX_NAME_OR_OID, numberValue(SYNTAX_IDENTIFIER, id)));
    case SYNTAX_CARDINAL_OR_NAME_OR_OID:
      return wrap(SYNTAX_CARDINAL_OR_NAME_OR_OID, wrap(SYNTAX_NAME_OR_OID, numberValue(SYNTAX_IDENTIFIER, id)));
    case SYNTAX_FINISHING:
      return wrap(SYNTAX_FINISHING, wrap(SYNTAX_NAME_OR_OID, numberValue(SYNTAX_IDENTIFIER, id)));
    case SYNTAX_MEDIA_SELECT:
      return wrap(SYNTAX_MEDIA_SELECT, wrap(SYNTAX_NAME_OR_OID, numberValue(SYNTAX_IDENTIFIER, id)));
    case SYNTAX_DOC_FORMAT: {
      ValuePtr format = numberValue(SYNTAX_DOC_FORMAT, id);
      if (format) format->parts.resize(2);
      return format;
    }
    default:
      return nullptr;
  }
}

}  // namespace

ParsedValue valueParseText(const RegistryEntry& attribute, std::string_view text) {
  const SyntaxParser* parser = parserFor(attribute.syntax);
  if (!parser) return failed("no value given as text (the attribute cannot be set from a text)");
  // These words are settled before parsing because the length limit and a refused text both report
  // them.
  const std::string expected = parser->expected ? parser->expected : expectedValues(attribute.valueSet);
  if (text.size() > 65535) return failed(expected + ", at most 65535 bytes long");
  ValuePtr value = parser->parse(attribute, text);
  if (!value) return failed(expected);
  return {std::move(value), {}};
}

// Unlike findEnumerated, this takes no identifier number: the text must match an entry of the
// attribute's set through registryFindValue. The entry is then shaped by enumeratedAs, which gives
// null for syntaxes that hold no enumerated value.
ParsedValue valueParseValueOid(const RegistryEntry& attribute, std::string_view text) {
  const RegistryEntry* value = registryFindValue(attribute.valueSet, trim(text));
  ValuePtr made = value ? enumeratedAs(attribute, *value) : nullptr;
  if (!made) return failed(attribute.valueSet == ValueSet::NoSet ? "no enumerated value (the attribute takes none)"
                                                                 : "the OID or name of " + expectedValues(attribute.valueSet));
  return {std::move(made), {}};
}

ParsedValue valueParseAttributeOid(const RegistryEntry& attribute, std::string_view text) {
  // Only identifiers drawn from these four sets refer to attributes or classes; other attributes
  // are turned away before any lookup.
  const bool takesReferences =
      attribute.syntax == SYNTAX_IDENTIFIER &&
      (attribute.valueSet == ValueSet::RequestedAttributes || attribute.valueSet == ValueSet::ObjectClasses ||
       attribute.valueSet == ValueSet::JobAttributes || attribute.valueSet == ValueSet::DocumentAttributes);
  if (!takesReferences) return failed("no attribute or class OID (the attribute takes none)");
  const RegistryEntry* entry = registryFindValue(attribute.valueSet, trim(text));
  // An entry with identifier 0 is refused just like an unknown text, so a value made here never
  // carries 0.
  if (!entry || entry->identifier == 0) return failed(expectedValues(attribute.valueSet));
  return {numberValue(SYNTAX_IDENTIFIER, entry->identifier), {}};
}
