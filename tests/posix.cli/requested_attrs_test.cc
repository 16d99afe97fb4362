// Requested-attribute lists (option letter r, and the requested-attributes
// pseudo attribute of an expression): presets, explicit lists, and the
// status id of each list that is not allowed.
#include <clocale>

#include "grammar_test_util.h"

namespace {

using grammar_test::attributesOf;
using grammar_test::Request;
using grammar_test::statusText;

struct ListCase {
  RequestType command;
  bool fromOption;  // option letter r, else inside an expression
  const char* text;
  CliStatus status;
  const char* attributes;
};

void PrintTo(const ListCase& c, std::ostream* out) {
  *out << "command " << c.command << (c.fromOption ? " -r " : " -x ") << ::testing::PrintToString(c.text);
}

class RequestedAttrs : public ::testing::TestWithParam<ListCase> {
 protected:
  static void SetUpTestSuite() { std::setlocale(LC_ALL, "C.UTF-8"); }
};

TEST_P(RequestedAttrs, SetsTheList) {
  const ListCase& c = GetParam();
  Request request(c.command);
  CliStatus status;
  if (c.fromOption) {
    status = CLI__ParseReqAttrs(request.handle, 1, c.command, c.text);
  } else {
    int filterGiven = 0;
    status = CLI__ParseExtAttrs(request.handle, c.command, c.text, &filterGiven);
  }
  EXPECT_EQ(statusText(status), statusText(c.status));
  EXPECT_EQ(attributesOf(request.handle), c.attributes);
}

constexpr RequestType L = REQUEST_LIST, Q = REQUEST_QUERY, C = REQUEST_CREATE, M = REQUEST_MODIFY;

const ListCase listCases[] = {
    // The four presets, for any command; by name or by OID.
    {L, true, "brief", CLI_SUCCESS, "requested-attributes=brief"},
    {C, true, "verbose", CLI_SUCCESS, "requested-attributes=verbose"},
    {M, true, "none", CLI_SUCCESS, "requested-attributes=none"},
    {Q, true, " all ", CLI_SUCCESS, "requested-attributes=all"},
    {C, true, "1.2.840.424242.1.7.0.5", CLI_SUCCESS, "requested-attributes=verbose"},
    // Explicit lists: list and query only.
    {L, true, "job-name job-owner", CLI_SUCCESS, "requested-attributes=job-name,job-owner"},
    {Q, true, "job-name\t1.0.10175.1.3.1.3", CLI_SUCCESS, "requested-attributes=job-name,job-owner"},
    {C, true, "job-name job-owner", CLI_BAD_REQUESTED_LIST, ""},
    {M, true, "job-name", CLI_BAD_REQUESTED_LIST, ""},
    // A preset stands alone.
    {L, true, "brief job-name", CLI_BAD_REQUESTED_LIST, "requested-attributes=brief"},
    {L, true, "job-name brief", CLI_SUCCESS, "requested-attributes=job-name,brief"},
    // No list, and operators in an option's list.
    {L, true, "", CLI_BAD_REQUESTED_LIST, ""},
    {L, true, "   ", CLI_BAD_REQUESTED_LIST, ""},
    {L, true, "job-name=x", CLI_BAD_REQUESTED_LIST, ""},
    {L, true, "job-name job-owner=x", CLI_BAD_REQUESTED_LIST, "requested-attributes=job-name"},
    {L, true, "job-name +x", CLI_EMPTY_NAME, "requested-attributes=job-name"},
    {L, true, "no-such-attribute", CLI_LIBRARY_FAILED, ""},
    // Inside an expression the list ends before the next item's name.
    {L, false, "requested-attributes=job-name job-owner job-comment=x", CLI_SUCCESS,
     "requested-attributes=job-name,job-owner; job-comment=x"},
    {L, false, "1.2.840.424242.1.7.0.3=brief job-name=x", CLI_SUCCESS, "requested-attributes=brief; job-name=x"},
    {M, false, "requested-attributes=brief -job-name=x", CLI_SUCCESS,
     "requested-attributes=brief; job-name=x; job-non-compulsory-attributes-=job-name"},
    {M, false, "requested-attributes=verbose", CLI_SUCCESS, "requested-attributes=verbose"},
    {L, false, "requested-attributes=job-name=x", CLI_BAD_REQUESTED_LIST, ""},
    {L, false, "requested-attributes=", CLI_BAD_REQUESTED_LIST, ""},
    {L, false, "requested-attributes+=brief", CLI_PSEUDO_OPERATOR, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, RequestedAttrs, ::testing::ValuesIn(listCases));

}  // namespace
