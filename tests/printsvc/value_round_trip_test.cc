// Values of every syntax: made, read back, copied, compared, typed, deleted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "printreq.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace {

// Owns a status list and the values a test makes.
class Values : public ::testing::Test {
 protected:
  // STF_CreateList returns a pointer to the list handle, and the fixture keeps the handle it
  // points to.
  void SetUp() override { status_ = *STF_CreateList(0); }
  // The values go first because CC_AVDel is given the status list, which therefore has to exist
  // until the last of them is deleted.
  void TearDown() override {
    for (AttrValue* value : made_) CC_AVDel(status_, value);
    STF_DeleteList(status_);
  }
  // Registers a value for deletion in TearDown and returns it, so calls can be nested. A kept
  // value must not be deleted elsewhere unless it is also taken out of made_, or it would be
  // deleted twice.
  AttrValue* keep(AttrValue* value) {
    made_.push_back(value);
    return value;
  }
  AttrValue* name(const char* text) {
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateSimpleName(status_, &value, 5, text, static_cast<uint16_t>(std::strlen(text))), PS_OK);
    return keep(value);
  }
  AttrValue* identifier(AttributeIdentifier id) {
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateIdentifier(status_, &value, id), PS_OK);
    return keep(value);
  }
  // The inner value stays with the caller and is usually kept as well. That works only because the
  // wrapper stores a copy of it.
  AttrValue* nameOrOid(AttrValue* inner) {
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateNameOrOID(status_, &value, inner), PS_OK);
    return keep(value);
  }
  // A copy compares equal, has the same type and its own storage.
  void expectCopyEqual(AttrValue* value, ValueSyntax syntax) {
    // A fatal assertion in a helper ends the helper only, so the calling test goes on after a
    // failure here.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(CC_AVType(value), syntax);
    AttrValue* copy = nullptr;
    ASSERT_EQ(CC_AVCopy(status_, value, &copy), PS_OK);
    keep(copy);
    EXPECT_NE(copy, value);
    // Starts away from 0, so a compare that never writes its result cannot pass as equal.
    int order = 99;
    ASSERT_EQ(CC_AVCompare(status_, value, copy, &order), PS_OK);
    EXPECT_EQ(order, 0);
  }
  StatusList status_ = nullptr;
  std::vector<AttrValue*> made_;
};

// One row of the round trip. The maker and reader are wrapped to take a long, so that syntaxes
// stored as int or short can share one loop.
struct NumberCase {
  const char* name;
  ValueSyntax syntax;
  std::function<int(StatusList, AttrValue**, long)> make;
  std::function<int(StatusList, const AttrValue*, long*)> read;
  long number;
};

TEST_F(Values, NumbersRoundTrip) {
  // The cardinal 4000000000 is above 2147483647, the largest signed 32-bit number, so it catches a
  // value squeezed through an int. It also needs a long of 64 bits. The integer row carries the
  // negative number, which a cardinal would refuse.
  const NumberCase cases[] = {
      {"cardinal", SYNTAX_CARDINAL, CC_AVCreateCardinal, CC_AVGetCardinal, 4000000000L},
      {"integer", SYNTAX_INTEGER, CC_AVCreateInteger, CC_AVGetInteger, -17},
      {"maximum integer", SYNTAX_MAXIMUM_INTEGER, CC_AVCreateMaximumInteger, CC_AVGetMaximumInteger, 99},
      {"positive integer", SYNTAX_POSITIVE_INTEGER, CC_AVCreatePositiveInteger, CC_AVGetPositiveInteger, 1},
      {"delta time", SYNTAX_DELTA_TIME, CC_AVCreateDeltaTime, CC_AVGetDeltaTime, 3600},
      {"identifier", SYNTAX_IDENTIFIER,
       [](StatusList s, AttrValue** v, long n) { return CC_AVCreateIdentifier(s, v, static_cast<int>(n)); },
       [](StatusList s, const AttrValue* v, long* n) {
         // The reader writes an int, so it needs a local of that type. Passing the long's address
         // instead would not compile, and a cast would fill only part of it.
         int id = 0;
         int r = CC_AVGetIdentifier(s, v, &id);
         *n = id;
         return r;
       },
       251},
      {"boolean", SYNTAX_BOOLEAN, [](StatusList s, AttrValue** v, long n) { return CC_AVCreateBoolean(s, v, static_cast<int>(n)); },
       [](StatusList s, const AttrValue* v, long* n) {
         int b = 0;
         int r = CC_AVGetBoolean(s, v, &b);
         *n = b;
         return r;
       },
       1},
      {"sides", SYNTAX_SIDES, [](StatusList s, AttrValue** v, long n) { return CC_AVCreateSides(s, v, static_cast<short>(n)); },
       [](StatusList s, const AttrValue* v, long* n) {
         // Sides and priority are read through a short, which is widened to the long that the loop
         // compares.
         short x = 0;
         int r = CC_AVGetSides(s, v, &x);
         *n = x;
         return r;
       },
       2},
      {"priority", SYNTAX_PRIORITY,
       [](StatusList s, AttrValue** v, long n) { return CC_AVCreatePriority(s, v, static_cast<short>(n)); },
       [](StatusList s, const AttrValue* v, long* n) {
         short x = 0;
         int r = CC_AVGetPriority(s, v, &x);
         *n = x;
         return r;
       },
       50},
      {"realization", SYNTAX_REALIZATION,
       [](StatusList s, AttrValue** v, long n) { return CC_AVCreateRealization(s, v, static_cast<int>(n)); },
       [](StatusList s, const AttrValue* v, long* n) {
         int x = 0;
         int r = CC_AVGetRealization(s, v, &x);
         *n = x;
         return r;
       },
       1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    AttrValue* value = nullptr;
    ASSERT_EQ(c.make(status_, &value, c.number), PS_OK);
    // Kept before the reading checks, so the value is deleted even when one of them fails.
    keep(value);
    long read = 0;
    EXPECT_EQ(c.read(status_, value, &read), PS_OK);
    EXPECT_EQ(read, c.number);
    expectCopyEqual(value, c.syntax);
  }
}

// Each call breaks one rule: no negative cardinal or delta time, no positive integer below 1, no 3
// for sides, no range whose low end is above its high end, no month 13. All share one output
// pointer, and the last check shows that none of the refusals stored anything in it.
TEST_F(Values, MakersRefuseOutOfRangeNumbers) {
  AttrValue* value = nullptr;
  EXPECT_EQ(CC_AVCreateCardinal(status_, &value, -1), PS_BAD_ARGUMENT);
  // Read straight after the call it belongs to, since the later refusals use the same status list.
  EXPECT_NE(std::string(STF_LastMessage(status_)).find("negative"), std::string::npos);
  EXPECT_EQ(CC_AVCreatePositiveInteger(status_, &value, 0), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_AVCreateDeltaTime(status_, &value, -5), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_AVCreateSides(status_, &value, 3), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_AVCreateCardinalRange(status_, &value, 5, 4), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_AVCreateGeneralizedTime(status_, &value, 1, 13, 2026, 0, 0, 0), PS_BAD_ARGUMENT);
  EXPECT_EQ(value, nullptr);
}

TEST_F(Values, BooleanTakesTheLowByte) {
  AttrValue* value = nullptr;
  // 0x100 is not zero as an int, but its low byte is, so the stored value is false. Callers that
  // pass arbitrary flags as truth values have to allow for this.
  ASSERT_EQ(CC_AVCreateBoolean(status_, &value, 0x100), PS_OK);
  keep(value);
  int truth = 7;
  ASSERT_EQ(CC_AVGetBoolean(status_, value, &truth), PS_OK);
  EXPECT_EQ(truth, 0);
}

TEST_F(Values, TextsKeepCodeSetBytesAndLength) {
  const char bytes[] = "a\0b";  // an embedded NUL is part of the text
  AttrValue* text = nullptr;
  // The length of 3 takes in a, NUL and b. The array's own closing NUL is a fourth byte and is
  // left out.
  ASSERT_EQ(CC_AVCreateText(status_, &text, 3, bytes, 3), PS_OK);
  keep(text);
  int codeSet = 0;
  char* block = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(CC_AVGetText(status_, text, &codeSet, &block, &length), PS_OK);
  EXPECT_EQ(codeSet, 3);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(std::memcmp(block, bytes, 3), 0);
  // The block is one byte longer than the reported length and ends in a NUL, so a text without
  // embedded NULs can be used as a C string.
  EXPECT_EQ(block[3], '\0');
  // API__Free here, free and CC_AVFree further down release blocks from the same family of
  // readers, so all three have to fit the way these blocks are allocated.
  API__Free(block);
  expectCopyEqual(text, SYNTAX_TEXT);

  // CC_AVGetText also reads descriptors; the message reader does not read texts.
  AttrValue* descriptor = nullptr;
  ASSERT_EQ(CC_AVCreateDescriptor(status_, &descriptor, 5, "desk", 4), PS_OK);
  keep(descriptor);
  // A null pointer for the code set means the caller does not want it. The message reader below
  // treats the length the same way.
  ASSERT_EQ(CC_AVGetText(status_, descriptor, nullptr, &block, &length), PS_OK);
  EXPECT_STREQ(block, "desk");
  free(block);
  EXPECT_EQ(CC_AVGetMessage(status_, text, nullptr, &block, &length), PS_WRONG_SYNTAX);

  AttrValue* message = nullptr;
  ASSERT_EQ(CC_AVCreateMessage(status_, &message, 5, "hello", 5), PS_OK);
  keep(message);
  ASSERT_EQ(CC_AVGetMessage(status_, message, nullptr, &block, nullptr), PS_OK);
  EXPECT_STREQ(block, "hello");
  CC_AVFree(block);

  // The four letters NULL are an ordinary name and must come back as text, not as an absent value.
  AttrValue* simple = name("NULL");
  // Simple names report their length in 16 bits, unlike the 32-bit length of texts, so the two
  // readers need different variables.
  uint16_t shortLength = 0;
  ASSERT_EQ(CC_AVGetSimpleName(status_, simple, &codeSet, &block, &shortLength), PS_OK);
  EXPECT_STREQ(block, "NULL");
  EXPECT_EQ(shortLength, 4);
  EXPECT_EQ(codeSet, 5);
  free(block);
}

// Ownership rule for wrappers: making one copies the inner value, and reading one hands out a
// further copy that the caller deletes. The pointers therefore differ while the contents compare
// equal.
TEST_F(Values, WrappersHandOutCopiesOfTheirInnerValue) {
  AttrValue* inner = name("iso_a4");
  AttrValue* wrapped = nameOrOid(inner);
  AttrValue* out = nullptr;
  ASSERT_EQ(CC_AVGetNameOrOID(status_, wrapped, &out), PS_OK);
  keep(out);
  EXPECT_NE(out, inner);
  int order = 1;
  CC_AVCompare(status_, out, inner, &order);
  EXPECT_EQ(order, 0);
  // The wrapper's copy survives the caller's inner value.
  CC_AVDel(status_, inner);
  // The value was just deleted by hand, so it has to leave the list before TearDown deletes
  // everything in it.
  made_.erase(std::find(made_.begin(), made_.end(), inner));
  AttrValue* again = nullptr;
  // Reads the wrapper once more after its source is gone. A wrapper that only stored the pointer
  // would touch freed memory here.
  ASSERT_EQ(CC_AVGetNameOrOID(status_, wrapped, &again), PS_OK);
  keep(again);
  EXPECT_EQ(CC_AVType(again), SYNTAX_SIMPLE_NAME);

  // A NameOrOID wraps names and identifiers only.
  AttrValue* number = nullptr;
  ASSERT_EQ(CC_AVCreateCardinal(status_, &number, 2), PS_OK);
  keep(number);
  AttrValue* refused = nullptr;
  EXPECT_EQ(CC_AVCreateNameOrOID(status_, &refused, number), PS_WRONG_SYNTAX);
  EXPECT_EQ(refused, nullptr);
  AttrValue* either = nullptr;
  // The same number that the name-or-OID wrapper refused is accepted by this wider one.
  ASSERT_EQ(CC_AVCreateCardinalOrNameOrOID(status_, &either, number), PS_OK);
  expectCopyEqual(keep(either), SYNTAX_CARDINAL_OR_NAME_OR_OID);

  AttrValue* jobId = nullptr;
  ASSERT_EQ(CC_AVCreateJobIdentifier(status_, &jobId, "42"), PS_OK);
  keep(jobId);
  AttrValue* identification = nullptr;
  // A job identifier can also be wrapped as an object identification. Getting the text back takes
  // two steps: unwrap the copy, then read the job text from it.
  ASSERT_EQ(CC_AVCreateObjIdentification(status_, &identification, jobId), PS_OK);
  keep(identification);
  AttrValue* innerJob = nullptr;
  ASSERT_EQ(CC_AVGetObjIdentification(status_, identification, &innerJob), PS_OK);
  keep(innerJob);
  char* jobText = nullptr;
  ASSERT_EQ(CC_AVGetJobIdentifier(status_, innerJob, &jobText), PS_OK);
  EXPECT_STREQ(jobText, "42");
  free(jobText);
}

TEST_F(Values, CompositeValuesRoundTrip) {
  // Document identifier: job 7, document 2.
  AttrValue* job = nullptr;
  ASSERT_EQ(CC_AVCreateJobIdentifier(status_, &job, "7"), PS_OK);
  keep(job);
  AttrValue* document = nullptr;
  // The document identifier is built from a job value and a number. Reading it gives back a copy
  // of the job, which is kept separately from the original.
  ASSERT_EQ(CC_AVCreateDocumentId(status_, &document, job, 2), PS_OK);
  keep(document);
  AttrValue* jobOut = nullptr;
  int number = 0;
  ASSERT_EQ(CC_AVGetDocumentId(status_, document, &jobOut, &number), PS_OK);
  keep(jobOut);
  EXPECT_EQ(number, 2);
  char* text = nullptr;
  ASSERT_EQ(CC_AVToText(status_, document, &text), PS_OK);
  // The text form is the job, a dot and the document number, so job 7 with document 2 reads "7.2".
  EXPECT_STREQ(text, "7.2");
  free(text);

  // Document format without its two further parts.
  AttrValue* format = nullptr;
  ASSERT_EQ(CC_AVCreateDocFormat(status_, &format, 488, nullptr, nullptr), PS_OK);
  keep(format);
  AttributeIdentifier formatId = 0;
  // Both pointers start as a non-null dummy, so the null checks below pass only if the reader
  // writes null for the missing parts. The dummies are never dereferenced.
  AttrValue *second = reinterpret_cast<AttrValue*>(1), *third = reinterpret_cast<AttrValue*>(1);
  ASSERT_EQ(CC_AVGetDocFormat(status_, format, &formatId, &second, &third), PS_OK);
  EXPECT_EQ(formatId, 488);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(third, nullptr);
  expectCopyEqual(format, SYNTAX_DOC_FORMAT);
  // Made through the DPA text form it still equals the one made here.
  RequestHandle scratch = nullptr;
  // This request is never submitted. It serves only to have the text "postscript" parsed into a
  // value, which is then compared with one made directly from identifier 457.
  ASSERT_EQ(DPAOpenRequest(&scratch, REQUEST_SET, nullptr), PS_OK);
  ASSERT_EQ(DPASetAttributeType(scratch, "document-format", "postscript", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  // The lookup has to come first, since it selects the attribute whose first value CC_GetValueIncr
  // then returns.
  ASSERT_EQ(CC_FindAttributeType(scratch, GROUP_REQUEST, CLASS_ANY, 451), PS_OK);
  AttrValue* parsed = nullptr;
  ASSERT_EQ(CC_GetValueIncr(scratch, &parsed), PS_OK);
  // The value taken from the request belongs to the test and is deleted in TearDown, after the
  // request itself has been closed.
  keep(parsed);
  AttrValue* made = nullptr;
  ASSERT_EQ(CC_AVCreateDocFormat(status_, &made, 457, nullptr, nullptr), PS_OK);
  keep(made);
  int formatOrder = 1;
  ASSERT_EQ(CC_AVCompare(status_, parsed, made, &formatOrder), PS_OK);
  EXPECT_EQ(formatOrder, 0);
  DPACloseRequest(scratch);

  // Finishing of a name.
  AttrValue* finishing = nullptr;
  // The name and its wrapper are both kept by the fixture, so the finishing value needs its own
  // copy of them.
  ASSERT_EQ(CC_AVCreateFinishing(status_, &finishing, 0, nameOrOid(name("NULL"))), PS_OK);
  keep(finishing);
  AttrValue* finishingName = nullptr;
  int first = 9;
  ASSERT_EQ(CC_AVGetFinishing(status_, finishing, &finishingName, &first), PS_OK);
  keep(finishingName);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(CC_AVType(finishingName), SYNTAX_NAME_OR_OID);

  // Generalized time.
  AttrValue* time = nullptr;
  // The arguments run day, month, year, then hour, minute, second. The reader fills its outputs in
  // the same order, and the differing numbers would expose a swap.
  ASSERT_EQ(CC_AVCreateGeneralizedTime(status_, &time, 31, 12, 2026, 23, 59, 58), PS_OK);
  keep(time);
  short d, mo, y, h, mi, s;
  ASSERT_EQ(CC_AVGetGeneralizedTime(status_, time, &d, &mo, &y, &h, &mi, &s), PS_OK);
  EXPECT_EQ(d, 31);
  EXPECT_EQ(mo, 12);
  EXPECT_EQ(y, 2026);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(mi, 59);
  EXPECT_EQ(s, 58);

  // Ranges.
  AttrValue* range = nullptr;
  ASSERT_EQ(CC_AVCreateRealRange(status_, &range, -2.5, 7.25), PS_OK);
  keep(range);
  double low = 0, high = 0;
  ASSERT_EQ(CC_AVGetRealRange(status_, range, &low, &high), PS_OK);
  // Both bounds are exact binary fractions, so the round trip loses nothing.
  EXPECT_DOUBLE_EQ(low, -2.5);
  EXPECT_DOUBLE_EQ(high, 7.25);
  AttrValue* cardinalRange = nullptr;
  ASSERT_EQ(CC_AVCreateCardinalRange(status_, &cardinalRange, 1, 16), PS_OK);
  keep(cardinalRange);
  long lowN = 0, highN = 0;
  ASSERT_EQ(CC_AVGetCardinalRange(status_, cardinalRange, &lowN, &highN), PS_OK);
  EXPECT_EQ(lowN, 1);
  EXPECT_EQ(highN, 16);
  AttrValue* numbersUp = nullptr;
  // Built from the cardinal range 1 to 16 made above, which stays the fixture's own and is deleted
  // separately.
  ASSERT_EQ(CC_AVCreateNumbersUpSupported(status_, &numbersUp, cardinalRange), PS_OK);
  expectCopyEqual(keep(numbersUp), SYNTAX_NUMBERS_UP_SUPPORTED);

  // Distinguished name of two parts reads "second:first".
  AttrValue* dn = nullptr;
  // The first part given is "alice" and the second "host", yet the text puts the second in front:
  // "host:alice".
  ASSERT_EQ(CC_AVCreateDistNameString(status_, &dn, name("alice"), name("host")), PS_OK);
  keep(dn);
  ASSERT_EQ(CC_AVToText(status_, dn, &text), PS_OK);
  EXPECT_STREQ(text, "host:alice");
  free(text);
  AttrValue *dnFirst = nullptr, *dnSecond = nullptr;
  ASSERT_EQ(CC_AVGetDistNameString(status_, dn, &dnFirst, &dnSecond), PS_OK);
  keep(dnFirst);
  keep(dnSecond);
  // The parts went in as simple names but come back as texts, so a caller must not read them with
  // the simple-name reader.
  EXPECT_EQ(CC_AVType(dnFirst), SYNTAX_TEXT);
  AttrValue* user = nullptr;
  ASSERT_EQ(CC_AVCreateDistNameStringText(status_, &user, nullptr), PS_OK);
  keep(user);
  // dnFirst still points to the kept text from the call before, so the null expected next has to
  // be written by this call.
  ASSERT_EQ(CC_AVGetDistNameString(status_, user, &dnFirst, &dnSecond), PS_OK);
  EXPECT_EQ(dnFirst, nullptr);  // the current user has no text

  // Input tray and medium, media select.
  AttrValue* trayMedium = nullptr;
  // Identifier 432 is shown by its readable name "top", while the medium is a plain name, which
  // gives "top -> plain".
  ASSERT_EQ(CC_AVCreateInputTrayMedium(status_, &trayMedium, nameOrOid(identifier(432)), nameOrOid(name("plain"))), PS_OK);
  keep(trayMedium);
  ASSERT_EQ(CC_AVToText(status_, trayMedium, &text), PS_OK);
  EXPECT_STREQ(text, "top -> plain");
  free(text);
  AttrValue* mediaSelect = nullptr;
  ASSERT_EQ(CC_AVCreateMediaSelect(status_, &mediaSelect, nameOrOid(identifier(513)), 0), PS_OK);
  expectCopyEqual(keep(mediaSelect), SYNTAX_MEDIA_SELECT);
}

TEST_F(Values, ResultsProfileCarriesCopiesAndBinOrNeither) {
  const long copies = 3;
  AttrValue* profile = nullptr;
  // The copy count is passed by address so that null can mean it was not given, which is different
  // from a count of 0.
  ASSERT_EQ(CC_AVCreateResultsProfile(status_, &profile, nullptr, nullptr, nullptr, &copies, nameOrOid(identifier(144))), PS_OK);
  keep(profile);
  AttrValue *first = nullptr, *second = nullptr, *third = nullptr, *bin = nullptr;
  long* copyBlock = nullptr;
  ASSERT_EQ(CC_AVGetResultsProfile(status_, profile, &first, &second, &third, &copyBlock, &bin), PS_OK);
  keep(bin);
  // The count comes back in a block of its own that the caller frees, and a null block means the
  // profile carries none.
  ASSERT_NE(copyBlock, nullptr);
  EXPECT_EQ(*copyBlock, 3);
  free(copyBlock);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(CC_AVType(bin), SYNTAX_NAME_OR_OID);

  AttrValue* bare = nullptr;
  ASSERT_EQ(CC_AVCreateResultsProfile(status_, &bare, nullptr, nullptr, nullptr, nullptr, nullptr), PS_OK);
  keep(bare);
  // Null is passed for the three outputs that are not wanted. copyBlock and bin still hold their
  // old pointers, so the null checks show that the reader clears both.
  ASSERT_EQ(CC_AVGetResultsProfile(status_, bare, nullptr, nullptr, nullptr, &copyBlock, &bin), PS_OK);
  EXPECT_EQ(copyBlock, nullptr);
  EXPECT_EQ(bin, nullptr);
  // The comparison must report a difference here, so the variable starts at 0, the answer that
  // would be wrong.
  int order = 0;
  CC_AVCompare(status_, profile, bare, &order);
  EXPECT_NE(order, 0);
}

TEST_F(Values, EventHandlingProfileHoldsItsOwnCopies) {
  const AttributeIdentifier completed = 200, cancelled = 174;
  // The events form an array of pointers closed by a null entry. No count is passed, so the
  // closing null is what ends the list.
  const AttributeIdentifier* events[] = {&completed, &cancelled, nullptr};
  const int method = DELIVERY_METHOD_MAIL;
  AttrValue *comment = nullptr, *address = nullptr;
  ASSERT_EQ(CC_AVCreateMessage(status_, &comment, 5, "note", 4), PS_OK);
  ASSERT_EQ(CC_AVCreateDeliveryAddress(status_, &address, 1, 1, "alice@example.org"), PS_OK);
  AttrValue* profile = nullptr;
  // The last argument, an optional fifth part, is null here, and the reader must give null back
  // for it.
  ASSERT_EQ(CC_AVCreateEventHandlingProfile(status_, &profile, events, &method, comment, address, nullptr), PS_OK);
  keep(profile);
  CC_AVDel(status_, comment);  // the caller deletes its own; the profile keeps copies
  CC_AVDel(status_, address);

  AttributeIdentifier** eventsOut = nullptr;
  int* methodOut = nullptr;
  AttrValue *commentOut = nullptr, *addressOut = nullptr, *fifth = nullptr;
  ASSERT_EQ(CC_AVGetEventHandlingProfile(status_, profile, &eventsOut, &methodOut, &commentOut, &addressOut, &fifth), PS_OK);
  keep(commentOut);
  keep(addressOut);
  ASSERT_NE(eventsOut, nullptr);
  EXPECT_EQ(*eventsOut[0], 200);
  EXPECT_EQ(*eventsOut[1], 174);
  // The list that comes back is closed by a null in the same way, and the order of the events is
  // preserved.
  EXPECT_EQ(eventsOut[2], nullptr);
  EXPECT_EQ(*methodOut, DELIVERY_METHOD_MAIL);
  EXPECT_EQ(fifth, nullptr);
  // A single free releases the pointer array and the identifiers it points to, so an identifier
  // still needed later has to be copied out before this line.
  free(eventsOut);
  free(methodOut);
  int kind = 0;
  char* text = nullptr;
  // The reader returns the kind and the text but not the flag that was the maker's first number.
  ASSERT_EQ(CC_AVGetDeliveryAddress(status_, addressOut, &kind, &text), PS_OK);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(text, "alice@example.org");
  free(text);
}

// Reports show a time for every job: each field keeps its zeros, and a
// year below 100 counts from 1900.
TEST_F(Values, GeneralizedTimesReadAsText) {
  // The fields are shorts, as the maker takes them, so a year can be at most 32767.
  struct Case {
    short day, month, year, hour, minute, second;
    const char* text;
  };
  // The rows surround the two-digit rule: 99 becomes 1999 and 5 becomes 1905, while 100 is left
  // alone and padded to "0100". A five-digit year is written in full and not cut to four places.
  const Case cases[] = {
      {19, 12, 2026, 10, 41, 56, "2026-12-19 10:41:56"},
      {1, 2, 2026, 3, 4, 5, "2026-02-01 03:04:05"},
      {31, 12, 99, 23, 59, 59, "1999-12-31 23:59:59"},
      {1, 1, 5, 0, 0, 0, "1905-01-01 00:00:00"},
      {1, 1, 100, 0, 0, 0, "0100-01-01 00:00:00"},
      {9, 9, 12345, 9, 9, 9, "12345-09-09 09:09:09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AttrValue* time = nullptr;
    ASSERT_EQ(CC_AVCreateGeneralizedTime(status_, &time, c.day, c.month, c.year, c.hour, c.minute, c.second), PS_OK);
    keep(time);
    char* text = nullptr;
    ASSERT_EQ(CC_AVToText(status_, time, &text), PS_OK);
    EXPECT_STREQ(text, c.text);
    free(text);
  }
}

// The two values differ only in the first number, 1 against 0. A value that asks for a removal
// therefore compares equal to the one that added the same address.
TEST_F(Values, DeliveryAddressesCompareWithoutTheAddingFlag) {
  AttrValue *adding = nullptr, *removing = nullptr;
  ASSERT_EQ(CC_AVCreateDeliveryAddress(status_, &adding, 1, 1, "X 10.0.0.1 0"), PS_OK);
  ASSERT_EQ(CC_AVCreateDeliveryAddress(status_, &removing, 0, 1, "X 10.0.0.1 0"), PS_OK);
  keep(adding);
  keep(removing);
  int order = 1;
  ASSERT_EQ(CC_AVCompare(status_, adding, removing, &order), PS_OK);
  EXPECT_EQ(order, 0);
}

TEST_F(Values, CompareOrdersForSortedLists) {
  // The values are made by functions, so each pair comes into being inside the loop, under the
  // trace that names it.
  struct Pair {
    const char* what;
    std::function<AttrValue*()> low, high;
  };
  auto cardinal = [this](long n) {
    AttrValue* v = nullptr;
    CC_AVCreateCardinal(status_, &v, n);
    return keep(v);
  };
  // Takes year, month, day so that the rows below read in sorting order, and turns them round for
  // the maker, which wants the day first.
  auto time = [this](short year, short month, short day) {
    AttrValue* v = nullptr;
    CC_AVCreateGeneralizedTime(status_, &v, day, month, year, 0, 0, 0);
    return keep(v);
  };
  // Each row rules out a simpler ordering. Compared as text, 10 would come before 9. With the
  // month compared first, January 2026 would come before December 2025. The last row shows that
  // between different syntaxes the contents do not count: the cardinal 1000 sorts before the name
  // "a".
  const Pair pairs[] = {
      {"numbers", [&] { return cardinal(9); }, [&] { return cardinal(10); }},
      {"names", [&] { return name("alpha"); }, [&] { return name("beta"); }},
      {"times by year before month", [&] { return time(2025, 12, 31); }, [&] { return time(2026, 1, 1); }},
      {"two-digit years count from 1900", [&] { return time(99, 1, 1); }, [&] { return time(2000, 1, 1); }},
      {"syntaxes by number", [&] { return cardinal(1000); }, [&] { return name("a"); }},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    AttrValue* low = pair.low();
    AttrValue* high = pair.high();
    int order = 0;
    ASSERT_EQ(CC_AVCompare(status_, low, high, &order), PS_OK);
    EXPECT_LT(order, 0);
    // Both directions are checked because a sort needs the sign to flip when the operands are
    // swapped.
    ASSERT_EQ(CC_AVCompare(status_, high, low, &order), PS_OK);
    EXPECT_GT(order, 0);
  }
  int order = 0;
  // A null operand is refused and does not count as smaller or equal, so callers have to filter
  // nulls out before sorting.
  EXPECT_EQ(CC_AVCompare(status_, nullptr, cardinal(1), &order), PS_BAD_ARGUMENT);
}

TEST_F(Values, ReadersRefuseOtherSyntaxesAndNullValues) {
  AttrValue* simple = name("p1");
  long number = 0;
  EXPECT_EQ(CC_AVGetCardinal(status_, simple, &number), PS_WRONG_SYNTAX);
  // The message names the reader that refused, so a log shows which call met the wrong syntax.
  EXPECT_NE(std::string(STF_LastMessage(status_)).find("CC_AVGetCardinal"), std::string::npos);
  // A null value gives a different status from a wrong syntax, while the type query and the delete
  // below accept null.
  EXPECT_EQ(CC_AVGetCardinal(status_, nullptr, &number), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_AVType(nullptr), SYNTAX_NONE);
  EXPECT_EQ(CC_AVDel(status_, nullptr), PS_OK);
}

TEST(ValuesOutliveStatusList, ValueMadeUnderADeletedListStaysValid) {
  StatusList status = *STF_CreateList(0);
  AttrValue* value = nullptr;
  ASSERT_EQ(CC_AVCreateSimpleName(status, &value, 5, "keep", 4), PS_OK);
  // Deleted before the value on purpose: the list only collects messages for the calls it is given
  // to and must not own what they make.
  STF_DeleteList(status);
  char* text = nullptr;
  // Works without a status list, as does the delete at the end, so a value can be read and
  // released after its list is gone.
  ASSERT_EQ(CC_AVGetSimpleName(nullptr, value, nullptr, &text, nullptr), PS_OK);
  EXPECT_STREQ(text, "keep");
  free(text);
  CC_AVDel(nullptr, value);
}

}  // namespace
