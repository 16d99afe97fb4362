// Display texts of values by syntax (the generalized time in the POSIX
// locale), the number readers, and identifier texts through the catalogue,
// the built-in table and the library.
#include <gtest/gtest.h>

#include "gui_motif.h"  // Motif's macros come after the test framework's headers

#include <clocale>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include "fixtures.h"
#include "gui_test_values.h"
#include "../../client/gui/identifier_texts_table.h"

// Most tests here are tables: a value is made, turned into text or a number, and compared with the
// literal in its row. The remaining ones look up identifier texts, which come from an open message
// catalogue first, then from the built-in table, and then from the library. Locale, time zone and
// the global catalogue handle are state of the whole process, so the fixtures that change them
// also clean up in TearDown.
GUI_TEST_GLOBALS

using namespace guitest;

namespace {

// Uses EXPECT because ASSERT works only in functions that return void. After a failed maker the
// test therefore goes on with whatever value holds.
AttrValue* make(const std::function<int(AttrValue**)>& maker) {
  AttrValue* value = nullptr;
  EXPECT_EQ(maker(&value), 0);
  return value;
}

// Either part may be null, which gives a name of one part. The parts are freed on return, after
// the name has been made.
AttrValue* distName(const char* first, const char* second) {
  Value one(first ? textValue(first) : nullptr), two(second ? textValue(second) : nullptr);
  return make([&](AttrValue** v) { return CC_AVCreateDistNameString(status(), v, one.get(), two.get()); });
}

// Number 0 stands for no number: the table below expects "j7" for it and "j7.2" for 2.
AttrValue* documentId(const char* job, int number) {
  Value id(jobIdentifier(job));
  return make([&](AttrValue** v) { return CC_AVCreateDocumentId(status(), v, id.get(), number); });
}

TEST(ValueTexts, EverySyntax) {
  const StatusList s = status();
  struct Case {
    const char* what;
    Value value;
    const char* text;
  };
  // Points that are easy to get wrong: a name of two parts shows the second first, so "p1" and
  // "srv" give "srv:p1"; a text is cut at its given length, 5 of the 6 bytes of "hello!"; a simple
  // name shows for code sets 1 and 3 but not for 2. Boolean and integer have no text at all,
  // though their numbers can be read.
  Case cases[] = {
      {"cardinal", Value(cardinal(7)), "7"},
      {"sides", Value(make([&](AttrValue** v) { return CC_AVCreateSides(s, v, 2); })), "2"},
      {"priority", Value(make([&](AttrValue** v) { return CC_AVCreatePriority(s, v, 50); })), "50"},
      {"cardinal range", Value(make([&](AttrValue** v) { return CC_AVCreateCardinalRange(s, v, 1, 4); })), "1:4"},
      {"delta time of an hour", Value(make([&](AttrValue** v) { return CC_AVCreateDeltaTime(s, v, 3600); })), "3600"},
      {"descriptor", Value(make([&](AttrValue** v) { return CC_AVCreateDescriptor(s, v, 5, "a desk", 6); })),
       "a desk"},
      {"text stops at its length", Value(make([&](AttrValue** v) { return CC_AVCreateText(s, v, 5, "hello!", 5); })),
       "hello"},
      {"message", Value(make([&](AttrValue** v) { return CC_AVCreateMessage(s, v, 5, "note", 4); })), "note"},
      {"one-part name", Value(distName("p1", nullptr)), "p1"},
      {"two-part name", Value(distName("p1", "srv")), "srv:p1"},
      {"identifier", Value(identifier(360)), "Simplex"},
      {"job identifier", Value(jobIdentifier("j7")), "j7"},
      {"name or OID of a name", Value(wrap(CC_AVCreateNameOrOID, simpleName("a4"))), "a4"},
      {"name or OID of an identifier", Value(wrap(CC_AVCreateNameOrOID, identifier(126))), "None"},
      {"numbers up of a range",
       Value(wrap(CC_AVCreateNumbersUpSupported,
                  make([&](AttrValue** v) { return CC_AVCreateCardinalRange(s, v, 1, 4); }))),
       "1:4"},
      {"cardinal or name of a cardinal", Value(wrap(CC_AVCreateCardinalOrNameOrOID, cardinal(2))), "2"},
      {"name sequence", Value(wrap(CC_AVCreateDistNameStringSeq, distName("p2", "beta"))), "beta:p2"},
      {"name-or-OID sequence", Value(wrap(CC_AVCreateNameOrOIDSeq, wrap(CC_AVCreateNameOrOID, identifier(361)))),
       "Duplex"},
      {"object identification", Value(nameIdentification("p1")), "p1"},
      {"real", Value(make([&](AttrValue** v) { return CC_AVCreateReal(s, v, 12.5); })), "12.50"},
      {"simple name", Value(simpleName("alpha")), "alpha"},
      {"simple name of code set 1", Value(simpleName("alpha", 1)), "alpha"},
      {"simple name of code set 3", Value(simpleName("alpha", 3)), "alpha"},
      {"simple name of code set 2", Value(simpleName("alpha", 2)), "<none>"},
      {"document format", Value(make([&](AttrValue** v) { return CC_AVCreateDocFormat(s, v, 3298, nullptr, nullptr); })),
       "PDF"},
      {"input tray medium",
       Value(make([&](AttrValue** v) {
         // Both are freed when the lambda returns, long before the row's text is made, so the
         // combined value has to hold its own contents.
         Value tray(identifier(144)), medium(identifier(3412));
         return CC_AVCreateInputTrayMedium(s, v, tray.get(), medium.get());
       })),
       "Top -> A3 Extra White"},
      {"document of a job", Value(documentId("j7", 2)), "j7.2"},
      {"document without number", Value(documentId("j7", 0)), "j7"},
      {"Boolean", Value(make([&](AttrValue** v) { return CC_AVCreateBoolean(s, v, 1); })), "<none>"},
      {"integer", Value(make([&](AttrValue** v) { return CC_AVCreateInteger(s, v, -3); })), "<none>"},
      {"no value", nullptr, "<none>"},
  };
  for (const Case& row : cases) EXPECT_EQ(displayText(row.value.get()), row.text) << row.what;
}

// Generalized times in the POSIX locale and a zone with summer time.
struct GeneralizedTimeTexts : ::testing::Test {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer. As a member initializer it runs before SetUp changes the locale.
  std::string oldLocale = std::setlocale(LC_ALL, nullptr);
  void SetUp() override {
    std::setlocale(LC_ALL, "C");
    // In POSIX notation the sign is reversed: CET-1 lies one hour east of UTC. Summer time runs
    // from the last Sunday in March to the last Sunday in October, where it ends at 3 o'clock.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library read TZ again.
    tzset();
  }
  void TearDown() override {
    std::setlocale(LC_ALL, oldLocale.c_str());
    unsetenv("TZ");
    tzset();
  }
};

TEST_F(GeneralizedTimeTexts, ShowTheLocalTimeTheFieldsName) {
  struct Case {
    const char* what;
    short day, month, year, hour, minute, second;
    const char* text;
  };
  // The fields are local time. 1 July lies in summer time, and a conversion that took the hour for
  // standard time would show 13:00 instead of 12:00. Year 99 becomes 1900 + 99 = 1999, and a day
  // of one digit is padded with a space.
  const Case cases[] = {
      {"winter", 18, 12, 2026, 20, 5, 9, "Fri Dec 18 20:05:09 2026"},
      {"summer time keeps the hour", 1, 7, 2026, 12, 0, 0, "Wed Jul  1 12:00:00 2026"},
      {"a year below 100 counts from 1900", 3, 2, 99, 8, 30, 0, "Wed Feb  3 08:30:00 1999"},
      {"the turn of the year", 31, 12, 2026, 23, 59, 59, "Thu Dec 31 23:59:59 2026"},
  };
  for (const Case& row : cases) {
    AttrValue* value = nullptr;
    ASSERT_EQ(CC_AVCreateGeneralizedTime(status(), &value, row.day, row.month, row.year, row.hour, row.minute,
                                         row.second),
              0)
        << row.what;
    Value owned(value);
    EXPECT_EQ(displayText(value), row.text) << row.what;
  }
}

TEST(ValueNumbers, DPAToIntegerReadsTheNumberSyntaxesOnly) {
  const StatusList s = status();
  struct Case {
    const char* what;
    Value value;
    int expected;
  };
  // A Boolean made from 5 reads as 1. A text is not parsed even when it consists of digits, and a
  // real is not rounded; both leave the caller's number as it was.
  Case cases[] = {
      {"Boolean", Value(make([&](AttrValue** v) { return CC_AVCreateBoolean(s, v, 5); })), 1},
      {"cardinal", Value(cardinal(12)), 12},
      {"delta time", Value(make([&](AttrValue** v) { return CC_AVCreateDeltaTime(s, v, 90); })), 90},
      {"integer", Value(make([&](AttrValue** v) { return CC_AVCreateInteger(s, v, -5); })), -5},
      {"maximum integer", Value(make([&](AttrValue** v) { return CC_AVCreateMaximumInteger(s, v, 77); })), 77},
      {"positive integer", Value(make([&](AttrValue** v) { return CC_AVCreatePositiveInteger(s, v, 3); })), 3},
      {"sides", Value(make([&](AttrValue** v) { return CC_AVCreateSides(s, v, 2); })), 2},
      {"priority", Value(make([&](AttrValue** v) { return CC_AVCreatePriority(s, v, 40); })), 40},
      {"a text leaves the number", Value(textValue("12")), -999},
      {"a real leaves the number", Value(make([&](AttrValue** v) { return CC_AVCreateReal(s, v, 2.5); })), -999},
  };
  for (const Case& row : cases) {
    // Not the number of any value in the table, so it shows whether the call wrote anything.
    int number = -999;
    GUI_DPAToInteger(status(), row.value.get(), &number);
    EXPECT_EQ(number, row.expected) << row.what;
  }
}

// Uses up the string it is given, so the caller must not touch it afterwards. The unparsed text is
// a separate block that XtFree releases.
std::string unparsed(XmString string) {
  if (!string) return "<NULL>";
  char* text = static_cast<char*>(
      XmStringUnparse(string, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string result = text ? text : "";
  XtFree(text);
  XmStringFree(string);
  return result;
}

TEST(ValueTexts, AsCompoundStrings) {
  XmString string = nullptr;
  Value number(cardinal(7));
  EXPECT_EQ(GUI_DPAToXmString(status(), number.get(), &string), 0);
  EXPECT_EQ(unparsed(string), "7");
  AttrValue* truth = nullptr;
  CC_AVCreateBoolean(status(), &truth, 1);
  Value boolean(truth);
  // The string from the first conversion has already been freed. The call has to store null here
  // even though there is no text, or unparsed would be given a stale pointer.
  GUI_DPAToXmString(status(), boolean.get(), &string);
  EXPECT_EQ(unparsed(string), "<NULL>");  // no text, no string
  EXPECT_EQ(GUI_SHOIDToXmString(361, &string), 0);
  EXPECT_EQ(unparsed(string), "Duplex");
}

TEST(ValueNumbers, IntegerToString) {
  // INT_MIN is the hard case: its magnitude does not fit an int, so negating it first would
  // overflow, and -2147483648 needs 11 characters and the end mark.
  for (int number : {0, 7, -42, INT_MAX, INT_MIN}) {
    char* text = nullptr;
    ASSERT_EQ(GUI_IntegerToString(number, &text), 0);
    EXPECT_EQ(std::string(text), std::to_string(number));
    std::free(text);
  }
}

// The identifier texts with the catalogue that a test opens (or none).
struct IdentifierTexts : ::testing::Test {
  void TearDown() override {
    // The handle -1 is what catopen returns on failure and stands here for no catalogue, so it
    // must not be closed. Setting it back lets the next test start with the built-in texts.
    if (Gui_msg_catd != reinterpret_cast<nl_catd>(-1)) catclose(Gui_msg_catd);
    Gui_msg_catd = reinterpret_cast<nl_catd>(-1);
  }
  static nl_catd openCatalogue(const std::string& folder) {
    // catopen puts the catalogue's name in place of %N, so exactly folder/tavelin.cat is tried.
    // The variable is removed right after the call so that it does not steer later lookups.
    setenv("NLSPATH", (folder + "/%N").c_str(), 1);
    nl_catd catalogue = catopen("tavelin.cat", NL_CAT_LOCALE);
    unsetenv("NLSPATH");
    return catalogue;
  }
};

TEST_F(IdentifierTexts, WithoutCatalogueTheBuiltInTextsAndTheLibrarysNamesStand) {
  struct Case {
    AttributeIdentifier id;
    const char* text;
    bool succeeds;
  };
  // The first three texts come from the built-in table. An unknown identifier still gets a text to
  // show, so a caller learns of the failure from the result alone.
  const Case cases[] = {
      {105, "descriptor", true},
      {3491, "QMV", true},
      {362, "Tumble", true},
      {104, "Job Attribute 104", true},        // not in the table: the library names it
      {99999, "missing message", false},       // nothing knows it
      {0, "missing message", false},
      {-5, "missing message", false},
  };
  for (const Case& row : cases) {
    int result = 0;
    EXPECT_EQ(stateText(row.id, &result), row.text) << row.id;
    // Compares success only; the message shows the actual code.
    EXPECT_EQ(result == 0, row.succeeds) << row.id << " result " << result;
  }
}

TEST_F(IdentifierTexts, TheBuiltCatalogueHoldsEveryBuiltInText) {
  const std::string folder = tavelin::test::binDir() + "/../share/tavelin/nls/default";
  Gui_msg_catd = openCatalogue(folder);
  ASSERT_NE(Gui_msg_catd, reinterpret_cast<nl_catd>(-1)) << "no tavelin.cat in " << folder;
  for (const IdentifierText& entry : kIdentifierTexts) {
    // Asks the catalogue directly with a default that no entry should have. stateText alone would
    // not notice a gap, because it falls back to the same built-in text.
    EXPECT_EQ(std::string(catgets(Gui_msg_catd, 1, entry.identifier, "<absent>")), entry.text) << entry.identifier;
    EXPECT_EQ(stateText(entry.identifier), entry.text) << entry.identifier;
  }
}

TEST_F(IdentifierTexts, ACatalogueTextReplacesTheBuiltInOne) {
  const std::string folder = ::testing::TempDir() + "/value_texts_catalogue";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  {
    // The inner block closes the stream, so the message file is complete on disk before gencat
    // reads it.
    std::ofstream source(folder + "/tavelin.msg");
    // The message number within set 1 is the identifier itself. 107 is left out on purpose for the
    // check of the default below.
    source << "$set 1\n105 Beschreibung\n361 Duplex (long edge)\n";
  }
  const auto made = tavelin::test::runProgram({"/usr/bin/gencat", folder + "/tavelin.cat", folder + "/tavelin.msg"});
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  Gui_msg_catd = openCatalogue(folder);
  ASSERT_NE(Gui_msg_catd, reinterpret_cast<nl_catd>(-1));
  EXPECT_EQ(stateText(105), "Beschreibung");
  EXPECT_EQ(stateText(361), "Duplex (long edge)");
  EXPECT_EQ(stateText(107), "state");  // the message is missing: the built-in default
  // Identifier values take their display text through the same lookup, so the replacement shows
  // there as well.
  Value plex(identifier(361));
  EXPECT_EQ(displayText(plex.get()), "Duplex (long edge)");
}

}  // namespace
