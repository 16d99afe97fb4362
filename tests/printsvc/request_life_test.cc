// A request's life without a server: open with a template, target, attributes
// in their groups, modify operations, appending, finding, walking, deleting,
// filters, documents, conditions and close.  Run under AddressSanitizer it
// also checks that every value handed to a request is owned exactly once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "printreq.h"
#include "spoolbase.h"

namespace {

class RequestLife : public ::testing::Test {
 protected:
  void SetUp() override { status_ = *STF_CreateList(0); }
  void TearDown() override { STF_DeleteList(status_); }

  AttrValue* name(const char* text) {
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateSimpleName(status_, &value, 5, text, static_cast<uint16_t>(std::strlen(text))), PS_OK);
    return value;
  }
  AttrValue* identifier(AttributeIdentifier id) {
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateIdentifier(status_, &value, id), PS_OK);
    return value;
  }
  AttrValue* cardinal(long n) {
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateCardinal(status_, &value, n), PS_OK);
    return value;
  }
  AttrValue* identification(const char* text) {
    AttrValue* inner = name(text);
    AttrValue* value = nullptr;
    EXPECT_EQ(CC_AVCreateObjIdentification(status_, &value, inner), PS_OK);
    CC_AVDel(status_, inner);
    return value;
  }
  // The values of an attribute of group 0 as texts, "a,b,".
  static std::string values(RequestHandle request, ObjectClass objectClass, AttributeIdentifier id) {
    if (CC_FindAttributeType(request, GROUP_REQUEST, objectClass, id) != PS_OK) return "<absent>";
    std::string all;
    AttrValue* value = nullptr;
    while (CC_GetValueIncr(request, &value) == PS_OK) {
      char* text = nullptr;
      CC_AVToText(nullptr, value, &text);
      all += std::string(text) + ",";
      free(text);
      CC_AVDel(nullptr, value);
    }
    return all;
  }
  StatusList status_ = nullptr;
};

TEST_F(RequestLife, ListRequestWithRequestedAttributesAndFilters) {
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_LIST, nullptr), PS_OK);
  EXPECT_EQ(CC_GetRequestType(request), REQUEST_LIST);
  ASSERT_EQ(CC_SetObjectInstance(request, name("alpha"), nullptr), PS_OK);

  // The requested attributes: the first set, the rest appended.
  AttributeIdentifier first = 0;
  EXPECT_NE(CC_GetFirstAttributeType(request, GROUP_REQUEST_WALK, &first), PS_OK);
  ASSERT_EQ(CC_SetResultClass(request, CLASS_PRINTER), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_REQUEST, 1001, identifier(649), nullptr), PS_OK);
  for (AttributeIdentifier id : {654, 869}) ASSERT_EQ(CC_AppendValue(request, identifier(id)), PS_OK);
  EXPECT_EQ(CC_GetFirstAttributeType(request, GROUP_REQUEST_WALK, &first), PS_OK);
  EXPECT_EQ(first, 1001);
  EXPECT_EQ(values(request, CLASS_REQUEST, 1001), "printer-name,printer-state,enabled,");

  // Filters: 652 = 0 and (869 = true or 649 contains "p").
  EXPECT_NE(CC_FilterIsEmpty(request), 0);
  FilterHandle top = nullptr, either = nullptr;
  ASSERT_EQ(CC_OpenFilter(request, nullptr, FILTER_AND, &top), PS_OK);
  AttrValue* logical = nullptr;
  ASSERT_EQ(CC_AVCreateRealization(status_, &logical, 0), PS_OK);
  ASSERT_EQ(CC_SetFilterItem(request, top, RELATION_EQUAL, 652, logical), PS_OK);
  ASSERT_EQ(CC_OpenFilter(request, top, FILTER_OR, &either), PS_OK);
  AttrValue* yes = nullptr;
  ASSERT_EQ(CC_AVCreateBoolean(status_, &yes, 1), PS_OK);
  ASSERT_EQ(CC_SetFilterItem(request, either, RELATION_EQUAL, 869, yes), PS_OK);
  ASSERT_EQ(CC_SetFilterItem(request, either, RELATION_CONTAINS, 649, name("p")), PS_OK);
  EXPECT_EQ(CC_FilterIsEmpty(request), 0);
  // Bad relations and foreign nodes fail and still take the value.
  EXPECT_EQ(CC_SetFilterItem(request, either, 3, 649, name("x")), PS_BAD_ARGUMENT);
  FilterHandle stranger = reinterpret_cast<FilterHandle>(&first);
  EXPECT_EQ(CC_SetFilterItem(request, stranger, RELATION_EQUAL, 649, name("x")), PS_BAD_ARGUMENT);

  // Load settings per submission: the count limit and the time-out.
  AttrValue *limit = nullptr, *timeout = nullptr;
  ASSERT_EQ(CC_AVCreateDeltaTime(status_, &limit, 500), PS_OK);
  ASSERT_EQ(CC_AVCreateDeltaTime(status_, &timeout, 30), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_REQUEST, 1049, limit, nullptr), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_LOAD_SETTING, 103, timeout, nullptr), PS_OK);
  EXPECT_EQ(values(request, CLASS_REQUEST, 1049), "500,");

  // A second request made from this one carries its settings over.
  RequestHandle next = nullptr;
  ASSERT_EQ(CC_OpenRequest(&next, REQUEST_LIST, request), PS_OK);
  EXPECT_EQ(values(next, CLASS_REQUEST, 1001), "printer-name,printer-state,enabled,");
  EXPECT_EQ(CC_FilterIsEmpty(next), 0);
  ObjectClass resultClass = -1;
  ASSERT_EQ(CC_GetResultClass(next, &resultClass), PS_OK);
  EXPECT_EQ(resultClass, CLASS_PRINTER);
  AttrValue* server = nullptr;
  ASSERT_EQ(CC_GetRequestServerValue(next, &server), PS_OK);
  AttrValue* alpha = name("alpha");
  int order = 1;
  CC_AVCompare(status_, server, alpha, &order);
  EXPECT_EQ(order, 0);
  CC_AVDel(status_, server);
  CC_AVDel(status_, alpha);
  ASSERT_EQ(CC_SetObjectInstance(next, name("beta"), nullptr), PS_OK);  // re-addressed

  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
  EXPECT_EQ(request, nullptr);
  EXPECT_EQ(values(next, CLASS_REQUEST, 1049), "500,");  // the copy outlives its template
  EXPECT_EQ(CC_CloseRequest(&next), PS_OK);
}

TEST_F(RequestLife, ModifyRequestKeepsEachOperation) {
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_MODIFY, nullptr), PS_OK);
  ASSERT_EQ(CC_SetObjectInstance(request, name("alpha"), identification("12")), PS_OK);
  EXPECT_EQ(CC_SetAttributeModifyOp(request, MODIFY_ADD), PS_BAD_STATE);  // nothing set yet
  AttrValue* ignored = nullptr;
  int severity = 0;
  char* format = nullptr;
  ASSERT_EQ(CC_GetNextWarningOrError(request, &format, nullptr, &ignored, nullptr, nullptr), PS_OK);
  EXPECT_NE(std::string(format).find("modify operation"), std::string::npos);
  API__Deallocate(format);
  (void)severity;

  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 133, name("first"), nullptr), PS_OK);
  ASSERT_EQ(CC_SetAttributeModifyOp(request, MODIFY_REPLACE), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 243, nullptr, nullptr), PS_OK);  // no value
  ASSERT_EQ(CC_SetAttributeModifyOp(request, MODIFY_DEFAULT), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 123, name("one"), nullptr), PS_OK);
  ASSERT_EQ(CC_SetAttributeModifyOp(request, MODIFY_ADD), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 123, name("two"), nullptr), PS_OK);
  ASSERT_EQ(CC_SetAttributeModifyOp(request, MODIFY_REMOVE), PS_OK);
  EXPECT_EQ(CC_SetAttributeModifyOp(request, 4), PS_BAD_ARGUMENT);

  // Walk: every attribute in order; the one without value has its syntax.
  std::vector<AttributeIdentifier> seen;
  AttributeIdentifier id = 0;
  ObjectClass objectClass = 0;
  for (int r = CC_GetFirstAttributeType(request, GROUP_REQUEST_WALK, &id, &objectClass); r == PS_OK;
       r = CC_GetNextAttributeType(request, GROUP_REQUEST_WALK, &id, &objectClass)) {
    seen.push_back(id);
    EXPECT_EQ(objectClass, CLASS_JOB);
  }
  EXPECT_EQ(seen, (std::vector<AttributeIdentifier>{133, 243, 123, 123}));
  ASSERT_EQ(CC_FindAttributeType(request, GROUP_REQUEST, CLASS_JOB, 243), PS_OK);
  AttrValue* none = nullptr;
  EXPECT_EQ(CC_GetValueIncr(request, &none), PS_END);
  ValueSyntax syntax = SYNTAX_NONE;
  ASSERT_EQ(CC_GetAttributeSyntax(request, &syntax), PS_OK);
  EXPECT_EQ(syntax, SYNTAX_DELTA_TIME);
  EXPECT_EQ(CC_FindAttributeType(request, GROUP_REQUEST, CLASS_DOCUMENT, 133), PS_ABSENT);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
}

TEST_F(RequestLife, PrintRequestWithDocumentsAndPerFileOverrides) {
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_PRINT, nullptr), PS_OK);
  AttrValue* yes = nullptr;
  ASSERT_EQ(CC_AVCreateBoolean(status_, &yes, 1), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 1010, yes, nullptr), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 133, name("job"), nullptr), PS_OK);
  // Job-wide document setting before any document: copies 1.
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_DOCUMENT, 352, cardinal(1), nullptr), PS_OK);
  // A second setting of the same attribute replaces the first.
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_JOB, 133, name("job2"), nullptr), PS_OK);
  EXPECT_EQ(values(request, CLASS_JOB, 133), "job2,");
  // The server's default: an attribute with its syntax only.
  const ValueSyntax format = SYNTAX_DOC_FORMAT;
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_DOCUMENT, 451, nullptr, &format), PS_OK);

  // Pushing needs an open document.
  EXPECT_EQ(CC_PushDocument(request, "x", 1, 1), PS_BAD_STATE);

  // Document 1: named by a file, with its own copy count.
  ASSERT_EQ(CC_OpenDocument(request, 3), PS_OK);
  AttrValue* fileName = nullptr;
  ASSERT_EQ(CC_AVCreateDistNameStringText(status_, &fileName, "/tmp/report.ps"), PS_OK);
  ASSERT_EQ(CC_SetObjectInstance(request, nullptr, fileName), PS_OK);
  EXPECT_EQ(CC_FindAttributeType(request, GROUP_REQUEST, CLASS_DOCUMENT, 352), PS_ABSENT);  // not its own
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_DOCUMENT, 352, cardinal(4), nullptr), PS_OK);
  EXPECT_EQ(values(request, CLASS_DOCUMENT, 352), "4,");
  EXPECT_EQ(CC_PushDocument(request, "x", 1, 1), PS_BAD_STATE);  // its content is the file
  // A printer's identification is a target even in a print request, not a file.
  ASSERT_EQ(CC_SetObjectInstance(request, name("alpha"), identification("p1")), PS_OK);
  AttrValue* target = nullptr;
  ASSERT_EQ(CC_GetRequestTarget(request, &target), PS_OK);
  CC_AVDel(status_, target);

  // Document 2: standard input in blocks, the last one empty.  Its own
  // override goes the way a per-file setting does (find, delete, set): the
  // job-wide copy count stays for the documents that follow.
  ASSERT_EQ(CC_OpenDocument(request, 3), PS_OK);
  EXPECT_EQ(CC_FindAttributeType(request, GROUP_REQUEST, CLASS_DOCUMENT, 352), PS_ABSENT);
  EXPECT_EQ(CC_DeleteAttribute(request), PS_BAD_STATE);  // nothing found
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_DOCUMENT, 352, cardinal(2), nullptr), PS_OK);
  ASSERT_EQ(CC_FindAttributeType(request, GROUP_REQUEST, CLASS_DOCUMENT, 352), PS_OK);
  ASSERT_EQ(CC_DeleteAttribute(request), PS_OK);
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_DOCUMENT, 352, cardinal(3), nullptr), PS_OK);
  EXPECT_EQ(values(request, CLASS_DOCUMENT, 352), "3,");
  EXPECT_EQ(values(request, CLASS_ANY, 133), "job2,");  // job attributes stay visible
  std::string input(1000, 'a');
  for (size_t at = 0; at < input.size(); at += 256) {
    const size_t count = std::min<size_t>(256, input.size() - at);
    ASSERT_EQ(CC_PushDocument(request, input.data() + at, count, 0), PS_OK);
  }
  ASSERT_EQ(CC_PushDocument(request, nullptr, 0, 1), PS_OK);
  EXPECT_EQ(CC_PushDocument(request, "more", 4, 1), PS_BAD_STATE);

  // Document 3 has no override: it falls back on the job-wide setting.
  ASSERT_EQ(CC_OpenDocument(request, 3), PS_OK);
  EXPECT_EQ(values(request, CLASS_DOCUMENT, 352), "<absent>");
  EXPECT_EQ(values(request, CLASS_ANY, 352), "1,");
  ASSERT_EQ(CC_PushDocument(request, "x", 1, 1), PS_OK);

  // Before submitting, DPAFindDocument sees the request's documents.
  EXPECT_EQ(DPAFindDocument(request, 1), PS_OK);
  EXPECT_EQ(DPAFindDocument(request, 2), PS_OK);
  EXPECT_GT(DPAFindDocument(request, 3), 0);
  EXPECT_EQ(DPAFindDocument(request, 4), PS_NO_MORE_DOCUMENTS);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
}

TEST_F(RequestLife, OpeningARequestOnlyForPrintGivesDocuments) {
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_CANCEL, nullptr), PS_OK);
  EXPECT_EQ(CC_OpenDocument(request, 3), PS_BAD_STATE);
  char* message = nullptr;
  ASSERT_EQ(DPAGetNextWarningOrError(request, nullptr, nullptr, nullptr, &message), PS_OK);
  EXPECT_STREQ(message, "Only a print request has documents.");
  free(message);
  EXPECT_EQ(DPAGetNextWarningOrError(request, nullptr, nullptr, nullptr, &message), PS_END);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
  RequestHandle bad = reinterpret_cast<RequestHandle>(1);
  EXPECT_EQ(CC_OpenRequest(&bad, 17, nullptr), PS_BAD_ARGUMENT);
  EXPECT_EQ(bad, nullptr);
}

TEST_F(RequestLife, ValuesHandedToAClosedOrMissingRequestAreStillTaken) {
  // With no request, each call still deletes what it was handed (ASan sees a leak otherwise).
  EXPECT_EQ(CC_SetAttributeType(nullptr, CLASS_JOB, 133, name("x"), nullptr), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_AppendValue(nullptr, name("x")), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_SetObjectInstance(nullptr, name("alpha"), identification("p1")), PS_BAD_ARGUMENT);
  EXPECT_EQ(CC_SetFilterItem(nullptr, nullptr, RELATION_EQUAL, 649, name("p1")), PS_BAD_ARGUMENT);
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_LIST, nullptr), PS_OK);
  EXPECT_EQ(CC_AppendValue(request, name("orphan")), PS_BAD_STATE);
  AttrValue* cardinalServer = cardinal(3);
  EXPECT_EQ(CC_SetObjectInstance(request, cardinalServer, nullptr), PS_WRONG_SYNTAX);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);  // closing nothing is harmless
}

TEST_F(RequestLife, ConditionsCarryFormatDetailAndValues) {
  RequestHandle request = nullptr;
  ASSERT_EQ(DPAOpenRequest(&request, REQUEST_LIST, nullptr), PS_OK);
  EXPECT_EQ(DPASetAttributeType(request, "copy-count", "100%", DPA_FORM_TEXT, MODIFY_REPLACE), PS_BAD_TEXT);
  char *format = nullptr, *detail = nullptr;
  AttrValue *object = nullptr, *argument1 = nullptr, *argument2 = nullptr;
  ASSERT_EQ(CC_GetNextWarningOrError(request, &format, &detail, &object, &argument1, &argument2), PS_OK);
  // A "%" of the text is doubled in the format, so that filling it is safe.
  EXPECT_NE(std::string(format).find("100%%"), std::string::npos) << format;
  EXPECT_STREQ(detail, "");
  EXPECT_EQ(object, nullptr);
  API__Deallocate(format);
  free(detail);
  EXPECT_EQ(CC_GetNextWarningOrError(request, &format, &detail, &object, &argument1, &argument2), PS_END);
  EXPECT_EQ(format, nullptr);
  DPACloseRequest(request);
}

TEST_F(RequestLife, ResubmitKeepsBothTargetsInOrder) {
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_RESUBMIT, nullptr), PS_OK);
  ASSERT_EQ(CC_SetObjectInstance(request, name("alpha"), identification("p2")), PS_OK);
  ASSERT_EQ(CC_SetObjectInstance(request, name("alpha"), identification("12")), PS_OK);
  AttrValue* target = nullptr;
  ASSERT_EQ(CC_GetRequestTarget(request, &target), PS_OK);
  char* text = nullptr;
  CC_AVToText(status_, target, &text);
  EXPECT_STREQ(text, "12");  // the latest target is the object moved
  free(text);
  CC_AVDel(status_, target);

  // spoolcmd's next resubmit, made from this one, keeps the destination only.
  RequestHandle next = nullptr;
  ASSERT_EQ(DPAOpenRequest(&next, REQUEST_RESUBMIT, request), PS_OK);
  ASSERT_EQ(CC_GetRequestTarget(next, &target), PS_OK);
  CC_AVToText(status_, target, &text);
  EXPECT_STREQ(text, "p2");
  free(text);
  CC_AVDel(status_, target);
  ASSERT_EQ(DPASetObjectInstance(next, "alpha:13"), PS_OK);
  EXPECT_EQ(CC_GetRequestTarget(next, &target), PS_ABSENT);  // named by its operand text
  DPACloseRequest(next);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
}

}  // namespace
