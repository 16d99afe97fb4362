// How a request's filter tree judges a result object: every relation code,
// and/or/not nodes, the owner filter of the user who runs the program.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <string>

#include "request_private.h"

namespace {

// A job with a name, an owner, a state and a copy count.
ResultObject sampleJob(const std::string& owner) {
  // The object is filled in directly, without a server, so the filter tests depend only on the
  // values below. The numeric identifiers have to be the ones the library resolves names such as
  // "job-name" and "copy-count" to, or the filters would find the attributes absent.
  ResultObject job;
  job.objectClass = CLASS_JOB;
  auto add = [&job](AttributeIdentifier id, ValuePtr value) {
    RequestAttribute attribute;
    attribute.objectClass = CLASS_JOB;
    attribute.identifier = id;
    // The syntax is copied from the value before the value is moved away in the next line.
    // Reversing the two would read through an empty pointer.
    attribute.syntax = value->syntax;
    attribute.values.push_back(std::move(value));
    job.attributes.attributes.push_back(std::move(attribute));
  };
  ValuePtr name = valueMake(SYNTAX_SIMPLE_NAME);
  // Mixed case and a blank in the name let the approximate match succeed where a plain comparison
  // with "annualreport" would fail.
  name->text = "Annual Report";
  add(133, std::move(name));
  ValuePtr ownerValue = valueMake(SYNTAX_DIST_NAME_STRING);
  ValuePtr part = valueMake(SYNTAX_TEXT);
  part->text = owner;
  // The owner is a distinguished name with a single part, the bare user name without a host.
  ownerValue->parts.push_back(std::move(part));
  add(134, std::move(ownerValue));
  ValuePtr state = valueMake(SYNTAX_IDENTIFIER);
  state->number = 251;  // pending
  add(248, std::move(state));
  ValuePtr copies = valueMake(SYNTAX_CARDINAL);
  // Compared as text, "3" would sort after "10". The less-or-equal and greater-or-equal rows with
  // "10" therefore fail unless numbers are compared as numbers.
  copies->number = 3;
  add(352, std::move(copies));
  return job;
}

// Uses the effective user, and gives an empty name if that user has no password entry.
std::string me() {
  const passwd* entry = getpwuid(geteuid());
  return entry ? entry->pw_name : "";
}

// One filter item and the verdict it must give on the sample job.
struct FilterCase {
  const char* what;
  const char* attribute;
  int relation;
  const char* value;  // as text, parsed by the attribute's syntax (or kept as text)
  bool matches;
};

// Filters are opened on the fixture's request, and the tests never close them one by one.
class FilterMatch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DPAOpenRequest(&request_, REQUEST_LIST, nullptr), PS_OK); }
  void TearDown() override { DPACloseRequest(request_); }
  RequestHandle request_ = nullptr;
};

TEST_F(FilterMatch, EveryRelation) {
  const FilterCase cases[] = {
      {"equal name", "job-name", RELATION_EQUAL, "Annual Report", true},
      {"other name", "job-name", RELATION_EQUAL, "Report", false},
      {"prefix", "job-name", RELATION_PREFIX, "Annual", true},
      {"prefix not at start", "job-name", RELATION_PREFIX, "Report", false},
      {"suffix", "job-name", RELATION_SUFFIX, "Report", true},
      {"contains", "job-name", RELATION_CONTAINS, "al Re", true},
      {"contains nothing like it", "job-name", RELATION_CONTAINS, "memo", false},
      {"approximate ignores case and blanks", "job-name", RELATION_APPROXIMATE, "annualreport", true},
      {"present", "job-name", RELATION_PRESENT, nullptr, true},
      {"absent attribute", "job-comment", RELATION_PRESENT, nullptr, false},
      {"less or equal, numerically", "copy-count", RELATION_LESS_EQUAL, "10", true},
      {"greater or equal, numerically", "copy-count", RELATION_GREATER_EQUAL, "10", false},
      {"greater or equal, equal", "copy-count", RELATION_GREATER_EQUAL, "3", true},
      {"state by name", "current-job-state", RELATION_EQUAL, "pending", true},
      {"other state", "current-job-state", RELATION_EQUAL, "held", false},
      {"owner by name", "job-owner", RELATION_EQUAL, "somebody-else", false},
  };
  const ResultObject job = sampleJob("alice");
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row opens a new top node, which takes the place of the one before it. If the old ones
    // stayed in force, the first row that does not match would make all later rows fail as well.
    FilterHandle top = nullptr;
    ASSERT_EQ(DPAOpenFilter(request_, nullptr, FILTER_AND, &top), PS_OK);
    // The rows for RELATION_PRESENT pass a null value, since only the existence of the attribute
    // counts. Other relations need a value.
    ASSERT_EQ(DPASetFilterItem(request_, top, c.relation, c.attribute, c.value), PS_OK);
    EXPECT_EQ(requestFilterMatches(*request_, job), c.matches);
  }
}

TEST_F(FilterMatch, TheCurrentUserStandsForAColon) {
  FilterHandle top = nullptr;
  ASSERT_EQ(DPAOpenFilter(request_, nullptr, FILTER_AND, &top), PS_OK);
  ASSERT_EQ(DPASetFilterItem(request_, top, RELATION_EQUAL, "1.0.10175.1.3.1.3", ":"), PS_OK);
  EXPECT_TRUE(requestFilterMatches(*request_, sampleJob(me())));
  // The extra letter rules out that ":" matches any owner at all or only compares the beginning of
  // the name.
  EXPECT_FALSE(requestFilterMatches(*request_, sampleJob(me() + "x")));
}

TEST_F(FilterMatch, AndOrNotNodes) {
  const ResultObject job = sampleJob("alice");
  // pending && (name == "x" || copies >= 2) && !(owner == "bob")
  FilterHandle top = nullptr, either = nullptr, negated = nullptr;
  // For alice the state is pending, the name is not "x" but 3 copies are at least 2, and the owner
  // is not bob, so all three branches hold. For bob only the negated branch changes, and that
  // alone must turn the result to false.
  ASSERT_EQ(DPAOpenFilter(request_, nullptr, FILTER_AND, &top), PS_OK);
  ASSERT_EQ(DPASetFilterItem(request_, top, RELATION_EQUAL, "current-job-state", "pending"), PS_OK);
  ASSERT_EQ(DPAOpenFilter(request_, top, FILTER_OR, &either), PS_OK);
  ASSERT_EQ(DPASetFilterItem(request_, either, RELATION_EQUAL, "job-name", "x"), PS_OK);
  ASSERT_EQ(DPASetFilterItem(request_, either, RELATION_GREATER_EQUAL, "copy-count", "2"), PS_OK);
  ASSERT_EQ(DPAOpenFilter(request_, top, FILTER_NOT, &negated), PS_OK);
  ASSERT_EQ(DPASetFilterItem(request_, negated, RELATION_EQUAL, "job-owner", "bob"), PS_OK);
  EXPECT_TRUE(requestFilterMatches(*request_, job));
  EXPECT_FALSE(requestFilterMatches(*request_, sampleJob("bob")));
  // An empty top node switches filtering off.
  FilterHandle empty = nullptr;
  ASSERT_EQ(DPAOpenFilter(request_, nullptr, FILTER_AND, &empty), PS_OK);
  // The same job was rejected by the previous tree, so a match here shows that the newer, empty
  // top node is the one in use.
  EXPECT_TRUE(requestFilterMatches(*request_, sampleJob("bob")));
  EXPECT_EQ(CC_FilterIsEmpty(request_), 0);
}

TEST_F(FilterMatch, BadItemsAreRefusedWithAReason) {
  FilterHandle top = nullptr;
  ASSERT_EQ(DPAOpenFilter(request_, nullptr, FILTER_AND, &top), PS_OK);
  EXPECT_EQ(DPASetFilterItem(request_, top, RELATION_EQUAL, "copy-count", "many"), PS_BAD_TEXT);
  EXPECT_EQ(DPASetFilterItem(request_, top, RELATION_EQUAL, "no-such-attribute", "1"), PS_UNKNOWN_ATTRIBUTE);
  // 64 is not a relation code, and 3 further down is not a node kind. Both are refused as bad
  // arguments before any text is looked at.
  EXPECT_EQ(DPASetFilterItem(request_, top, 64, "job-name", "x"), PS_BAD_ARGUMENT);
  EXPECT_EQ(DPASetFilterItem(request_, top, RELATION_EQUAL, "job-name", nullptr), PS_BAD_ARGUMENT);
  EXPECT_EQ(DPAOpenFilter(request_, nullptr, 3, &top), PS_BAD_ARGUMENT);
  int count = 0;
  while (DPAGetNextWarningOrError(request_, nullptr, nullptr, nullptr, nullptr) == PS_OK) ++count;
  // Each of the five refused calls leaves exactly one message, the bad arguments included.
  EXPECT_EQ(count, 5);
}

}  // namespace
