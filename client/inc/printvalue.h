// Attribute values of the print service (the CC_AV calls of libprintreq):
// one maker and one reader per ValueSyntax, and copy, compare, type, delete.
//
// Ownership, for every call here:
// - makers (CC_AVCreate*) write a new value to *value; they copy every inner
//   value and text they are given (the caller keeps and deletes its own);
// - readers (CC_AVGet*) hand out new values (delete them with CC_AVDel) and
//   new blocks (release them with free, CC_AVFree or API__Free); texts are
//   always NUL-terminated besides their length; any output pointer may be
//   NULL when the caller does not want that part;
// - a value outlives the status list it was made under; the list only
//   records the message of a failure.
// Results: PS_OK (0), PS_BAD_ARGUMENT for a null value or output, and
// PS_WRONG_SYNTAX when a reader is handed a value of another syntax.
#pragma once

#include "printsvc_types.h"

// ---- numbers --------------------------------------------------------------
int CC_AVCreateBoolean(StatusList status, AttrValue** value, int truth);  // low byte: 0 or not
int CC_AVGetBoolean(StatusList status, const AttrValue* value, int* truth);  // 0 or 1
int CC_AVCreateCardinal(StatusList status, AttrValue** value, long number);  // number >= 0
int CC_AVGetCardinal(StatusList status, const AttrValue* value, long* number);
int CC_AVCreateInteger(StatusList status, AttrValue** value, long number);
int CC_AVGetInteger(StatusList status, const AttrValue* value, long* number);
int CC_AVCreateMaximumInteger(StatusList status, AttrValue** value, long number);
int CC_AVGetMaximumInteger(StatusList status, const AttrValue* value, long* number);
int CC_AVCreatePositiveInteger(StatusList status, AttrValue** value, long number);  // > 0
int CC_AVGetPositiveInteger(StatusList status, const AttrValue* value, long* number);
int CC_AVCreateDeltaTime(StatusList status, AttrValue** value, long seconds);
int CC_AVGetDeltaTime(StatusList status, const AttrValue* value, long* seconds);
int CC_AVCreateSides(StatusList status, AttrValue** value, short sides);  // 1 or 2
int CC_AVGetSides(StatusList status, const AttrValue* value, short* sides);
int CC_AVCreatePriority(StatusList status, AttrValue** value, short priority);
int CC_AVGetPriority(StatusList status, const AttrValue* value, short* priority);
int CC_AVCreateReal(StatusList status, AttrValue** value, double number);
int CC_AVGetReal(StatusList status, const AttrValue* value, double* number);
int CC_AVCreateCardinalRange(StatusList status, AttrValue** value, long low, long high);  // low <= high
int CC_AVGetCardinalRange(StatusList status, const AttrValue* value, long* low, long* high);
int CC_AVCreateRealRange(StatusList status, AttrValue** value, double low, double high);
int CC_AVGetRealRange(StatusList status, const AttrValue* value, double* low, double* high);
int CC_AVCreateRealization(StatusList status, AttrValue** value, int physical);  // 0 logical, else 1
int CC_AVGetRealization(StatusList status, const AttrValue* value, int* physical);
int CC_AVCreateIdentifier(StatusList status, AttrValue** value, AttributeIdentifier identifier);
int CC_AVGetIdentifier(StatusList status, const AttrValue* value, AttributeIdentifier* identifier);
// A reference to an attribute or object class (the values of the requested
// attributes and of the class to list); its text is the registry's name.
int CC_AVCreateAttributeReference(StatusList status, AttrValue** value, AttributeIdentifier attribute);
int CC_AVGetAttributeReference(StatusList status, const AttrValue* value, AttributeIdentifier* attribute);

// ---- texts: code set, bytes, length ----------------------------------------
// Makers take `length` bytes of `bytes` (which need not be terminated; NULL
// with length 0 makes an empty text).  Readers hand out a new block of
// length + 1 bytes.
int CC_AVCreateText(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint32_t length);
int CC_AVCreateDescriptor(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint32_t length);
int CC_AVCreateMessage(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint32_t length);
int CC_AVCreateSimpleName(StatusList status, AttrValue** value, int codeSet, const char* bytes, uint16_t length);
// CC_AVGetText reads a Text or a Descriptor (the GUI reads both with it).
int CC_AVGetText(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint32_t* length);
int CC_AVGetDescriptor(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint32_t* length);
int CC_AVGetMessage(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint32_t* length);
int CC_AVGetSimpleName(StatusList status, const AttrValue* value, int* codeSet, char** bytes, uint16_t* length);
// A job identifier as the library hands it out (the CUPS job id as text).
int CC_AVCreateJobIdentifier(StatusList status, AttrValue** value, const char* text);
int CC_AVGetJobIdentifier(StatusList status, const AttrValue* value, char** text);

// ---- distinguished names -----------------------------------------------------
// A DistNameString of one or two parts, each a Text or SimpleName value
// (copied; the made value holds them as Texts).  Both NULL: the current user.
// Its text is the first part, or "second:first".
int CC_AVCreateDistNameString(StatusList status, AttrValue** value, const AttrValue* first, const AttrValue* second);
// Shorthand: a one-part DistNameString of a text (code set 5); NULL text is
// the current user.
int CC_AVCreateDistNameStringText(StatusList status, AttrValue** value, const char* text);
// Hands out new Text values of the parts; *second (and *first for the
// current user) NULL when absent.
int CC_AVGetDistNameString(StatusList status, const AttrValue* value, AttrValue** first, AttrValue** second);
int CC_AVCreateDistNameStringSeq(StatusList status, AttrValue** value, const AttrValue* distName);
int CC_AVGetDistNameStringSeq(StatusList status, const AttrValue* value, AttrValue** distName);

// ---- wrappers of one inner value --------------------------------------------
// NameOrOID wraps a SimpleName or an Identifier.
int CC_AVCreateNameOrOID(StatusList status, AttrValue** value, const AttrValue* inner);
int CC_AVGetNameOrOID(StatusList status, const AttrValue* value, AttrValue** inner);
int CC_AVCreateNameOrOIDSeq(StatusList status, AttrValue** value, const AttrValue* nameOrOid);
int CC_AVGetNameOrOIDSeq(StatusList status, const AttrValue* value, AttrValue** nameOrOid);
// CardinalOrNameOrOID wraps a Cardinal or a NameOrOID.
int CC_AVCreateCardinalOrNameOrOID(StatusList status, AttrValue** value, const AttrValue* inner);
int CC_AVGetCardinalOrNameOrOID(StatusList status, const AttrValue* value, AttrValue** inner);
// NumbersUpSupported wraps a CardinalRange, a Cardinal or a NameOrOID.
int CC_AVCreateNumbersUpSupported(StatusList status, AttrValue** value, const AttrValue* inner);
int CC_AVGetNumbersUpSupported(StatusList status, const AttrValue* value, AttrValue** inner);
// ObjIdentification wraps a SimpleName (printers, servers, queues,
// supervisors), a JobIdentifier (jobs), a DocumentId (documents) or a
// DistNameString (a file).
int CC_AVCreateObjIdentification(StatusList status, AttrValue** value, const AttrValue* inner);
int CC_AVGetObjIdentification(StatusList status, const AttrValue* value, AttrValue** inner);

// ---- composite values --------------------------------------------------------
// DocumentId: a JobIdentifier value and a document number (0: absent).  Text
// "job.n", or the job identifier alone.
int CC_AVCreateDocumentId(StatusList status, AttrValue** value, const AttrValue* jobIdentifier, int documentNumber);
int CC_AVGetDocumentId(StatusList status, const AttrValue* value, AttrValue** jobIdentifier, int* documentNumber);
// DocFormat: the format identifier and two further values (NULL when made
// by the callers; copied when given).
int CC_AVCreateDocFormat(StatusList status, AttrValue** value, AttributeIdentifier format,
                         const AttrValue* second, const AttrValue* third);
int CC_AVGetDocFormat(StatusList status, const AttrValue* value, AttributeIdentifier* format,
                      AttrValue** second, AttrValue** third);
// Finishing: a first field (0 when made from a name) and a NameOrOID.
int CC_AVCreateFinishing(StatusList status, AttrValue** value, int first, const AttrValue* nameOrOid);
int CC_AVGetFinishing(StatusList status, const AttrValue* value, AttrValue** nameOrOid, int* first = nullptr);
// MediaSelect: a medium value (a NameOrOID) and a second field.
int CC_AVCreateMediaSelect(StatusList status, AttrValue** value, const AttrValue* medium, int second);
int CC_AVGetMediaSelect(StatusList status, const AttrValue* value, AttrValue** medium, int* second);
// InputTrayMedium: a tray and a medium value.  Text "tray -> medium".
int CC_AVCreateInputTrayMedium(StatusList status, AttrValue** value, const AttrValue* tray, const AttrValue* medium);
int CC_AVGetInputTrayMedium(StatusList status, const AttrValue* value, AttrValue** tray, AttrValue** medium);
// GeneralizedTime in local time: day 1-31, month 1-12, year (100 or more the
// year itself, below 100 years since 1900), hour, minute, second.
int CC_AVCreateGeneralizedTime(StatusList status, AttrValue** value, short day, short month, short year,
                               short hour, short minute, short second);
int CC_AVGetGeneralizedTime(StatusList status, const AttrValue* value, short* day, short* month, short* year,
                            short* hour, short* minute, short* second);
// ResultsProfile: three leading fields (values or NULL), a copy count
// (NULL: none) and an output bin (a NameOrOID or NULL).  The reader hands
// the copy count out in a new block (NULL when the profile has none).
int CC_AVCreateResultsProfile(StatusList status, AttrValue** value, const AttrValue* first, const AttrValue* second,
                              const AttrValue* third, const long* copies, const AttrValue* outputBin);
int CC_AVGetResultsProfile(StatusList status, const AttrValue* value, AttrValue** first, AttrValue** second,
                           AttrValue** third, long** copies, AttrValue** outputBin);
// DeliveryAddress: a flag (1 when a registration is added, 0 otherwise; it
// is not part of what the address means and is not compared), a kind (1)
// and the address text: "mailto:..." or "user@host" for mail, "X HOST 0" for
// the screen of HOST.
int CC_AVCreateDeliveryAddress(StatusList status, AttrValue** value, int adding, int kind, const char* text);
int CC_AVGetDeliveryAddress(StatusList status, const AttrValue* value, int* kind, char** text);
// 1 when the text is a plain mail address that a mailto: URI carries
// unchanged: "user" (a user of this machine's mail host) or "user@host",
// the user a dot-separated word of letters, digits and !$'*+-/=^_~ (at
// most 64), the host dot-separated labels of letters, digits and inner
// hyphens; 0 for anything else ("?", "%", "&", ",", blanks, a scheme).
int CC_IsMailAddress(const char* text);
// Delivery methods of an event-handling profile.
inline constexpr int DELIVERY_METHOD_SCREEN = 140;
inline constexpr int DELIVERY_METHOD_MAIL = 141;
inline constexpr int DELIVERY_METHOD_NONE = 3001;
// EventHandlingProfile: events (a NULL-terminated array of pointers to
// event identifiers), the delivery method (a pointer to its cell), a comment
// (a Message or NULL), a delivery address (or NULL) and a fifth value (NULL
// when made).  The profile holds its own copies of everything.
// The reader hands out *events as one new block (the pointer array and the
// cells in it; free it once), *method as a new block of one int, and new
// values (NULL when absent).
int CC_AVCreateEventHandlingProfile(StatusList status, AttrValue** value, const AttributeIdentifier* const* events,
                                    const int* method, const AttrValue* comment, const AttrValue* address,
                                    const AttrValue* fifth);
int CC_AVGetEventHandlingProfile(StatusList status, const AttrValue* value, AttributeIdentifier*** events,
                                 int** method, AttrValue** comment, AttrValue** address, AttrValue** fifth);

// ---- every syntax --------------------------------------------------------------
// A deep copy in *copy.
int CC_AVCopy(StatusList status, const AttrValue* value, AttrValue** copy);
// Compares a and b: PS_OK with *order 0 when equal, below 0 when a sorts
// before b, above 0 after.  Values of different syntaxes order by syntax
// number; texts by bytes; numbers numerically; a missing part before a
// present one.  Fails (PS_BAD_ARGUMENT) only on a NULL value or order.
int CC_AVCompare(StatusList status, const AttrValue* a, const AttrValue* b, int* order);
// Deletes the value and every inner value; NULL is accepted.
int CC_AVDel(StatusList status, AttrValue* value);
// The value's ValueSyntax; SYNTAX_NONE for NULL.
ValueSyntax CC_AVType(const AttrValue* value);
// Releases a block handed out by a reader (as free does); NULL is accepted.
void CC_AVFree(void* block);
// The value's text as reports show it (the DPA text form: numbers in
// decimal, Booleans "true"/"false", identifiers and attribute references by
// their registry names, ranges "low:high", times "YYYY-MM-DD HH:MM:SS",
// names and texts as they are); a new block in *text.
int CC_AVToText(StatusList status, const AttrValue* value, char** text);
