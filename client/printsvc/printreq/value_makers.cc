// The makers of values (CC_AVCreate*): each checks its arguments, copies the
// inner values and texts it is given and hands out a new value.
#include <initializer_list>
#include <string>

#include "status_list_private.h"
#include "value_private.h"

namespace {

// Makes attribute values of each syntax for callers of the C interface. A maker checks what is
// special to its syntax, then usually passes through makeNumber, makeText or makeWrapper, which
// check the output place, allocate the value and give it to the caller through handOut. Inner
// values are cloned, so the caller keeps its own. Makers with further fields fill them in after
// the helper has returned PS_OK, when the output is known to be set. Failures go to the status
// with the name of the call in front.
int failMake(StatusList status, int code, const char* call, const std::string& what) {
  return statusFail(status, code, std::string(call) + ": " + what);
}

// A null `made` means that the allocation failed. The makers rely on this: they fill fields only
// if there is a value and leave reporting the failure to this function. The output is written only
// on success, and from then on the caller owns the value.
int handOut(StatusList status, const char* call, AttrValue** value, ValuePtr made) {
  if (!made) return failMake(status, PS_NO_MEMORY, call, "out of memory");
  *value = valueRelease(std::move(made));
  return PS_OK;
}

// NULL is in no syntax, so makers that test a required inner value with this report a missing one
// as a wrong syntax.
bool syntaxIn(const AttrValue* value, std::initializer_list<ValueSyntax> allowed) {
  if (!value) return false;
  for (ValueSyntax syntax : allowed)
    if (value->syntax == syntax) return true;
  return false;
}

// A value holding one number.
int makeNumber(StatusList status, const char* call, AttrValue** value, ValueSyntax syntax, long number) {
  // The number is stored as given; any limit on it has to be checked by the calling maker.
  if (!value) return failMake(status, PS_BAD_ARGUMENT, call, "no place for the value");
  ValuePtr made = valueMake(syntax);
  if (made) made->number = number;
  return handOut(status, call, value, std::move(made));
}

int makeText(StatusList status, const char* call, AttrValue** value, ValueSyntax syntax, int codeSet,
             const char* bytes, size_t length) {
  if (!value) return failMake(status, PS_BAD_ARGUMENT, call, "no place for the value");
  // NULL bytes are fine with length 0 and give an empty text. The length alone sets the end, so
  // the bytes need no terminator and may contain zeros.
  if (!bytes && length) return failMake(status, PS_BAD_ARGUMENT, call, "no text bytes for a length above 0");
  ValuePtr made = valueMake(syntax);
  if (made) {
    made->codeSet = codeSet;
    if (length) made->text.assign(bytes, length);
  }
  return handOut(status, call, value, std::move(made));
}

// A value wrapping copies of inner values (a NULL inner value stays NULL).
int makeWrapper(StatusList status, const char* call, AttrValue** value, ValueSyntax syntax,
                std::initializer_list<const AttrValue*> inner) {
  // Because the output place is checked here, makers that add fields afterwards can use *value
  // once they see PS_OK.
  if (!value) return failMake(status, PS_BAD_ARGUMENT, call, "no place for the value");
  ValuePtr made = valueMake(syntax);
  if (!made) return failMake(status, PS_NO_MEMORY, call, "out of memory");
  for (const AttrValue* part : inner) {
    // A NULL inner value still takes its slot, so each part keeps a fixed index: {NULL, x} gives
    // two parts with x at index 1.
    made->parts.push_back(valueClone(part));
    // A null clone means lack of memory only if there was something to clone. The parts made so
    // far are freed with `made`.
    if (part && !made->parts.back()) return failMake(status, PS_NO_MEMORY, call, "out of memory");
  }
  return handOut(status, call, value, std::move(made));
}

// Uses a code of its own, so that a caller can tell an inner value of the wrong kind from a bad
// plain argument.
int wrongInner(StatusList status, const char* call, const char* expected) {
  return failMake(status, PS_WRONG_SYNTAX, call, std::string("the inner value must be ") + expected);
}

}  // namespace

int CC_AVCreateBoolean(StatusList status, AttrValue** value, int truth) {
  // Only the low eight bits decide: 1 and -1 give 1, but 256 gives 0.
  return makeNumber(status, "CC_AVCreateBoolean", value, SYNTAX_BOOLEAN, (truth & 0xff) ? 1 : 0);
}
int CC_AVCreateCardinal(StatusList status, AttrValue** value, long number) {
  // Zero is allowed here, unlike in CC_AVCreatePositiveInteger.
  if (number < 0) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateCardinal", "a cardinal cannot be negative");
  return makeNumber(status, "CC_AVCreateCardinal", value, SYNTAX_CARDINAL, number);
}
int CC_AVCreateInteger(StatusList status, AttrValue** value, long number) {
  return makeNumber(status, "CC_AVCreateInteger", value, SYNTAX_INTEGER, number);
}
int CC_AVCreateMaximumInteger(StatusList status, AttrValue** value, long number) {
  return makeNumber(status, "CC_AVCreateMaximumInteger", value, SYNTAX_MAXIMUM_INTEGER, number);
}
int CC_AVCreatePositiveInteger(StatusList status, AttrValue** value, long number) {
  if (number <= 0) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreatePositiveInteger", "the number must be above 0");
  return makeNumber(status, "CC_AVCreatePositiveInteger", value, SYNTAX_POSITIVE_INTEGER, number);
}
int CC_AVCreateDeltaTime(StatusList status, AttrValue** value, long seconds) {
  if (seconds < 0) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateDeltaTime", "a time span cannot be negative");
  return makeNumber(status, "CC_AVCreateDeltaTime", value, SYNTAX_DELTA_TIME, seconds);
}
int CC_AVCreateSides(StatusList status, AttrValue** value, short sides) {
  // The argument is the count of printed sides itself, not a flag, so 0 is refused.
  if (sides != 1 && sides != 2) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateSides", "sides must be 1 or 2");
  return makeNumber(status, "CC_AVCreateSides", value, SYNTAX_SIDES, sides);
}
int CC_AVCreatePriority(StatusList status, AttrValue** value, short priority) {
  // No range is enforced: any short is stored.
  return makeNumber(status, "CC_AVCreatePriority", value, SYNTAX_PRIORITY, priority);
}
int CC_AVCreateRealization(StatusList status, AttrValue** value, int physical) {
  // Every bit counts here, so 256 gives 1, while CC_AVCreateBoolean turns it into 0.
  return makeNumber(status, "CC_AVCreateRealization", value, SYNTAX_REALIZATION, physical ? 1 : 0);
}
int CC_AVCreateIdentifier(StatusList status, AttrValue** value, AttributeIdentifier identifier) {
  return makeNumber(status, "CC_AVCreateIdentifier", value, SYNTAX_IDENTIFIER, identifier);
}
int CC_AVCreateAttributeReference(StatusList status, AttrValue** value, AttributeIdentifier attribute) {
  return makeNumber(status, "CC_AVCreateAttributeReference", value, SYNTAX_ATTRIBUTE_REFERENCE, attribute);
}

int CC_AVCreateReal(StatusList status, AttrValue** value, double number) {
  if (!value) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateReal", "no place for the value");
  // NaN is the only double that differs from itself. Infinities pass.
  if (number != number) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateReal", "not a number");
  ValuePtr made = valueMake(SYNTAX_REAL);
  if (made) made->real = number;
  return handOut(status, "CC_AVCreateReal", value, std::move(made));
}

int CC_AVCreateCardinalRange(StatusList status, AttrValue** value, long low, long high) {
  const char* call = "CC_AVCreateCardinalRange";
  if (!value) return failMake(status, PS_BAD_ARGUMENT, call, "no place for the value");
  // A range of one number, such as 4 to 4, is allowed. Since low is at least 0 and high is not
  // below it, high needs no sign check of its own.
  if (low < 0 || high < low) return failMake(status, PS_BAD_ARGUMENT, call, "a range needs 0 <= low <= high");
  ValuePtr made = valueMake(SYNTAX_CARDINAL_RANGE);
  if (made) {
    made->number = low;
    made->high = high;
    // Marks the upper bound as present, as `high` alone cannot show whether it was set.
    made->hasHigh = true;
  }
  return handOut(status, call, value, std::move(made));
}

int CC_AVCreateRealRange(StatusList status, AttrValue** value, double low, double high) {
  const char* call = "CC_AVCreateRealRange";
  if (!value) return failMake(status, PS_BAD_ARGUMENT, call, "no place for the value");
  // Written as a negation so that NaN is refused too: every comparison with NaN is false, whereas
  // "high < low" would let it through. The bounds go to the two real fields, not to `number` and
  // `high`.
  if (!(low <= high)) return failMake(status, PS_BAD_ARGUMENT, call, "a range needs low <= high");
  ValuePtr made = valueMake(SYNTAX_REAL_RANGE);
  if (made) {
    made->real = low;
    made->realHigh = high;
  }
  return handOut(status, call, value, std::move(made));
}

int CC_AVCreateText(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint32_t length) {
  return makeText(status, "CC_AVCreateText", value, SYNTAX_TEXT, codeSet, bytes, length);
}
int CC_AVCreateDescriptor(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint32_t length) {
  return makeText(status, "CC_AVCreateDescriptor", value, SYNTAX_DESCRIPTOR, codeSet, bytes, length);
}
int CC_AVCreateMessage(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint32_t length) {
  return makeText(status, "CC_AVCreateMessage", value, SYNTAX_MESSAGE, codeSet, bytes, length);
}
// The 16-bit length limits a simple name to 65535 bytes, while the other counted texts take a
// 32-bit length.
int CC_AVCreateSimpleName(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint16_t length) {
  return makeText(status, "CC_AVCreateSimpleName", value, SYNTAX_SIMPLE_NAME, codeSet, bytes, length);
}
int CC_AVCreateJobIdentifier(StatusList status, AttrValue** value, const char* text) {
  // The identifier must be a terminated, non-empty text, but it need not consist of digits.
  if (!text || !*text) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateJobIdentifier", "no job identifier");
  return makeText(status, "CC_AVCreateJobIdentifier", value, SYNTAX_JOB_IDENTIFIER, CODE_SET_DEFAULT, text,
                  std::char_traits<char>::length(text));
}

int CC_AVCreateDistNameString(StatusList status, AttrValue** value, const AttrValue* first, const AttrValue* second) {
  const char* call = "CC_AVCreateDistNameString";
  // Both parts are checked before anything is allocated, so a wrong one leaves *value untouched.
  for (const AttrValue* part : {first, second})
    if (part && !syntaxIn(part, {SYNTAX_TEXT, SYNTAX_SIMPLE_NAME})) return wrongInner(status, call, "a Text or a SimpleName");
  if (!first && second) return failMake(status, PS_BAD_ARGUMENT, call, "a second part needs a first part");
  // Starts with no parts, and stays so if both arguments are NULL. A filter reads such an empty
  // name as the current user.
  const int result = makeWrapper(status, call, value, SYNTAX_DIST_NAME_STRING, {});
  if (result != PS_OK) return result;
  // The parts are held as Texts, whatever they were made as.
  for (const AttrValue* part : {first, second}) {
    if (!part) continue;
    ValuePtr text = valueClone(part);
    if (!text) {
      // The value was already handed out, so it is taken back into a temporary pointer that frees
      // it at once. The output is then cleared, or the caller would be left with a dangling
      // pointer.
      valueAdopt(*value);
      *value = nullptr;
      return failMake(status, PS_NO_MEMORY, call, "out of memory");
    }
    // Changes the clone only; the caller's SimpleName keeps its syntax.
    text->syntax = SYNTAX_TEXT;
    (*value)->parts.push_back(std::move(text));
  }
  return PS_OK;
}

int CC_AVCreateDistNameStringText(StatusList status, AttrValue** value, const char* text) {
  // NULL gives a name without parts, whereas "" gives one part with an empty text, which is not
  // read as the current user.
  if (!text) return CC_AVCreateDistNameString(status, value, nullptr, nullptr);
  // A local value is enough, because the call below clones it before this function returns.
  AttrValue part;
  part.syntax = SYNTAX_TEXT;
  part.text = text;
  return CC_AVCreateDistNameString(status, value, &part, nullptr);
}

int CC_AVCreateDistNameStringSeq(StatusList status, AttrValue** value, const AttrValue* distName) {
  if (!syntaxIn(distName, {SYNTAX_DIST_NAME_STRING})) return wrongInner(status, "CC_AVCreateDistNameStringSeq", "a DistNameString");
  // The sequence is made with exactly one element.
  return makeWrapper(status, "CC_AVCreateDistNameStringSeq", value, SYNTAX_DIST_NAME_STRING_SEQ, {distName});
}

int CC_AVCreateNameOrOID(StatusList status, AttrValue** value, const AttrValue* inner) {
  // The name or identifier is wrapped one level deep. Makers that expect a NameOrOID refuse a bare
  // SimpleName, so it has to pass through here first.
  if (!syntaxIn(inner, {SYNTAX_SIMPLE_NAME, SYNTAX_IDENTIFIER}))
    return wrongInner(status, "CC_AVCreateNameOrOID", "a SimpleName or an Identifier");
  return makeWrapper(status, "CC_AVCreateNameOrOID", value, SYNTAX_NAME_OR_OID, {inner});
}
int CC_AVCreateNameOrOIDSeq(StatusList status, AttrValue** value, const AttrValue* nameOrOid) {
  if (!syntaxIn(nameOrOid, {SYNTAX_NAME_OR_OID})) return wrongInner(status, "CC_AVCreateNameOrOIDSeq", "a NameOrOID");
  // Like the name sequence, this one starts with a single element, held as parts[0].
  return makeWrapper(status, "CC_AVCreateNameOrOIDSeq", value, SYNTAX_NAME_OR_OID_SEQ, {nameOrOid});
}
int CC_AVCreateCardinalOrNameOrOID(StatusList status, AttrValue** value, const AttrValue* inner) {
  // A name must already be wrapped as a NameOrOID. For the cardinal form, numberOf later looks
  // through this wrapper to compare by number.
  if (!syntaxIn(inner, {SYNTAX_CARDINAL, SYNTAX_NAME_OR_OID}))
    return wrongInner(status, "CC_AVCreateCardinalOrNameOrOID", "a Cardinal or a NameOrOID");
  return makeWrapper(status, "CC_AVCreateCardinalOrNameOrOID", value, SYNTAX_CARDINAL_OR_NAME_OR_OID, {inner});
}
int CC_AVCreateNumbersUpSupported(StatusList status, AttrValue** value, const AttrValue* inner) {
  // The one wrapper here that also takes a range, so both "2" and "1 to 4" can be expressed.
  if (!syntaxIn(inner, {SYNTAX_CARDINAL_RANGE, SYNTAX_CARDINAL, SYNTAX_NAME_OR_OID}))
    return wrongInner(status, "CC_AVCreateNumbersUpSupported", "a CardinalRange, a Cardinal or a NameOrOID");
  return makeWrapper(status, "CC_AVCreateNumbersUpSupported", value, SYNTAX_NUMBERS_UP_SUPPORTED, {inner});
}
int CC_AVCreateObjIdentification(StatusList status, AttrValue** value, const AttrValue* inner) {
  // A distinguished name may be used directly, without a SimpleName around it. The inner value
  // sits in parts[0], where CC_GetObjectInstance looks when a caller names an object by its inner
  // value.
  if (!syntaxIn(inner, {SYNTAX_SIMPLE_NAME, SYNTAX_JOB_IDENTIFIER, SYNTAX_DOCUMENT_ID, SYNTAX_DIST_NAME_STRING}))
    return wrongInner(status, "CC_AVCreateObjIdentification",
                      "a SimpleName, a JobIdentifier, a DocumentId or a DistNameString");
  return makeWrapper(status, "CC_AVCreateObjIdentification", value, SYNTAX_OBJ_IDENTIFICATION, {inner});
}

int CC_AVCreateDocumentId(StatusList status, AttrValue** value, const AttrValue* jobIdentifier, int documentNumber) {
  const char* call = "CC_AVCreateDocumentId";
  if (!syntaxIn(jobIdentifier, {SYNTAX_JOB_IDENTIFIER})) return wrongInner(status, call, "a JobIdentifier");
  // Zero passes, although requestOpenDocument numbers documents from 1.
  if (documentNumber < 0) return failMake(status, PS_BAD_ARGUMENT, call, "a document number cannot be negative");
  const int result = makeWrapper(status, call, value, SYNTAX_DOCUMENT_ID, {jobIdentifier});
  // The job identifier is in parts[0] and the document number in the wrapper's own `number`.
  if (result == PS_OK) (*value)->number = documentNumber;
  return result;
}

int CC_AVCreateDocFormat(StatusList status, AttrValue** value, AttributeIdentifier format, const AttrValue* second,
                         const AttrValue* third) {
  // Both inner values are optional and may have any syntax. They keep their slots, so a third
  // without a second is still found at parts[1].
  const int result = makeWrapper(status, "CC_AVCreateDocFormat", value, SYNTAX_DOC_FORMAT, {second, third});
  if (result == PS_OK) (*value)->number = format;
  return result;
}

int CC_AVCreateFinishing(StatusList status, AttrValue** value, int first, const AttrValue* nameOrOid) {
  if (!syntaxIn(nameOrOid, {SYNTAX_NAME_OR_OID})) return wrongInner(status, "CC_AVCreateFinishing", "a NameOrOID");
  const int result = makeWrapper(status, "CC_AVCreateFinishing", value, SYNTAX_FINISHING, {nameOrOid});
  // The plain number is stored unchecked beside the required name in parts[0].
  if (result == PS_OK) (*value)->number = first;
  return result;
}

int CC_AVCreateMediaSelect(StatusList status, AttrValue** value, const AttrValue* medium, int second) {
  if (!syntaxIn(medium, {SYNTAX_NAME_OR_OID})) return wrongInner(status, "CC_AVCreateMediaSelect", "a NameOrOID");
  const int result = makeWrapper(status, "CC_AVCreateMediaSelect", value, SYNTAX_MEDIA_SELECT, {medium});
  // Uses the same layout as a finishing: the name in parts[0], the number in `number`.
  if (result == PS_OK) (*value)->number = second;
  return result;
}

int CC_AVCreateInputTrayMedium(StatusList status, AttrValue** value, const AttrValue* tray, const AttrValue* medium) {
  // Neither may be NULL, but their syntaxes are not checked. The order is fixed, with the tray at
  // parts[0] and the medium at parts[1].
  if (!tray || !medium) return failMake(status, PS_BAD_ARGUMENT, "CC_AVCreateInputTrayMedium", "a tray and a medium are needed");
  return makeWrapper(status, "CC_AVCreateInputTrayMedium", value, SYNTAX_INPUT_TRAY_MEDIUM, {tray, medium});
}

int CC_AVCreateGeneralizedTime(StatusList status, AttrValue** value, short day, short month, short year, short hour,
                               short minute, short second) {
  const char* call = "CC_AVCreateGeneralizedTime";
  if (!value) return failMake(status, PS_BAD_ARGUMENT, call, "no place for the value");
  // Each field is tested by itself. Second 60 is allowed because a leap second is written that
  // way.
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 60)
    return failMake(status, PS_BAD_ARGUMENT, call, "a field of the time is out of range");
  ValuePtr made = valueMake(SYNTAX_GENERALIZED_TIME);
  if (made) {
    // This order is the layout of `time`: day at index 0, month at 1, year at 2, then hour, minute
    // and second.
    const short fields[6] = {day, month, year, hour, minute, second};
    for (int i = 0; i < 6; ++i) made->time[i] = fields[i];
  }
  return handOut(status, call, value, std::move(made));
}

int CC_AVCreateResultsProfile(StatusList status, AttrValue** value, const AttrValue* first, const AttrValue* second,
                              const AttrValue* third, const long* copies, const AttrValue* outputBin) {
  const char* call = "CC_AVCreateResultsProfile";
  // Of the four inner values only the output bin has its syntax checked; it ends up at parts[3],
  // even if the three before it are NULL.
  if (outputBin && !syntaxIn(outputBin, {SYNTAX_NAME_OR_OID})) return wrongInner(status, call, "a NameOrOID output bin");
  if (copies && *copies < 0) return failMake(status, PS_BAD_ARGUMENT, call, "a copy count cannot be negative");
  const int result = makeWrapper(status, call, value, SYNTAX_RESULTS_PROFILE, {first, second, third, outputBin});
  // The count comes as a pointer so that "not given" differs from 0: NULL leaves `hasHigh` alone,
  // while a given 0 sets it.
  if (result == PS_OK && copies) {
    (*value)->high = *copies;
    (*value)->hasHigh = true;
  }
  return result;
}

int CC_AVCreateDeliveryAddress(StatusList status, AttrValue** value, int adding, int kind, const char* text) {
  const char* call = "CC_AVCreateDeliveryAddress";
  if (!text || !*text) return failMake(status, PS_BAD_ARGUMENT, call, "no address text");
  const int result = makeText(status, call, value, SYNTAX_DELIVERY_ADDRESS, CODE_SET_DEFAULT, text,
                              std::char_traits<char>::length(text));
  // The address text, its kind and the adding flag share one value: `text`, `number` and `high`,
  // the flag reduced to 0 or 1.
  if (result == PS_OK) {
    (*value)->number = kind;
    (*value)->high = adding ? 1 : 0;
  }
  return result;
}

int CC_AVCreateEventHandlingProfile(StatusList status, AttrValue** value, const AttributeIdentifier* const* events,
                                    const int* method, const AttrValue* comment, const AttrValue* address,
                                    const AttrValue* fifth) {
  const char* call = "CC_AVCreateEventHandlingProfile";
  if (comment && !syntaxIn(comment, {SYNTAX_MESSAGE, SYNTAX_TEXT})) return wrongInner(status, call, "a Message comment");
  if (address && !syntaxIn(address, {SYNTAX_DELIVERY_ADDRESS})) return wrongInner(status, call, "a DeliveryAddress");
  // All three may be NULL, and the slots stay fixed: comment at 0, address at 1, the last one at
  // 2.
  const int result = makeWrapper(status, call, value, SYNTAX_EVENT_HANDLING_PROFILE, {comment, address, fifth});
  if (result != PS_OK) return result;
  // The list is an array of pointers that ends with NULL, so {&a, &b, NULL} stores two events in
  // that order. A NULL list stores none. The identifiers are copied, so the array may go away
  // after the call.
  for (const AttributeIdentifier* const* event = events; event && *event; ++event) (*value)->events.push_back(**event);
  (*value)->method = method ? *method : 0;
  return PS_OK;
}
