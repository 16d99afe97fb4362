// Filter expressions (option letter f): the filter tree each expression
// gives (the top-level filter T holds the rest), and the status id of each
// fault.
#include <clocale>

#include "grammar_test_util.h"

namespace {

using grammar_test::filterOf;
using grammar_test::Request;
using grammar_test::statusText;

// Each row is parsed into a fresh list request, and the resulting filter is rendered in prefix
// form, such as "AND(NOT(job-name==1))", and compared with the row. The outermost AND is the
// top-level filter and is there even for a single comparison. Further tests cover what a row
// cannot show: very deep nesting, a second parse into the same request, and cancelling a filter.
struct FilterCase {
  const char* expression;
  CliStatus status;
  const char* tree;  // items of a filter come before its child filters
};

// The quotes make the empty expression and the one made only of blanks distinguishable in a
// failure report.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.expression); }

class FilterExpression : public ::testing::TestWithParam<FilterCase> {
 protected:
  static void SetUpTestSuite() { std::setlocale(LC_ALL, "C.UTF-8"); }
};

TEST_P(FilterExpression, GivesTheTree) {
  const FilterCase& c = GetParam();
  Request request(REQUEST_LIST);
  EXPECT_EQ(statusText(CLI__ParseFilterExp(request.handle, c.expression)), statusText(c.status));
  // After a fault only the status is checked, so these tests promise nothing about what the
  // request then holds.
  if (c.status == CLI_SUCCESS) {
    EXPECT_EQ(filterOf(request.handle), c.tree);
  }
}

// Since "||" binds tighter, "1 && 2 || 3" gives AND(1, OR(2, 3)). A filter's own comparisons are
// printed before its child filters, so "1 || 2 && 3" shows 3 first although it was written last.
// Parentheses that change no grouping leave no level behind. A "!" must be followed by a
// parenthesis. In "job-name===x" the relation is "==", and the "=" left over cannot start a value.
const FilterCase filterCases[] = {
    // Items and the eight relations.
    {"job-name==1", CLI_SUCCESS, "AND(job-name==1)"},
    {"  job-name  ==  1  ", CLI_SUCCESS, "AND(job-name==1)"},
    {"job-copies<=2", CLI_SUCCESS, "AND(job-copies<=2)"},
    {"job-copies>=2", CLI_SUCCESS, "AND(job-copies>=2)"},
    {"job-name*", CLI_SUCCESS, "AND(job-name*)"},
    {"job-name=*rep", CLI_SUCCESS, "AND(job-name=*rep)"},
    {"job-name*=*por", CLI_SUCCESS, "AND(job-name*=*por)"},
    {"job-name*=ort", CLI_SUCCESS, "AND(job-name*=ort)"},
    {"job-name~=Report", CLI_SUCCESS, "AND(job-name~=Report)"},
    {"job-owner==':'", CLI_SUCCESS, "AND(job-owner==:)"},
    {"job-name==my print job", CLI_SUCCESS, "AND(job-name==my print job)"},
    {"current-job-state==held", CLI_SUCCESS, "AND(current-job-state==held)"},
    {"1.0.10175.1.3.1.1==x", CLI_SUCCESS, "AND(job-name==x)"},
    // Apostrophes keep "&", "|" and parentheses in a value.
    {"job-name=='Q&A (draft)' && job-owner==bob", CLI_SUCCESS, "AND(AND(job-name==Q&A (draft), job-owner==bob))"},
    {"job-name==it's && job-owner==bob", CLI_SUCCESS, "AND(AND(job-name==it's, job-owner==bob))"},
    // "&&", "||", "!" and parentheses: "||" binds tighter, both group right.
    {"job-name==1 && job-owner==2", CLI_SUCCESS, "AND(AND(job-name==1, job-owner==2))"},
    {"job-name==1 && job-owner==2 || job-copies==3", CLI_SUCCESS,
     "AND(AND(job-name==1, OR(job-owner==2, job-copies==3)))"},
    {"job-name==1 || job-owner==2 && job-copies==3", CLI_SUCCESS,
     "AND(AND(job-copies==3, OR(job-name==1, job-owner==2)))"},
    {"job-name==1 && job-owner==2 && job-copies==3", CLI_SUCCESS,
     "AND(AND(job-name==1, AND(job-owner==2, job-copies==3)))"},
    {"job-name==1 || job-owner==2 || job-copies==3", CLI_SUCCESS,
     "AND(OR(job-name==1, OR(job-owner==2, job-copies==3)))"},
    {"!(job-name==1) && job-owner==2", CLI_SUCCESS, "AND(AND(job-owner==2, NOT(job-name==1)))"},
    {"(job-name==1 || job-owner==2) && job-copies==3", CLI_SUCCESS,
     "AND(AND(job-copies==3, OR(job-name==1, job-owner==2)))"},
    {"job-name==1 && (job-owner==2 || job-copies==3)", CLI_SUCCESS,
     "AND(AND(job-name==1, OR(job-owner==2, job-copies==3)))"},
    {"job-name==1 || (job-owner==2 && job-copies==3)", CLI_SUCCESS,
     "AND(OR(job-name==1, AND(job-owner==2, job-copies==3)))"},
    {"(job-name==1)", CLI_SUCCESS, "AND(job-name==1)"},
    {"!(job-name==1)", CLI_SUCCESS, "AND(NOT(job-name==1))"},
    {"! ( job-name==1 )", CLI_SUCCESS, "AND(NOT(job-name==1))"},
    {"!(!(job-name==1))", CLI_SUCCESS, "AND(NOT(NOT(job-name==1)))"},
    {"((job-name==1))", CLI_SUCCESS, "AND(job-name==1)"},
    // Faults.
    {"", CLI_EMPTY_FILTER, ""},
    {"   ", CLI_EMPTY_FILTER, ""},
    {"()", CLI_EMPTY_FILTER, ""},
    {"job-name==1 &&", CLI_EMPTY_FILTER, ""},
    {"!job-name==1", CLI_NOT_WITHOUT_PAREN, ""},
    {"(job-name==1", CLI_UNBALANCED, ""},
    {"!(job-name==1", CLI_UNBALANCED, ""},
    {"!", CLI_NOTHING_TO_NEGATE, ""},
    {"job-name==1 && !", CLI_NOTHING_TO_NEGATE, ""},
    {"&& job-name==1", CLI_NOTHING_LEFT_OF_OPERATOR, ""},
    {"|| job-name==1", CLI_NOTHING_LEFT_OF_OPERATOR, ""},
    {"job-copies>2", CLI_BAD_RELATION, ""},
    {"job-copies<2", CLI_BAD_RELATION, ""},
    {"job-name!=1", CLI_BAD_RELATION, ""},
    {"job-name=1", CLI_BAD_RELATION, ""},
    {"job-name", CLI_BAD_RELATION, ""},
    {"job-name==1 & job-owner==2", CLI_BAD_RELATION, ""},
    {"job-name==1 | job-owner==2", CLI_BAD_RELATION, ""},
    // Two comparisons need a logical operator between them.
    {"job-name==a job-owner==b", CLI_BAD_RELATION, ""},
    {"job-name* job-owner", CLI_BAD_RELATION, ""},
    {"(job-name==1) job-owner==2", CLI_BAD_RELATION, ""},
    {"!(job-name==1) job-owner==2", CLI_BAD_RELATION, ""},
    {"==1", CLI_EMPTY_NAME, ""},
    {"job-name==1 && )", CLI_EMPTY_NAME, ""},
    {"job-name==", CLI_VALUE_MISSING, ""},
    {"job-name=='abc", CLI_VALUE_MISSING, ""},
    {"job-name===x", CLI_VALUE_MISSING, ""},
    {"no-such-attribute==1", CLI_LIBRARY_FAILED, ""},
};

// The test number is the index of the row, counted from 0, which helps to find a failing
// expression in the table.
INSTANTIATE_TEST_SUITE_P(Cases, FilterExpression, ::testing::ValuesIn(filterCases));

TEST(FilterExpressionLimits, DeepNestingEndsWithAStatusNotACrash) {
  // An expression comes from the user, so its depth has no natural bound. The parser must give up
  // with a status before nesting like this exhausts the stack.
  std::string nested(5000, '(');
  nested += "job-name==1" + std::string(5000, ')');
  Request request(REQUEST_LIST);
  EXPECT_EQ(CLI__ParseFilterExp(request.handle, nested.c_str()), CLI_NO_TOKEN_MEMORY);

  std::string chain = "job-name==1";
  // A chain without parentheses nests as well, because "&&" groups to the right: "1 && 2 && 3" is
  // AND(1, AND(2, 3)), so 5000 operators would make a tree about 5000 levels deep.
  for (int i = 0; i < 5000; ++i) chain += " && job-name==1";
  Request chained(REQUEST_LIST);
  EXPECT_EQ(CLI__ParseFilterExp(chained.handle, chain.c_str()), CLI_NO_TOKEN_MEMORY);
}

TEST(FilterExpressionLimits, ModerateNestingParses) {
  // Together with the test above, this places the depth limit somewhere between 50 and 5000
  // levels.
  std::string nested(50, '(');
  nested += "job-name==1" + std::string(50, ')');
  Request request(REQUEST_LIST);
  EXPECT_EQ(CLI__ParseFilterExp(request.handle, nested.c_str()), CLI_SUCCESS);
  // All 50 pairs of parentheses are redundant, so the tree equals that of the bare comparison.
  EXPECT_EQ(filterOf(request.handle), "AND(job-name==1)");
}

TEST(FilterExpressionLimits, ASecondExpressionReplacesTheFirst) {
  Request request(REQUEST_LIST);
  EXPECT_EQ(CLI__ParseFilterExp(request.handle, "job-name==1"), CLI_SUCCESS);
  // The second parse must succeed on a request that already holds a filter, and the two are not
  // joined: no trace of job-name==1 may remain.
  EXPECT_EQ(CLI__ParseFilterExp(request.handle, "job-owner==2"), CLI_SUCCESS);
  EXPECT_EQ(filterOf(request.handle), "AND(job-owner==2)");
}

TEST(DefaultFilter, OffSwitchIsAnEmptyTopFilter) {
  Request request(REQUEST_LIST);
  EXPECT_EQ(CLI__ParseFilterExp(request.handle, "job-name==1"), CLI_SUCCESS);
  // A filter is set first so that the test shows it being dropped. What remains is a top-level
  // filter without conditions, rendered "AND()", and not a request without one.
  EXPECT_EQ(CancelFilters(request.handle), CLI_SUCCESS);
  EXPECT_EQ(filterOf(request.handle), "AND()");
}

}  // namespace
