// Making values from texts and numbers, the library's own parser, the
// conversions of "supported" values (numbers-up ranges become numbers) and
// the positions of identifiers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui_test_values.h"

// The tests make values, convert them and compare the outcome as short strings of syntax number
// and display text, so that one literal checks both. A raw pointer filled by a call is handed to a
// Value, which frees it, before the same pointer is used for the next result. Lists under
// conversion live in a Converted record, because a conversion can change both the array and its
// count. Out parameters often start at an impossible number, so a call that writes nothing is
// noticed.
GUI_TEST_GLOBALS

using namespace guitest;

namespace {

// The syntax and text of a made value, or "13" when none was made.
std::string madeFromText(const char* text, ValueSyntax syntax) {
  // Starts as null so that a failing call which still leaves a value shows up: the result then
  // reads "13 with a value" and matches no row.
  AttrValue* value = nullptr;
  const int result = GUI_TextToDPA(status(), text, &value, syntax);
  // Takes ownership before the result is looked at, so the value is freed on both returns.
  Value owned(value);
  if (result != GUI_SUCCESS) return std::to_string(result) + (value ? " with a value" : "");
  return std::to_string(CC_AVType(value)) + " " + displayText(value);
}

// Text without digits still makes a cardinal, of 0, while a null text is refused. An empty text is
// a real value, hence the expected "28 " with nothing after the space.
TEST(ValueMakers, FromText) {
  const struct {
    const char* text;
    ValueSyntax syntax;
    const char* made;
  } cases[] = {
      {"12", SYNTAX_CARDINAL, "1 12"},
      {"no digits", SYNTAX_CARDINAL, "1 0"},
      {"a desk", SYNTAX_DESCRIPTOR, "5 a desk"},
      {"a note", SYNTAX_MESSAGE, "16 a note"},
      {"report", SYNTAX_SIMPLE_NAME, "27 report"},
      {"some text", SYNTAX_TEXT, "28 some text"},
      {"iso-a4", SYNTAX_NAME_OR_OID, "18 iso-a4"},
      {"", SYNTAX_TEXT, "28 "},
      {"360", SYNTAX_IDENTIFIER, "13"},
      {"1", SYNTAX_BOOLEAN, "13"},
      {nullptr, SYNTAX_TEXT, "13"},
  };
  // A null char pointer must not be streamed, so the message prints the word NULL for that row.
  for (const auto& row : cases)
    EXPECT_EQ(madeFromText(row.text, row.syntax), row.made) << (row.text ? row.text : "NULL") << " as " << row.syntax;

  // A simple name counts its bytes in 16 bits: a longer text is refused, not cut.
  EXPECT_EQ(madeFromText(std::string(70000, 'x').c_str(), SYNTAX_SIMPLE_NAME), "13");
  // The inner value of a name-or-OID made from text is a simple name of code set 5.
  AttrValue* value = nullptr;
  ASSERT_EQ(GUI_TextToDPA(status(), "iso-a4", &value, SYNTAX_NAME_OR_OID), GUI_SUCCESS);
  Value owned(value);
  AttrValue* inner = nullptr;
  ASSERT_EQ(CC_AVGetNameOrOID(status(), value, &inner), 0);
  // The inner value is owned apart from the outer one, so each has its own Value.
  Value ownedInner(inner);
  EXPECT_EQ(CC_AVType(inner), SYNTAX_SIMPLE_NAME);
}

std::string madeFromNumber(int number, ValueSyntax syntax) {
  AttrValue* value = nullptr;
  const int result = GUI_IntegerToDPA(status(), number, &value, syntax);
  Value owned(value);
  if (result != GUI_SUCCESS) return std::to_string(result);
  int read = -999;
  GUI_DPAToInteger(status(), value, &read);
  const std::string text = displayText(value);
  // Some syntaxes, such as Boolean and integer, have no display text; for them the number read
  // back is shown. For a real the text "2.50" is used and the number is ignored.
  return std::to_string(CC_AVType(value)) + " " + (text == "<none>" ? std::to_string(read) : text);
}

// A real is given in hundredths, so 250 makes 2.50. The wide numbers show what is cut off: 0x100
// has a low byte of 0 and is false, 0x102 has 2 and is true, and 0x10002 keeps 2 in its low 16
// bits.
TEST(ValueMakers, FromNumber) {
  const struct {
    int number;
    ValueSyntax syntax;
    const char* made;
  } cases[] = {
      {1, SYNTAX_BOOLEAN, "0 1"},
      {0x100, SYNTAX_BOOLEAN, "0 0"},  // the low byte
      {0x102, SYNTAX_BOOLEAN, "0 1"},
      {12, SYNTAX_CARDINAL, "1 12"},
      {3600, SYNTAX_DELTA_TIME, "4 3600"},
      {-5, SYNTAX_INTEGER, "12 -5"},
      {99, SYNTAX_MAXIMUM_INTEGER, "15 99"},
      {4, SYNTAX_POSITIVE_INTEGER, "22 4"},
      {250, SYNTAX_REAL, "23 2.50"},
      {0x10002, SYNTAX_SIDES, "26 2"},  // the low 16 bits
      {30, SYNTAX_PRIORITY, "75 30"},
      {5, SYNTAX_TEXT, "13"},
      {5, SYNTAX_IDENTIFIER, "13"},
  };
  for (const auto& row : cases) EXPECT_EQ(madeFromNumber(row.number, row.syntax), row.made) << row.number << " as " << row.syntax;
}

TEST(ValueMakers, ResultsProfileCarriesOnlyTheCopyCount) {
  AttrValue* value = nullptr;
  ASSERT_EQ(GUI_IntegerToDPA(status(), 3, &value, SYNTAX_RESULTS_PROFILE), GUI_SUCCESS);
  Value owned(value);
  AttrValue *first = nullptr, *second = nullptr, *third = nullptr, *bin = nullptr;
  // A pointer rather than a number, so that a missing count can be told from 0. The caller frees
  // it.
  long* copies = nullptr;
  ASSERT_EQ(CC_AVGetResultsProfile(status(), value, &first, &second, &third, &copies, &bin), 0);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_EQ(bin, nullptr);
  ASSERT_NE(copies, nullptr);
  EXPECT_EQ(*copies, 3);
  std::free(copies);
}

TEST(ValueMakers, BooleanFromTheLowByte) {
  // 0x100 is not zero as an int but its low byte is, so it reads as false; -1 has the low byte
  // 0xFF and reads as true.
  for (const auto& [flag, truth] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0x100, 0}, {-1, 1}}) {
    AttrValue* value = nullptr;
    ASSERT_EQ(GUI_BooleanToDPA(status(), flag, &value), GUI_SUCCESS);
    Value owned(value);
    int read = -1;
    CC_AVGetBoolean(status(), value, &read);
    EXPECT_EQ(read, truth) << flag;
  }
}

// The caller names no syntax: attribute 133 makes a simple name of the text, while 285 refuses
// "many". On refusal the value stays null and the message belongs to the caller, who frees it.
TEST(ValueMakers, LookupValueParsesByTheAttributesSyntax) {
  AttrValue* value = nullptr;
  char* message = nullptr;
  ASSERT_EQ(GUI_LookupValue(status(), CLASS_JOB, 133, "report", &value, &message), 0);
  Value owned(value);
  EXPECT_EQ(message, nullptr);
  EXPECT_EQ(CC_AVType(value), SYNTAX_SIMPLE_NAME);
  EXPECT_EQ(displayText(value), "report");

  AttrValue* refused = nullptr;
  EXPECT_NE(GUI_LookupValue(status(), CLASS_JOB, 285, "many", &refused, &message), 0);
  EXPECT_EQ(refused, nullptr);
  ASSERT_NE(message, nullptr);  // the request's own words
  EXPECT_NE(std::string(message).find("number-of-documents"), std::string::npos) << message;
  std::free(message);
}

// A value record for the conversions, freed at the end.
struct Converted {
  // Handed to the conversion by address. The destructor frees whatever array and count it holds at
  // the end, not those it was built with.
  WidgetValueData data{nullptr, 0, 0};
  // Takes over the values. The record must not be copied, since both copies would free the same
  // list.
  explicit Converted(std::vector<AttrValue*> values) {
    data.count = static_cast<int>(values.size());
    // One slot more than needed, so an empty list also asks for a block of non-zero size.
    data.values = static_cast<AttrValue**>(std::calloc(values.size() + 1, sizeof(AttrValue*)));
    for (size_t i = 0; i < values.size(); ++i) data.values[i] = values[i];
  }
  ~Converted() { GUI_FreeAVList(status(), data.values, data.count); }
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (int i = 0; i < data.count; ++i)
      all.push_back(data.values[i] ? std::to_string(CC_AVType(data.values[i])) + " " + displayText(data.values[i])
                                   : "<empty>");
    return all;
  }
};

AttrValue* range(long low, long high) {
  AttrValue* value = nullptr;
  CC_AVCreateCardinalRange(status(), &value, low, high);
  return value;
}

// The range 1:4 gives four entries and the name one, so two values become five, in their old
// order. Both ends of a range count, so 6:6 gives exactly one entry.
TEST(ValueConversions, NumbersUpRangesBecomeOneCardinalEach) {
  Converted list({wrap(CC_AVCreateNumbersUpSupported, range(1, 4)),
                  wrap(CC_AVCreateNumbersUpSupported, wrap(CC_AVCreateNameOrOID, identifier(126)))});
  EXPECT_EQ(GUI_ConvertDatatypes(status(), &list.data, SYNTAX_CARDINAL_OR_NAME_OR_OID), GUI_SUCCESS);
  EXPECT_EQ(list.texts(), (std::vector<std::string>{"34 1", "34 2", "34 3", "34 4", "34 None"}));

  Converted single({wrap(CC_AVCreateNumbersUpSupported, cardinal(2)),
                    wrap(CC_AVCreateNumbersUpSupported, range(6, 6))});
  EXPECT_EQ(GUI_ConvertDatatypes(status(), &single.data, SYNTAX_CARDINAL_OR_NAME_OR_OID), GUI_SUCCESS);
  EXPECT_EQ(single.texts(), (std::vector<std::string>{"34 2", "34 6"}));
}

// Without the limit this one value would ask for 2147483647 entries. Expansion stops at 1000, and
// as the range begins at 1 the last entry, at index 999, reads 1000.
TEST(ValueConversions, AServersHugeRangeIsExpandedOnlySoFar) {
  Converted list({wrap(CC_AVCreateNumbersUpSupported, range(1, 2147483647))});
  EXPECT_EQ(GUI_ConvertDatatypes(status(), &list.data, SYNTAX_CARDINAL_OR_NAME_OR_OID), GUI_SUCCESS);
  ASSERT_EQ(list.data.count, 1000);
  EXPECT_EQ(displayText(list.data.values[999]), "1000");
}

AttrValue* oneName(const char* text) {
  AttrValue* value = nullptr;
  CC_AVCreateDistNameStringText(status(), &value, text);
  return value;
}

// Success does not mean that every slot is filled: a cardinal with target 34 gives result 1 and an
// empty slot. So whoever reads a converted list has to check each slot for null.
TEST(ValueConversions, EachRuleAndTheEmptySlots) {
  struct Case {
    const char* what;
    std::vector<AttrValue*> values;
    ValueSyntax target;
    int result;
    std::vector<std::string> texts;
  };
  Case cases[] = {
      {"names to simple names", {oneName("p1")}, 27, 1, {"27 p1"}},
      {"name-or-OID to finishing", {wrap(CC_AVCreateNameOrOID, simpleName("staple"))}, 46, 1, {"46 <none>"}},
      {"name-or-OID to media", {wrap(CC_AVCreateNameOrOID, simpleName("iso-a4"))}, 67, 1, {"67 <none>"}},
      {"sequence to name-or-OID", {wrap(CC_AVCreateNameOrOIDSeq, wrap(CC_AVCreateNameOrOID, simpleName("a")))},
       18, 1, {"18 a"}},
      {"no rule for the target", {wrap(CC_AVCreateNameOrOID, simpleName("a")), cardinal(3)}, 27, 13,
       {"<empty>", "<empty>"}},
      {"a syntax without rules is no failure", {cardinal(3)}, 34, 1, {"<empty>"}},
      {"nothing to convert", {}, 34, 1, {}},
  };
  for (Case& row : cases) {
    // The record now owns the row's values and frees them at the end of this pass, so row.values
    // must not be used again afterwards.
    Converted list(row.values);
    EXPECT_EQ(GUI_ConvertDatatypes(status(), &list.data, row.target), row.result) << row.what;
    EXPECT_EQ(list.texts(), row.texts) << row.what;
  }
  EXPECT_EQ(GUI_ConvertDatatypes(status(), nullptr, 27), GUI_SUCCESS);
}

TEST(ValueConversions, DistinguishedNamesAndSimpleNames) {
  AttrValue* made = nullptr;
  // Declared outside the block so that it outlives the two parts, which are freed at the closing
  // brace. The name read below must therefore not depend on them.
  Value twoParts;
  {
    Value first(textValue("p1")), second(textValue("srv"));
    AttrValue* dn = nullptr;
    ASSERT_EQ(CC_AVCreateDistNameString(status(), &dn, first.get(), second.get()), 0);
    twoParts.reset(dn);
  }
  ASSERT_EQ(DistNameString2SimpleName(status(), twoParts.get(), &made), 0);
  Value simple(made);
  EXPECT_EQ(CC_AVType(made), SYNTAX_SIMPLE_NAME);
  EXPECT_EQ(displayText(made), "p1");  // the first part only

  // Writes over made, which is fine because simple already owns the value made before.
  ASSERT_EQ(SimpleName2DistNameString(status(), simple.get(), &made), 0);
  Value back(made);
  EXPECT_EQ(CC_AVType(made), SYNTAX_DIST_NAME_STRING);
  EXPECT_EQ(displayText(made), "p1");

  // A null name is accepted and still makes a distinguished name, one without text.
  ASSERT_EQ(SimpleName2DistNameString(status(), nullptr, &made), 0);
  Value currentUser(made);
  EXPECT_EQ(CC_AVType(made), SYNTAX_DIST_NAME_STRING);
  EXPECT_EQ(displayText(made), "<none>");  // without text
}

TEST(ValueConversions, FinishingAndMediaWrapTheName) {
  Value name(wrap(CC_AVCreateNameOrOID, simpleName("staple")));
  AttrValue* made = nullptr;
  ASSERT_EQ(NameOrOID2Finishing(status(), name.get(), &made), 0);
  Value finishing(made);
  AttrValue* inner = nullptr;
  // Starts at -1 so that the expected 0 must have been written by the call.
  int first = -1;
  ASSERT_EQ(CC_AVGetFinishing(status(), made, &inner, &first), 0);
  Value ownedInner(inner);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(displayText(inner), "staple");

  ASSERT_EQ(NameOrOID2PageMediaSelect(status(), name.get(), &made), 0);
  Value media(made);
  int second = -1;
  ASSERT_EQ(CC_AVGetMediaSelect(status(), made, &inner, &second), 0);
  Value ownedMedium(inner);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(displayText(inner), "staple");
}

TEST(ValueConversions, IdToIntegerPositionsOfPlex) {
  // The values 360, 361 and 362 have positions 0, 1 and 2 under attribute 689. A value outside
  // that set gives -1, and so do the attributes 359 and 690 even for a value that 689 knows.
  const struct {
    AttributeIdentifier attribute, value;
    int index;
  } cases[] = {{689, 360, 0}, {689, 361, 1}, {689, 362, 2}, {689, 126, -1}, {359, 360, -1}, {690, 361, -1}};
  for (const auto& row : cases) {
    Value value(identifier(row.value));
    // Neither a position nor -1, so the rows that expect -1 also prove that the index is written
    // when nothing is found.
    int index = 42;
    IdToInteger(status(), row.attribute, value.get(), &index);
    EXPECT_EQ(index, row.index) << row.attribute << " " << row.value;
  }
}

TEST(AttributeValueLists, FindAttr) {
  // The wanted identifier stands at 2 and 3, and the first place wins. It is found through a
  // separate object, so values are compared by content and not by address. With a count of 2 the
  // search ends before index 2 and finds nothing.
  AttrValue* values[] = {identifier(360), cardinal(2), identifier(361), identifier(361)};
  Value wanted(identifier(361)), missing(identifier(362));
  EXPECT_EQ(GUI_FindAttr(status(), wanted.get(), values, 4), 2);
  EXPECT_EQ(GUI_FindAttr(status(), missing.get(), values, 4), -1);
  EXPECT_EQ(GUI_FindAttr(status(), wanted.get(), values, 2), -1);
  EXPECT_EQ(GUI_FindAttr(status(), wanted.get(), values, 0), -1);
  EXPECT_EQ(GUI_FindAttr(status(), wanted.get(), nullptr, 4), -1);
  // The array is a local variable, so its values are deleted one by one.
  for (AttrValue* value : values) CC_AVDel(status(), value);
  GUI_FreeAVList(status(), nullptr, 3);  // does nothing
}

}  // namespace
