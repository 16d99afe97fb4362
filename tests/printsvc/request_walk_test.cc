// The result walks of a request against a real scheduler: a list of printers
// walked with the CC_ and DPA calls, and a printed job whose report walks its
// job once and its documents by number.  Under AddressSanitizer it checks the
// ownership of everything a whole request life hands out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "fixtures.h"
#include "printreq.h"
#include "spoolbase.h"

namespace {

// Runs three complete requests against a sandboxed scheduler that is set up with the name alpha.
// Each test follows the same path: open a request, set its class, attributes or filter, submit it,
// walk the results, close it. The results hang on the request, so they can be walked only between
// submit and close, and a walk has a current position that the attribute calls read from.
// GoogleTest takes ownership of the registered environment and starts it before the first test, so
// this pointer must not be deleted.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

std::string firstCondition(RequestHandle request) {
  char* message = nullptr;
  if (DPAGetNextWarningOrError(request, nullptr, nullptr, nullptr, &message) != PS_OK) return "<none>";
  std::string text = message ? message : "";
  free(message);
  return text;
}

// The caller owns the returned value. It either deletes it or hands it to a call that takes it
// over, as the request setters below are expected to do.
AttrValue* simpleName(const char* text) {
  AttrValue* value = nullptr;
  CC_AVCreateSimpleName(nullptr, &value, 5, text, static_cast<uint16_t>(std::strlen(text)));
  return value;
}

TEST(RequestWalk, ListOfPrintersWalkedByBothCallFamilies) {
  RequestHandle request = nullptr;
  ASSERT_EQ(CC_OpenRequest(&request, REQUEST_LIST, nullptr), PS_OK);
  // The test never deletes the values it hands to the request setters, here and for the attribute
  // and the filter item below, so closing the request has to release them.
  ASSERT_EQ(CC_SetObjectInstance(request, simpleName("alpha"), nullptr), PS_OK);
  ASSERT_EQ(CC_SetResultClass(request, CLASS_PRINTER), PS_OK);
  AttrValue* id = nullptr;
  CC_AVCreateIdentifier(nullptr, &id, 649);
  // Asks for attribute 649 in the answer. The walk below looks up the same number for each
  // printer, so the two have to change together.
  ASSERT_EQ(CC_SetAttributeType(request, CLASS_REQUEST, 1001, id, nullptr), PS_OK);
  AttrValue* realization = nullptr;
  CC_AVCreateRealization(nullptr, &realization, 0);
  FilterHandle top = nullptr;
  ASSERT_EQ(CC_OpenFilter(request, nullptr, FILTER_AND, &top), PS_OK);
  ASSERT_EQ(CC_SetFilterItem(request, top, RELATION_EQUAL, 652, realization), PS_OK);
  ASSERT_EQ(CC_SubmitRequest(request), PS_OK) << firstCondition(request);

  // First walk with the CC calls: each object's name.
  std::set<std::string> names;
  AttrValue* identification = nullptr;
  // Each successful call moves to the next object and hands out a new identification that the
  // caller deletes. The attribute lookups in the body refer to the object just reached.
  while (CC_GetObjectInstance(request, nullptr, &identification) == PS_OK) {
    ASSERT_NE(identification, nullptr);
    CC_AVDel(nullptr, identification);
    // Positions the request on the attribute's values, which CC_GetValueIncr then takes one at a
    // time. Without this step there is no value list to read from.
    ASSERT_EQ(CC_FindAttributeType(request, GROUP_OBJECT, CLASS_PRINTER, 649), PS_OK);
    AttrValue* value = nullptr;
    ASSERT_EQ(CC_GetValueIncr(request, &value), PS_OK);
    char* text = nullptr;
    CC_AVToText(nullptr, value, &text);
    names.insert(text);
    free(text);
    CC_AVDel(nullptr, value);
    EXPECT_NE(CC_GetValueIncr(request, &value), PS_OK);  // one name each
  }
  EXPECT_TRUE(names.count("p1") && names.count("p2") && names.count("c1")) << names.size();

  // The walk restarts: the DPA walk sees the same objects, with instance texts.
  std::set<std::string> instances;
  char* instance = nullptr;
  // The free stands in the loop's increment, so it runs after each pass but not after the call
  // that ends the walk.
  for (int result; (result = DPAGetObjectInstance(request, nullptr, &instance)) == PS_OK; free(instance)) {
    instances.insert(instance);
    char* name = nullptr;
    ASSERT_EQ(DPAGetFirstAttributeType(request, GROUP_OBJECT_WALK, &name), PS_OK);
    free(name);
  }
  // Equal sizes show that the second walk started from the beginning again, since the first one
  // had already run to its end.
  EXPECT_EQ(instances.size(), names.size());
  EXPECT_TRUE(instances.count("alpha:p1"));

  // An object by its identification.
  AttrValue* inner = simpleName("p2");
  AttrValue* wanted = nullptr;
  // The identification holds its own copy of the name, so inner and wanted are each deleted below,
  // unlike the values given to the request.
  CC_AVCreateObjIdentification(nullptr, &wanted, inner);
  AttrValue* found = nullptr;
  EXPECT_EQ(CC_GetObjectInstance(request, wanted, &found), PS_OK);
  CC_AVDel(nullptr, found);
  CC_AVDel(nullptr, wanted);
  CC_AVDel(nullptr, inner);
  EXPECT_EQ(CC_CloseRequest(&request), PS_OK);
}

TEST(RequestWalk, APrintedJobWalksOnceAndItsDocumentsByNumber) {
  RequestHandle request = nullptr;
  ASSERT_EQ(DPAOpenRequest(&request, REQUEST_PRINT, nullptr), PS_OK);
  ASSERT_EQ(DPASetAttributeType(request, "printer-name-requested", "p1", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  // Keeps the job from printing, so it still exists when the end of the test cancels it.
  ASSERT_EQ(DPASetAttributeType(request, "job-hold", "true", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  ASSERT_EQ(DPASetAttributeType(request, "1.2.840.424242.1.7.0.10", "1.2.840.424242.1.6.209.1", DPA_FORM_VALUE_OID,
                                MODIFY_REPLACE),
            PS_OK);
  // Each document is opened, given its bytes with a last argument of 0, and then ended by an empty
  // push with a last argument of 1.
  for (const char* text : {"first document\n", "second document\n"}) {
    ASSERT_EQ(DPAOpenDocument(request, 3), PS_OK);
    ASSERT_EQ(DPAPushDocument(request, text, std::strlen(text), 0), PS_OK);
    ASSERT_EQ(DPAPushDocument(request, nullptr, 0, 1), PS_OK);
  }
  ASSERT_EQ(DPASubmitRequest(request), PS_OK) << firstCondition(request);

  // The job report: exactly one instance after DPAFindDocument(request, 0).
  ASSERT_EQ(DPAFindDocument(request, 0), PS_OK);
  char* jobInstance = nullptr;
  ASSERT_EQ(DPAGetObjectInstance(request, nullptr, &jobInstance), PS_OK);
  // Copied because the cancel request needs the instance text after the block is freed and the
  // print request is closed.
  const std::string job = jobInstance;
  free(jobInstance);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(job.rfind("alpha:", 0), 0u) << job;
  EXPECT_GT(DPAGetObjectInstance(request, nullptr, nullptr), 0);

  // The documents by number: 0, then positive for the last, then -900.
  EXPECT_EQ(DPAFindDocument(request, 1), PS_OK);
  // Two documents were pushed, so number 2 is the last and gives a positive result, while number 3
  // is past the end.
  EXPECT_GT(DPAFindDocument(request, 2), 0);
  EXPECT_EQ(DPAFindDocument(request, 3), PS_NO_MORE_DOCUMENTS);
  EXPECT_EQ(DPACloseRequest(request), PS_OK);

  // Cancel the held job again.
  RequestHandle cancel = nullptr;
  ASSERT_EQ(DPAOpenRequest(&cancel, REQUEST_CANCEL, nullptr), PS_OK);
  ASSERT_EQ(DPASetObjectInstance(cancel, job.c_str()), PS_OK);
  EXPECT_EQ(DPASubmitRequest(cancel), PS_OK) << firstCondition(cancel);
  EXPECT_EQ(DPACloseRequest(cancel), PS_OK);
}

TEST(RequestWalk, ANoObjectAnswerIsNothingFound) {
  RequestHandle request = nullptr;
  ASSERT_EQ(DPAOpenRequest(&request, REQUEST_LIST, nullptr), PS_OK);
  ASSERT_EQ(DPASetAttributeType(request, "object-class", "1.0.10175.1.3.2", DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE),
            PS_OK);
  FilterHandle top = nullptr;
  ASSERT_EQ(DPAOpenFilter(request, nullptr, FILTER_AND, &top), PS_OK);
  ASSERT_EQ(DPASetFilterItem(request, top, RELATION_EQUAL, "printer-name", "no-such-printer"), PS_OK);
  const int result = DPASubmitRequest(request);
  // A list that matches no printer may be answered as a success or as nothing left. Either way the
  // walk below must report nothing found.
  ASSERT_TRUE(result == PS_OK || result == PS_NOTHING_LEFT) << firstCondition(request);
  EXPECT_EQ(DPAGetObjectInstance(request, nullptr, nullptr), PS_NOTHING_FOUND);
  EXPECT_EQ(DPACloseRequest(request), PS_OK);
}

}  // namespace
