// Print requests on a real scheduler: one job of one or more documents,
// content from files or pushed bytes, settings checked before sending.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ipp_test_helpers.h"

using namespace tavelin::test;

// Sends print requests to a sandboxed CUPS server named alpha and checks the result codes, the
// condition texts and the jobs that come of them. A test fills one Request in order: printer, job
// settings, then each document with its own content and settings, and last the submission. The
// answer is read from that same Request, where DPAFindDocument moves between the job and its
// documents. The tests share one scheduler, so checks on the number of jobs compare with a count
// taken first.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + "/" + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed on.
  std::ofstream(path) << text;
  return path;
}

// The printer as spoolsend names it: printer-name-requested on the server.
void toPrinter(Request& print, const std::string& printer) {
  print.target("alpha", nullptr);
  CC_SetAttributeType(print, CLASS_JOB, 244, simpleName(printer), nullptr);
}

// A failed ASSERT leaves only this helper, not the test that called it. An unreadable path is
// still expected to pass here: the /nonexistent/file.txt row below looks for its failure in
// CC_SubmitRequest.
void addFileDocument(Request& print, const std::string& path) {
  ASSERT_EQ(CC_OpenDocument(print, 3), PS_OK);
  AttrValue* file = nullptr;
  CC_AVCreateDistNameStringText(testStatus(), &file, path.c_str());
  ASSERT_EQ(CC_SetObjectInstance(print, nullptr, file), PS_OK);
}

void hold(Request& print) {
  AttrValue* yes = nullptr;
  CC_AVCreateBoolean(testStatus(), &yes, 1);
  CC_SetAttributeType(print, CLASS_JOB, 239, yes, nullptr);
}

// A list may come in pages: the same request is submitted until it returns something other than
// PS_OK, and each page adds its instances.
int jobCount(const char* printer) {
  Request list(REQUEST_LIST);
  list.target("alpha", nameIdentification(printer));
  CC_SetResultClass(list, CLASS_JOB);
  list.request({1057});
  int count = 0;
  while (CC_SubmitRequest(list) == PS_OK) count += static_cast<int>(list.instances().size());
  return count;
}

TEST(IppPrintTest, OneDocumentReachesThePrinter) {
  std::string path = writeFile("page.ps", "%!PS\n/Courier findfont 12 scalefont setfont 72 720 moveto (tavelin) show showpage\n");
  Request print(REQUEST_PRINT);
  toPrinter(print, "pps");
  addFileDocument(print, path);
  ASSERT_EQ(CC_SubmitRequest(print), PS_OK) << print.conditions();
  EXPECT_EQ(print.instances().size(), 1u);  // the job; its document follows it
  EXPECT_GT(DPAFindDocument(print, 1), 0);   // found, and the last
  std::string out = CupsSandbox::current()->serverDir("alpha") + "/out/pps.out";
  std::string content;
  // Submission may return before the printing is done, so the output is polled: at most 100 rounds
  // of 100 ms, about 10 seconds, ending early once the marker is seen.
  for (int i = 0; i < 100 && content.find("%!PS") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Opened afresh in each round; a file that does not exist yet reads as empty and only costs
    // another round.
    std::ifstream in(out);
    std::stringstream all;
    all << in.rdbuf();
    content = all.str();
  }
  EXPECT_NE(content.find("%!PS"), std::string::npos) << "nothing printed to " << out;
}

TEST(IppPrintTest, SeveralDocumentsMakeOneJob) {
  std::string first = writeFile("first.txt", "one\n");
  std::string second = writeFile("second.txt", "two\n");
  Request print(REQUEST_PRINT);
  toPrinter(print, "p1");
  hold(print);
  CC_SetAttributeType(print, CLASS_JOB, 133, simpleName("two documents"), nullptr);
  addFileDocument(print, first);
  addFileDocument(print, second);
  ASSERT_EQ(CC_SubmitRequest(print), PS_OK) << print.conditions();
  EXPECT_EQ(print.instances().size(), 1u);
  // PS_OK says that more documents follow, a positive result that this one is the last. With two
  // documents, 1 gives PS_OK, 2 a positive number and 3 PS_NO_MORE_DOCUMENTS. A successful find
  // also moves the place that value() reads.
  EXPECT_EQ(DPAFindDocument(print, 1), PS_OK);
  EXPECT_EQ(print.value(320), "first.txt");
  EXPECT_GT(DPAFindDocument(print, 2), 0);  // found, and the last
  EXPECT_EQ(print.value(320), "second.txt");
  EXPECT_EQ(DPAFindDocument(print, 3), PS_NO_MORE_DOCUMENTS);
  // Index 0 goes back to the job, whose attributes the next lines read.
  ASSERT_EQ(DPAFindDocument(print, 0), PS_OK);
  EXPECT_EQ(print.value(133), "two documents");
  EXPECT_EQ(print.value(285), "2");
}

TEST(IppPrintTest, PushedBytesAreTheContent) {
  Request print(REQUEST_PRINT);
  toPrinter(print, "p1");
  hold(print);
  ASSERT_EQ(CC_OpenDocument(print, 3), PS_OK);
  // Lengths count the bytes without the terminating zero: 9 for this piece, 5 for the next. The
  // last argument is 1 only on the piece that ends the document.
  ASSERT_EQ(CC_PushDocument(print, "streamed ", 9, 0), PS_OK);
  ASSERT_EQ(CC_PushDocument(print, "text\n", 5, 1), PS_OK);
  ASSERT_EQ(CC_SubmitRequest(print), PS_OK) << print.conditions();
  ASSERT_EQ(DPAFindDocument(print, 0), PS_OK);
  EXPECT_EQ(print.value(248), "held");
}

TEST(IppPrintTest, DocumentsWithDifferentSettingsAreRefusedBeforeSending) {
  int before = jobCount("p1");
  Request print(REQUEST_PRINT);
  toPrinter(print, "p1");
  hold(print);
  addFileDocument(print, writeFile("a.txt", "a\n"));
  AttrValue* one = nullptr;
  CC_AVCreateSides(testStatus(), &one, 1);
  // Set after a.txt was opened and before b.txt is, so it applies to a.txt alone; b.txt gets 2
  // below, and that difference is what is refused.
  CC_SetAttributeType(print, CLASS_DOCUMENT, 349, one, nullptr);
  addFileDocument(print, writeFile("b.txt", "b\n"));
  AttrValue* two = nullptr;
  CC_AVCreateSides(testStatus(), &two, 2);
  CC_SetAttributeType(print, CLASS_DOCUMENT, 349, two, nullptr);
  EXPECT_EQ(CC_SubmitRequest(print), PS_UNSUPPORTED);
  std::string conditions = print.conditions();
  EXPECT_NE(conditions.find("one set of settings per job"), std::string::npos) << conditions;
  EXPECT_EQ(jobCount("p1"), before);
}

TEST(IppPrintTest, SettingsWithoutCounterpartPassOnlyWhenTheyAskForNothing) {
  for (long retention : {0L, 3600L}) {
    SCOPED_TRACE(retention);
    Request print(REQUEST_PRINT);
    toPrinter(print, "p1");
    hold(print);
    AttrValue* period = nullptr;
    CC_AVCreateDeltaTime(testStatus(), &period, retention);
    CC_SetAttributeType(print, CLASS_JOB, 243, period, nullptr);
    addFileDocument(print, writeFile("kept.txt", "kept\n"));
    // 0 asks for no retention and passes; 3600 asks for something that cannot be passed on and
    // must be refused, not silently dropped.
    EXPECT_EQ(CC_SubmitRequest(print), retention == 0 ? PS_OK : PS_UNSUPPORTED) << print.conditions();
  }
}

TEST(IppPrintTest, FailuresNameWhatWentWrong) {
  struct Case {
    const char* printer;
    const char* file;
    int result;
    const char* words;
  };
  const Case cases[] = {
      {"nosuch", "x.txt", PS_NOT_FOUND, "does not exist"},
      {"p1", "/nonexistent/file.txt", PS_BAD_ARGUMENT, "Cannot read the file /nonexistent/file.txt"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.printer);
    Request print(REQUEST_PRINT);
    toPrinter(print, row.printer);
    // An absolute path is used as it stands, so that file stays missing. Any other name is really
    // written, so that in the first row the printer is the only thing wrong.
    std::string path = row.file[0] == '/' ? row.file : writeFile(row.file, "x\n");
    addFileDocument(print, path);
    EXPECT_EQ(CC_SubmitRequest(print), row.result);
    std::string conditions = print.conditions();
    EXPECT_NE(conditions.find(row.words), std::string::npos) << conditions;
  }
}

}  // namespace

namespace {

// A registration that cannot be made leaves the job standing: the print
// succeeds with a warning that tells why, and the job is there once.
TEST(IppPrintTest, ARegistrationThatCannotBeMadeLeavesTheJobWithAWarning) {
  const int before = jobCount("p2");
  Request print(REQUEST_PRINT);
  toPrinter(print, "p2");
  hold(print);
  AttributeIdentifier event = 200;
  const AttributeIdentifier* events[] = {&event, nullptr};
  const int method = 140;
  AttrValue* address = nullptr;
  CC_AVCreateDeliveryAddress(testStatus(), &address, 1, 1, "X 127.0.0.1 0");
  const std::string comment(70, 'c');  // more than CUPS keeps beside the address
  AttrValue* message = nullptr;
  CC_AVCreateMessage(testStatus(), &message, 5, comment.c_str(), static_cast<uint32_t>(comment.size()));
  AttrValue* profile = nullptr;
  ASSERT_EQ(CC_AVCreateEventHandlingProfile(testStatus(), &profile, events, &method, message, address, nullptr), PS_OK);
  CC_AVDel(testStatus(), address);
  CC_AVDel(testStatus(), message);
  CC_SetAttributeType(print, CLASS_JOB, 123, profile, nullptr);
  addFileDocument(print, writeFile("noted.txt", "noted\n"));
  EXPECT_EQ(CC_SubmitRequest(print), PS_OK) << print.conditions();
  // The result is PS_OK despite the failed registration, so the warning can be seen only in the
  // conditions.
  EXPECT_NE(print.conditions().find("comment"), std::string::npos) << print.conditions();
  EXPECT_EQ(jobCount("p2"), before + 1);
}

}  // namespace
