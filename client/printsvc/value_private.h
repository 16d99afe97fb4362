// What a value of the print service is inside the library: one record for
// every syntax, with the fields that syntax uses, and deep copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printvalue.h"

struct AttrValue;
struct AttrValueDeleter {
  void operator()(AttrValue* value) const;
};
// The library holds values only through this owner.
using ValuePtr = std::unique_ptr<AttrValue, AttrValueDeleter>;

// Field use by syntax:
// - number: Boolean (0/1), Cardinal, Integer, MaximumInteger, PositiveInteger,
//   DeltaTime (seconds), Sides, Priority, Realization (0/1), Identifier and
//   attribute reference (the identifier), DocFormat (format identifier),
//   Finishing and MediaSelect (the numeric field), DocumentId (document
//   number, 0 absent), DeliveryAddress (kind), CardinalRange (low);
// - high: CardinalRange (high), DeliveryAddress (the adding flag);
// - real, realHigh: Real, real range;
// - codeSet, text: SimpleName, Text, Message, Descriptor, JobIdentifier,
//   DeliveryAddress;
// - time: GeneralizedTime (day, month, year, hour, minute, second);
// - parts: the inner values, in the order of the maker's arguments (NULL for
//   an absent part): NameOrOID, NameOrOIDSeq, CardinalOrNameOrOID,
//   NumbersUpSupported, ObjIdentification, DistNameStringSeq (1); DistName
//   (first, second); DocumentId (job identifier); DocFormat (second, third);
//   Finishing and MediaSelect (inner); InputTrayMedium (tray, medium);
//   ResultsProfile (first, second, third, output bin); EventHandlingProfile
//   (comment, address, fifth);
// - hasCopies/number for ResultsProfile's copy count is kept in `high`
//   (hasHigh tells whether present); events and method: EventHandlingProfile.
struct AttrValue {
  ValueSyntax syntax = SYNTAX_NONE;
  long number = 0;
  long high = 0;
  bool hasHigh = false;
  double real = 0;
  double realHigh = 0;
  int codeSet = CODE_SET_DEFAULT;
  std::string text;
  short time[6] = {0, 0, 0, 0, 0, 0};
  std::vector<ValuePtr> parts;
  std::vector<AttributeIdentifier> events;
  int method = 0;
};

// A new empty value of `syntax`.
ValuePtr valueMake(ValueSyntax syntax);
// A deep copy; NULL for NULL.
ValuePtr valueClone(const AttrValue* value);
// Total order of CC_AVCompare: <0, 0, >0.
int valueCompare(const AttrValue& a, const AttrValue& b);
// Makes an owner of a value handed to the library (adopted).
inline ValuePtr valueAdopt(AttrValue* value) { return ValuePtr(value); }
// Hands a value out to a caller (released from its owner).
inline AttrValue* valueRelease(ValuePtr value) { return value.release(); }

// A new malloc'd copy of `length` bytes plus a terminator (caller frees);
// NULL when memory runs out.
char* blockCopy(const char* bytes, size_t length);
inline char* blockCopy(const std::string& text) { return blockCopy(text.data(), text.size()); }
