// Attribute expressions (option letter x): what each expression sets in a
// request of each command, and the status id of each fault.
#include <clocale>

#include "grammar_test_util.h"

namespace {

using grammar_test::attributesOf;
using grammar_test::Request;
using grammar_test::statusText;

// Each row of the table is parsed into a fresh request, which is then rendered as text and
// compared with the row. The text is compared for failing rows too, because items parsed before
// the fault stay in the request. Inputs that do not fit the table, such as a null text, invalid
// bytes and filters, have tests of their own below. Parsing converts the text by the current
// locale, so a UTF-8 locale has to be set first.
struct ExpressionCase {
  RequestType command;
  const char* expression;
  CliStatus status;
  const char* attributes;  // what the request holds afterwards
};

// Googletest finds this overload by argument lookup and uses it to describe a failing row.
// PrintToString puts the expression in quotes, which keeps leading and trailing blanks visible.
void PrintTo(const ExpressionCase& c, std::ostream* out) {
  *out << "command " << c.command << ": " << ::testing::PrintToString(c.expression);
}

class AttrExpression : public ::testing::TestWithParam<ExpressionCase> {
 protected:
  // A program starts in the "C" locale, so the suite selects UTF-8 once before its first row.
  static void SetUpTestSuite() { std::setlocale(LC_ALL, "C.UTF-8"); }
};

TEST_P(AttrExpression, SetsTheAttributes) {
  const ExpressionCase& c = GetParam();
  Request request(c.command);
  int filterGiven = 0;
  EXPECT_EQ(statusText(CLI__ParseExtAttrs(request.handle, c.command, c.expression, &filterGiven)),
            statusText(c.status));
  // In the rendered text "; " separates attributes and "," separates the values of one attribute,
  // and the operator is kept: "job-copies+=2" is a pending addition, "job-name==" a return to the
  // default.
  EXPECT_EQ(attributesOf(request.handle), c.attributes);
  // The one row that names the filter pseudo-attribute fails on its operator, so no row may report
  // a filter.
  EXPECT_EQ(filterGiven, 0);
}

constexpr RequestType M = REQUEST_MODIFY, P = REQUEST_PRINT, C = REQUEST_CREATE, L = REQUEST_LIST,
                      X = REQUEST_CANCEL, S = REQUEST_SET;

// A value list runs on over blanks until a token is followed by "=". In "job-name=a #
// job-comment=b" the "#" is therefore a second value, and job-comment starts the next item. A
// leading "=" or "-" is a qualifier: "=2" is a name without an operator, while "==2" is a
// qualifier followed by an operator with no name. In a modify request "+=" stays an operator, but
// in a print request "job-comment=a job-comment+=b c" is merged into "a,b,c". A refused "-"
// qualifier in a print request still leaves its attribute set.
const ExpressionCase expressionCases[] = {
    // Items, names and operators.
    {M, "job-name=2 job-comment='x y'", CLI_SUCCESS, "job-name=2; job-comment=x y"},
    {M, "job-name=1 job-comment-=2", CLI_SUCCESS, "job-name=1; job-comment-=2"},
    {M, "job-copies+=2", CLI_SUCCESS, "job-copies+=2"},
    {M, "job-comment-=1", CLI_SUCCESS, "job-comment-=1"},
    {S, "printer-locations-=x", CLI_SUCCESS, "printer-locations-=x"},
    {M, "job-name==", CLI_SUCCESS, "job-name=="},
    {M, "job-name== job-comment=x", CLI_SUCCESS, "job-name==; job-comment=x"},
    {M, "job-name== # back to the default", CLI_SUCCESS, "job-name=="},
    {M, "  job-name = report  ", CLI_SUCCESS, "job-name=report"},
    {M, "1.0.10175.1.3.1.1=report", CLI_SUCCESS, "job-name=report"},
    // Comments stand only where an item would start.
    {M, "# nothing at all", CLI_SUCCESS, ""},
    {M, "", CLI_SUCCESS, ""},
    {M, "job-comment=a #b", CLI_SUCCESS, "job-comment=a,#b"},
    {M, "job-name=a # job-comment=b", CLI_SUCCESS, "job-name=a,#; job-comment=b"},
    // Values: quoted, braced, bare, and their backslashes.
    {M, "job-comment=a \\=b", CLI_SUCCESS, "job-comment=a,=b"},
    {M, "job-comment=\"a b\" 'c'", CLI_SUCCESS, "job-comment=a b,c"},
    {M, "job-comment='it\\'s'", CLI_SUCCESS, "job-comment=it's"},
    {M, "job-comment={a {b c}}", CLI_SUCCESS, "job-comment={a {b c}}"},
    {M, "job-comment={a \\} b}", CLI_SUCCESS, "job-comment={a } b}"},
    {M, "job-comment={}", CLI_SUCCESS, "job-comment="},
    {M, "job-comment=x{y}", CLI_SUCCESS, "job-comment=x{y}"},
    {M, "job-comment=a\\b", CLI_SUCCESS, "job-comment=a\\b"},
    {M, "job-comment=a\\+b", CLI_SUCCESS, "job-comment=a+b"},
    {M, "job-comment=a=b", CLI_SUCCESS, "job-comment=a=b"},
    // A token followed by "=" (after blanks too) is the next item's name.
    {M, "job-comment=a =job-name=c", CLI_SUCCESS, "job-comment=a; job-name=c; job-non-compulsory-attributes+=job-name"},
    {M, "job-comment=a b =job-name=c", CLI_LIBRARY_FAILED, "job-comment=a"},  // the item "b = job-name=c"
    {M, "job-comment=a job-name", CLI_SUCCESS, "job-comment=a,job-name"},
    // Faults.
    {M, "job-name", CLI_BAD_OPERATOR, ""},
    {M, "job-name+ 2", CLI_BAD_OPERATOR, ""},
    {M, "job-name - 2", CLI_BAD_OPERATOR, ""},
    {M, "=2", CLI_BAD_OPERATOR, ""},  // the qualifier "=" and the name "2"
    {M, "==2", CLI_EMPTY_NAME, ""},
    {M, "+=2", CLI_EMPTY_NAME, ""},
    {M, "job-name=", CLI_VALUE_MISSING, ""},
    {M, "job-name=   ", CLI_VALUE_MISSING, ""},
    {M, "job-name='abc", CLI_VALUE_MISSING, ""},
    {M, "job-name=\"abc'", CLI_VALUE_MISSING, ""},
    {M, "job-name={a{b}", CLI_UNBALANCED, ""},
    {M, "job-name== 2", CLI_VALUE_AFTER_DEFAULT, ""},
    {M, "attribute-file+=x", CLI_PSEUDO_OPERATOR, ""},
    {M, "filter==", CLI_PSEUDO_OPERATOR, ""},
    {M, "requested-attributes-=brief", CLI_PSEUDO_OPERATOR, ""},
    {M, "no-such-attribute=1", CLI_LIBRARY_FAILED, ""},
    // A failing item ends the expression; what came before stays.
    {P, "job-name=a job-comment-=b", CLI_NOT_ALLOWED, "job-name=a"},
    {M, "job-name=a job-comment+ x", CLI_SUCCESS, "job-name=a,job-comment+,x"},
    // Which command takes which operator.
    {X, "job-name-=1", CLI_NOT_ALLOWED, ""},
    {C, "job-name==", CLI_NOT_ALLOWED, ""},
    {P, "job-name-=x", CLI_NOT_ALLOWED, ""},
    {L, "job-copies+=2", CLI_NOT_ALLOWED, ""},
    {X, "job-name=x", CLI_SUCCESS, "job-name=x"},
    // Create and print: "+=" extends what the request holds, or sets it.
    {P, "job-comment+=a", CLI_SUCCESS, "job-comment=a"},
    {P, "job-comment=a job-comment+=b c", CLI_SUCCESS, "job-comment=a,b,c"},
    // Qualifiers: the non-compulsory lists.
    {M, "=job-name=x", CLI_SUCCESS, "job-name=x; job-non-compulsory-attributes+=job-name"},
    {M, "-job-name=x", CLI_SUCCESS, "job-name=x; job-non-compulsory-attributes-=job-name"},
    {P, "=job-name=x", CLI_SUCCESS, "job-name=x; job-non-compulsory-attributes=job-name"},
    {P, "=job-name=x =job-comment=y", CLI_SUCCESS,
     "job-name=x; job-non-compulsory-attributes=job-name,job-comment; job-comment=y"},
    {P, "-job-name=x", CLI_NOT_ALLOWED, "job-name=x"},
};

// Googletest numbers the tests by row from 0, so a row inserted in the middle renumbers all later
// ones.
INSTANTIATE_TEST_SUITE_P(Cases, AttrExpression, ::testing::ValuesIn(expressionCases));

// A null text is a fault, unlike the empty text in the table, which succeeds and sets nothing.
TEST(AttrExpressionText, NoTextIsABadOption) {
  Request request(REQUEST_MODIFY);
  int filterGiven = 0;
  EXPECT_EQ(CLI__ParseExtAttrs(request.handle, REQUEST_MODIFY, nullptr, &filterGiven), CLI_BAD_OPTION);
}

TEST(AttrExpressionText, ATextOutsideTheLocaleIsAConversionFailure) {
  // This test does not use the fixture above and may be run alone, so it sets the locale itself.
  std::setlocale(LC_ALL, "C.UTF-8");
  Request request(REQUEST_MODIFY);
  int filterGiven = 0;
  // The bytes FF and FE never occur in UTF-8, so the conversion fails before any item can be
  // parsed. The status is the one also used for lack of memory.
  EXPECT_EQ(CLI__ParseExtAttrs(request.handle, REQUEST_MODIFY, "job-name=\xff\xfe", &filterGiven), CLI_NO_MEMORY);
}

TEST(AttrExpressionText, TheFilterPseudoAttributeTakesTheRestAsAFilter) {
  Request request(REQUEST_LIST);
  int filterGiven = 0;
  // Everything after "filter=" belongs to the filter, blanks and "&&" included, so no further
  // attribute can follow it. In the expected tree the outer AND is the top-level filter and the
  // inner one comes from "&&".
  EXPECT_EQ(CLI__ParseExtAttrs(request.handle, REQUEST_LIST, "job-name=x filter=job-owner==a && job-name==b",
                               &filterGiven),
            CLI_SUCCESS);
  EXPECT_EQ(filterGiven, 1);
  EXPECT_EQ(attributesOf(request.handle), "job-name=x");
  EXPECT_EQ(grammar_test::filterOf(request.handle), "AND(AND(job-owner==a, job-name==b))");
}

TEST(AttrExpressionText, AFailingFilterIsNoFilterGiven) {
  Request request(REQUEST_LIST);
  int filterGiven = 0;
  // The dotted identifier stands for the filter pseudo-attribute. Its text "a>1" fails because a
  // single ">" is no relation.
  EXPECT_EQ(CLI__ParseExtAttrs(request.handle, REQUEST_LIST, "1.2.840.424242.1.7.0.26=a>1", &filterGiven),
            CLI_BAD_RELATION);
  EXPECT_EQ(filterGiven, 0);
}

}  // namespace
