// The readers of values (CC_AVGet*): each checks the value's syntax and hands
// out copies of its parts (new values, and malloc blocks for texts).
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "status_list_private.h"
#include "value_private.h"

namespace {

// Checks that the value is there and has one of the syntaxes the reader reads.
int checkRead(StatusList status, const char* call, const AttrValue* value, std::initializer_list<ValueSyntax> allowed) {
  // Callers test the result with a plain "if", so PS_OK has to be zero. A missing value is refused
  // here, before anything reads its fields; after PS_OK the readers may dereference value freely.
  if (!value) return statusFail(status, PS_BAD_ARGUMENT, std::string(call) + ": no value");
  for (ValueSyntax syntax : allowed)
    if (value->syntax == syntax) return PS_OK;
  // The message carries the syntax that was found as a bare number, not the ones that were
  // allowed.
  return statusFail(status, PS_WRONG_SYNTAX,
                    std::string(call) + ": the value has syntax " + std::to_string(value->syntax));
}

// Every output of the scalar readers is optional: a null pointer means the caller doesn't want
// that item, and the rest is still delivered.
template <typename T>
void put(T* out, T value) {
  if (out) *out = value;
}

// Hands out a copy of part `index` (NULL when absent); false when memory ran out.
bool handPart(const AttrValue* value, size_t index, AttrValue** out) {
  // An output nobody asked for counts as success, so no copy is made that would then have to be
  // deleted.
  if (!out) return true;
  // An index past the end and an empty slot are treated alike: both mean the part is absent.
  // Values may therefore carry fewer parts than their reader has outputs.
  const AttrValue* part = index < value->parts.size() ? value->parts[index].get() : nullptr;
  ValuePtr copy = valueClone(part);
  // An empty copy has two meanings, and only the source tells them apart: no part gives a NULL
  // output with success, while a part without a copy means memory ran out. In the second case *out
  // keeps its old content.
  if (part && !copy) return false;
  *out = valueRelease(std::move(copy));
  // From here the caller owns the copy; the value keeps its own part, so the two can be deleted in
  // either order.
  return true;
}

// The number is handed out as stored, with no range test of its own. The output is written only
// once the syntax has matched.
int readNumber(StatusList status, const char* call, const AttrValue* value, ValueSyntax syntax, long* number) {
  if (int result = checkRead(status, call, value, {syntax})) return result;
  put(number, value->number);
  return PS_OK;
}

// readNumber for the readers whose output is narrower than long.
template <typename Narrow>
int readNarrow(StatusList status, const char* call, const AttrValue* value, ValueSyntax syntax, Narrow* out) {
  // The number lands in a local first, because readNumber writes a long and the caller's variable
  // may be smaller. The caller's variable is touched only on PS_OK.
  long number = 0;
  const int result = readNumber(status, call, value, syntax, &number);
  if (result == PS_OK) put(out, static_cast<Narrow>(number));
  return result;
}

// Length is a template parameter because the readers offer lengths of different widths. A caller
// that passes nullptr for the length must name the type itself, since it can't be deduced from
// nullptr.
template <typename Length>
int readText(StatusList status, const char* call, const AttrValue* value, std::initializer_list<ValueSyntax> syntaxes,
             int* codeSet, char** bytes, Length* length) {
  if (int result = checkRead(status, call, value, syntaxes)) return result;
  // The copy is the only step here that can fail, so it comes before the code set and length are
  // written. On failure *bytes is NULL and the other two are unchanged. A caller that passes no
  // bytes can still ask for the code set and length alone.
  if (bytes) {
    *bytes = blockCopy(value->text);
    if (!*bytes) return statusFail(status, PS_NO_MEMORY, std::string(call) + ": out of memory");
  }
  put(codeSet, value->codeSet);
  // This is the size of the stored text in bytes, not a count of characters.
  put(length, static_cast<Length>(value->text.size()));
  return PS_OK;
}

// Reads the syntaxes that keep one inner value as part 0. An absent part still gives PS_OK with
// *inner set to NULL, so callers must test the pointer as well as the result.
int readWrapper(StatusList status, const char* call, const AttrValue* value, ValueSyntax syntax, AttrValue** inner) {
  if (int result = checkRead(status, call, value, {syntax})) return result;
  if (!handPart(value, 0, inner)) return statusFail(status, PS_NO_MEMORY, std::string(call) + ": out of memory");
  return PS_OK;
}

// Hands out several parts; on running out of memory deletes those handed out.
int readParts(StatusList status, const char* call, const AttrValue* value, std::initializer_list<AttrValue**> outs) {
  // The position in the list decides which part an output gets, so the order of outs must match
  // the order of the stored parts. The index also advances past a null output: {null, b} fills b
  // from part 1, not from part 0.
  size_t index = 0;
  for (AttrValue** out : outs) {
    if (!handPart(value, index++, out)) {
      // Undoes the outputs before the failing one and stops there, as that one and those after it
      // were never written and may hold garbage. If the third of three copies fails, the first two
      // are deleted and set to NULL. The failing output can't be null, because handPart succeeds
      // on null.
      for (AttrValue** done : outs) {
        if (done == out) break;
        if (done) {
          // Taking the raw pointer back into an owner that is dropped at once deletes the copy.
          valueAdopt(*done);
          *done = nullptr;
        }
      }
      return statusFail(status, PS_NO_MEMORY, std::string(call) + ": out of memory");
    }
  }
  return PS_OK;
}

}  // namespace

// Any nonzero stored number is handed out as exactly 1, so callers may compare with 1.
int CC_AVGetBoolean(StatusList status, const AttrValue* value, int* truth) {
  long number = 0;
  const int result = readNumber(status, "CC_AVGetBoolean", value, SYNTAX_BOOLEAN, &number);
  if (result == PS_OK) put(truth, number ? 1 : 0);
  return result;
}
// This reader and the four after it differ only in the one syntax they accept. The match is exact:
// a cardinal passed to CC_AVGetInteger gives PS_WRONG_SYNTAX, although both are kept in the same
// field.
int CC_AVGetCardinal(StatusList status, const AttrValue* value, long* number) {
  return readNumber(status, "CC_AVGetCardinal", value, SYNTAX_CARDINAL, number);
}
int CC_AVGetInteger(StatusList status, const AttrValue* value, long* number) {
  return readNumber(status, "CC_AVGetInteger", value, SYNTAX_INTEGER, number);
}
int CC_AVGetMaximumInteger(StatusList status, const AttrValue* value, long* number) {
  return readNumber(status, "CC_AVGetMaximumInteger", value, SYNTAX_MAXIMUM_INTEGER, number);
}
int CC_AVGetPositiveInteger(StatusList status, const AttrValue* value, long* number) {
  return readNumber(status, "CC_AVGetPositiveInteger", value, SYNTAX_POSITIVE_INTEGER, number);
}
int CC_AVGetDeltaTime(StatusList status, const AttrValue* value, long* seconds) {
  return readNumber(status, "CC_AVGetDeltaTime", value, SYNTAX_DELTA_TIME, seconds);
}
// The output type picks the width in readNarrow: short for this reader and the next, int or
// AttributeIdentifier for the three that follow.
int CC_AVGetSides(StatusList status, const AttrValue* value, short* sides) {
  return readNarrow(status, "CC_AVGetSides", value, SYNTAX_SIDES, sides);
}
int CC_AVGetPriority(StatusList status, const AttrValue* value, short* priority) {
  return readNarrow(status, "CC_AVGetPriority", value, SYNTAX_PRIORITY, priority);
}
// Unlike CC_AVGetBoolean, this passes the stored number on without reducing it to 0 or 1.
int CC_AVGetRealization(StatusList status, const AttrValue* value, int* physical) {
  return readNarrow(status, "CC_AVGetRealization", value, SYNTAX_REALIZATION, physical);
}
int CC_AVGetIdentifier(StatusList status, const AttrValue* value, AttributeIdentifier* identifier) {
  return readNarrow(status, "CC_AVGetIdentifier", value, SYNTAX_IDENTIFIER, identifier);
}
int CC_AVGetAttributeReference(StatusList status, const AttrValue* value, AttributeIdentifier* attribute) {
  return readNarrow(status, "CC_AVGetAttributeReference", value, SYNTAX_ATTRIBUTE_REFERENCE, attribute);
}

// Reals live in a field of their own, so readNumber can't serve here.
int CC_AVGetReal(StatusList status, const AttrValue* value, double* number) {
  if (int result = checkRead(status, "CC_AVGetReal", value, {SYNTAX_REAL})) return result;
  put(number, value->real);
  return PS_OK;
}
// The lower bound shares the field of the plain numbers, and only the upper one has its own. The
// bounds are not compared or swapped.
int CC_AVGetCardinalRange(StatusList status, const AttrValue* value, long* low, long* high) {
  if (int result = checkRead(status, "CC_AVGetCardinalRange", value, {SYNTAX_CARDINAL_RANGE})) return result;
  put(low, value->number);
  put(high, value->high);
  return PS_OK;
}
int CC_AVGetRealRange(StatusList status, const AttrValue* value, double* low, double* high) {
  if (int result = checkRead(status, "CC_AVGetRealRange", value, {SYNTAX_REAL_RANGE})) return result;
  put(low, value->real);
  put(high, value->realHigh);
  return PS_OK;
}

// Accepts a descriptor as well as a text. The reverse doesn't hold: CC_AVGetDescriptor refuses a
// plain text.
int CC_AVGetText(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint32_t* length) {
  return readText(status, "CC_AVGetText", value, {SYNTAX_TEXT, SYNTAX_DESCRIPTOR}, codeSet, bytes, length);
}
int CC_AVGetDescriptor(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint32_t* length) {
  return readText(status, "CC_AVGetDescriptor", value, {SYNTAX_DESCRIPTOR}, codeSet, bytes, length);
}
int CC_AVGetMessage(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint32_t* length) {
  return readText(status, "CC_AVGetMessage", value, {SYNTAX_MESSAGE}, codeSet, bytes, length);
}
int CC_AVGetSimpleName(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint16_t* length) {
  return readText(status, "CC_AVGetSimpleName", value, {SYNTAX_SIMPLE_NAME}, codeSet, bytes, length);
}
// Only the text is handed out. The two nullptrs drop the code set and the length, and the second
// one is why uint32_t is spelled out.
int CC_AVGetJobIdentifier(StatusList status, const AttrValue* value, char** text) {
  return readText<uint32_t>(status, "CC_AVGetJobIdentifier", value, {SYNTAX_JOB_IDENTIFIER}, nullptr, text, nullptr);
}

// Either output may come back NULL with PS_OK. A value without parts gives NULL for both, which
// valueAppendText writes as a lone colon.
int CC_AVGetDistNameString(StatusList status, const AttrValue* value, AttrValue** first, AttrValue** second) {
  if (int result = checkRead(status, "CC_AVGetDistNameString", value, {SYNTAX_DIST_NAME_STRING})) return result;
  return readParts(status, "CC_AVGetDistNameString", value, {first, second});
}
int CC_AVGetDistNameStringSeq(StatusList status, const AttrValue* value, AttrValue** distName) {
  return readWrapper(status, "CC_AVGetDistNameStringSeq", value, SYNTAX_DIST_NAME_STRING_SEQ, distName);
}
int CC_AVGetNameOrOID(StatusList status, const AttrValue* value, AttrValue** inner) {
  return readWrapper(status, "CC_AVGetNameOrOID", value, SYNTAX_NAME_OR_OID, inner);
}
int CC_AVGetNameOrOIDSeq(StatusList status, const AttrValue* value, AttrValue** nameOrOid) {
  return readWrapper(status, "CC_AVGetNameOrOIDSeq", value, SYNTAX_NAME_OR_OID_SEQ, nameOrOid);
}
int CC_AVGetCardinalOrNameOrOID(StatusList status, const AttrValue* value, AttrValue** inner) {
  return readWrapper(status, "CC_AVGetCardinalOrNameOrOID", value, SYNTAX_CARDINAL_OR_NAME_OR_OID, inner);
}
int CC_AVGetNumbersUpSupported(StatusList status, const AttrValue* value, AttrValue** inner) {
  return readWrapper(status, "CC_AVGetNumbersUpSupported", value, SYNTAX_NUMBERS_UP_SUPPORTED, inner);
}
int CC_AVGetObjIdentification(StatusList status, const AttrValue* value, AttrValue** inner) {
  return readWrapper(status, "CC_AVGetObjIdentification", value, SYNTAX_OBJ_IDENTIFICATION, inner);
}

// The job identifier is part 0 and the document number sits in the value itself. The number is
// written after the copy has succeeded, so a failed call leaves it alone.
int CC_AVGetDocumentId(StatusList status, const AttrValue* value, AttrValue** jobIdentifier, int* documentNumber) {
  if (int result = readWrapper(status, "CC_AVGetDocumentId", value, SYNTAX_DOCUMENT_ID, jobIdentifier)) return result;
  put(documentNumber, static_cast<int>(value->number));
  return PS_OK;
}

// The format is the value's own number, so second and third are parts 0 and 1 despite their names.
int CC_AVGetDocFormat(StatusList status, const AttrValue* value, AttributeIdentifier* format, AttrValue** second,
                      AttrValue** third) {
  if (int result = checkRead(status, "CC_AVGetDocFormat", value, {SYNTAX_DOC_FORMAT})) return result;
  if (int result = readParts(status, "CC_AVGetDocFormat", value, {second, third})) return result;
  put(format, static_cast<AttributeIdentifier>(value->number));
  return PS_OK;
}

// Same layout as a document id: part 0 plus a number in the value. readWrapper has already refused
// a null value, so reading value->number afterwards can't fault.
int CC_AVGetFinishing(StatusList status, const AttrValue* value, AttrValue** nameOrOid, int* first) {
  if (int result = readWrapper(status, "CC_AVGetFinishing", value, SYNTAX_FINISHING, nameOrOid)) return result;
  put(first, static_cast<int>(value->number));
  return PS_OK;
}

int CC_AVGetMediaSelect(StatusList status, const AttrValue* value, AttrValue** medium, int* second) {
  if (int result = readWrapper(status, "CC_AVGetMediaSelect", value, SYNTAX_MEDIA_SELECT, medium)) return result;
  put(second, static_cast<int>(value->number));
  return PS_OK;
}

// Part 0 is the tray and part 1 the medium, the order in which valueAppendText writes them around
// the arrow.
int CC_AVGetInputTrayMedium(StatusList status, const AttrValue* value, AttrValue** tray, AttrValue** medium) {
  if (int result = checkRead(status, "CC_AVGetInputTrayMedium", value, {SYNTAX_INPUT_TRAY_MEDIUM})) return result;
  return readParts(status, "CC_AVGetInputTrayMedium", value, {tray, medium});
}

// The fields are passed on as stored, including a short year: 99 is handed out as 99, though
// appendTime prints it as 1999.
int CC_AVGetGeneralizedTime(StatusList status, const AttrValue* value, short* day, short* month, short* year,
                            short* hour, short* minute, short* second) {
  if (int result = checkRead(status, "CC_AVGetGeneralizedTime", value, {SYNTAX_GENERALIZED_TIME})) return result;
  // The array follows the order of value->time, day first, so index 2 is the year. appendTime
  // relies on the same order.
  short* outs[6] = {day, month, year, hour, minute, second};
  for (int i = 0; i < 6; ++i) put(outs[i], value->time[i]);
  return PS_OK;
}

// The copies come as a block holding one long, not as a plain number, so that NULL can say that
// the value gives no count. The caller owns that block and each part handed out.
int CC_AVGetResultsProfile(StatusList status, const AttrValue* value, AttrValue** first, AttrValue** second,
                           AttrValue** third, long** copies, AttrValue** outputBin) {
  const char* call = "CC_AVGetResultsProfile";
  if (int result = checkRead(status, call, value, {SYNTAX_RESULTS_PROFILE})) return result;
  // Allocated before the parts are copied: undoing it takes one free, whereas parts already handed
  // out would each have to be deleted.
  long* copyBlock = nullptr;
  if (copies && value->hasHigh) {
    copyBlock = static_cast<long*>(std::malloc(sizeof(long)));
    if (!copyBlock) return statusFail(status, PS_NO_MEMORY, std::string(call) + ": out of memory");
    *copyBlock = value->high;
  }
  AttrValue* ignored = nullptr;  // the bin is the fourth part; the outputs skip none
  if (int result = readParts(status, call, value, {first, second, third, outputBin ? outputBin : &ignored})) {
    // readParts has cleaned up its own outputs, so only this block is left. It may be NULL, which
    // free accepts.
    std::free(copyBlock);
    return result;
  }
  // Deletes the copy of the bin made when the caller passed no outputBin; otherwise ignored is
  // still NULL.
  valueAdopt(ignored);
  put(copies, copyBlock);
  return PS_OK;
}

// The kind is the value's number and is written last, so it stays untouched when the syntax is
// wrong or the text can't be copied.
int CC_AVGetDeliveryAddress(StatusList status, const AttrValue* value, int* kind, char** text) {
  if (int result = readText<uint32_t>(status, "CC_AVGetDeliveryAddress", value, {SYNTAX_DELIVERY_ADDRESS}, nullptr,
                                      text, nullptr))
    return result;
  put(kind, static_cast<int>(value->number));
  return PS_OK;
}

// Builds both blocks in locals, then copies the parts, then publishes the blocks. A failure at any
// step frees what came before it, and *events and *method keep their old content. On success the
// caller owns two blocks and up to three values.
int CC_AVGetEventHandlingProfile(StatusList status, const AttrValue* value, AttributeIdentifier*** events, int** method,
                                 AttrValue** comment, AttrValue** address, AttrValue** fifth) {
  const char* call = "CC_AVGetEventHandlingProfile";
  if (int result = checkRead(status, call, value, {SYNTAX_EVENT_HANDLING_PROFILE})) return result;
  // One block: the NULL-terminated pointer array, then the cells it points at.
  AttributeIdentifier** eventBlock = nullptr;
  if (events) {
    const size_t count = value->events.size();
    // One pointer more than there are events, for the closing NULL. With two events and 8-byte
    // pointers this is 24, so the cells start at byte 24. With no events the block still holds the
    // NULL, so the caller gets an empty list and not a null one.
    const size_t pointers = (count + 1) * sizeof(AttributeIdentifier*);
    eventBlock = static_cast<AttributeIdentifier**>(std::malloc(pointers + count * sizeof(AttributeIdentifier)));
    if (!eventBlock) return statusFail(status, PS_NO_MEMORY, std::string(call) + ": out of memory");
    // The cells lie in the same block as the pointers, so the caller releases everything with one
    // free of the array and must not free single entries.
    auto* cells = reinterpret_cast<AttributeIdentifier*>(reinterpret_cast<char*>(eventBlock) + pointers);
    for (size_t i = 0; i < count; ++i) {
      cells[i] = value->events[i];
      eventBlock[i] = &cells[i];
    }
    eventBlock[count] = nullptr;
  }
  int* methodBlock = nullptr;
  // The block is made whenever it is asked for, even for a method of 0, which appendProfile leaves
  // out of the text.
  if (method) {
    methodBlock = static_cast<int*>(std::malloc(sizeof(int)));
    if (!methodBlock) {
      std::free(eventBlock);
      return statusFail(status, PS_NO_MEMORY, std::string(call) + ": out of memory");
    }
    *methodBlock = value->method;
  }
  // The parts come last because readParts undoes its own work; only the two blocks remain to be
  // freed here.
  if (int result = readParts(status, call, value, {comment, address, fifth})) {
    std::free(eventBlock);
    std::free(methodBlock);
    return result;
  }
  // Ownership passes to the caller here, past the last step that can fail.
  put(events, eventBlock);
  put(method, methodBlock);
  return PS_OK;
}
