// spoolcmd's message texts, the file-path calls, identifier texts and memory
// blocks of the base library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "printvalue.h"
#include "spoolbase.h"

namespace {

// Checks the text helpers of the base library: message lookup by number, file names, display names
// of identifiers and raw memory blocks. The message tests go through this helper, which fills the
// buffer with 'x' and presets an absurd length, so a missing terminator or an unset length shows
// up. It expects the length to match the text even when the id is unknown. The program name set by
// MSG_UsageBegin and the identifier hook outlast a single call, so tests that change them affect
// later lookups.
std::string message(unsigned long id, size_t size = 1024) {
  std::string buffer(size, 'x');
  size_t length = 12345;
  const int result = MSG_GetUnformatted(2, id, 0, size, &length, buffer.data());
  EXPECT_EQ(length, std::strlen(buffer.c_str()));
  return result == PS_OK ? std::string(buffer.c_str()) : "<unknown>";
}

// Covers 60 consecutive ids, both ends included, and then the neighbours outside. A message added
// at either end needs these bounds moved.
TEST(Messages, EveryStatusIdHasAText) {
  for (unsigned long id = 0x3f0065; id <= 0x3f00a0; ++id) {
    SCOPED_TRACE(id);
    const std::string text = message(id);
    EXPECT_NE(text, "<unknown>");
    EXPECT_FALSE(text.empty());
  }
  EXPECT_EQ(message(0x3f0064).empty(), false);  // spoolcmd's own: an attribute file that names itself
  EXPECT_EQ(message(0x3f0063), "<unknown>");
  EXPECT_EQ(message(0x3f00a1), "<unknown>");
}

TEST(Messages, TheBadOptionTextTakesTheLetter) {
  const std::string text = message(0x3f0065);
  ASSERT_NE(text.find("%s"), std::string::npos);
  // The second search starts two characters after the first match, just past that "%s".
  EXPECT_EQ(text.find("%s", text.find("%s") + 2), std::string::npos);  // exactly one
  // No other status text holds a conversion that printf would read.
  for (unsigned long id = 0x3f0066; id <= 0x3f00a0; ++id) EXPECT_EQ(message(id).find('%'), std::string::npos) << id;
}

// The help texts of each command, in the order of the command table: the
// first names the command in its usage line.
TEST(Messages, HelpTextsStartWithTheCommandsUsage) {
  const std::pair<unsigned long, const char*> usages[] = {
      {0x3f007f, "pdclean"},   {0x3f0081, "pdcreate"}, {0x3f0082, "pddelete"},  {0x3f0083, "pddisable"},
      {0x3f0086, "pdenable"},  {0x3f0089, "pdinterrupt"}, {0x3f008b, "pdls"},   {0x3f008c, "pdmod"},
      {0x3f008d, "pdpause"},   {0x3f0091, "spoolcmd"}, {0x3f0092, "pdpromote"}, {0x3f0093, "pdq"},
      {0x3f0096, "pdresubmit"}, {0x3f0098, "pdresume"}, {0x3f009c, "pdrm"},     {0x3f009d, "pdset"},
      {0x3f009f, "pdshutdown"}};
  for (const auto& [id, command] : usages)
    EXPECT_EQ(message(id).rfind(std::string("usage: ") + command + " ", 0), 0u) << command;
}

TEST(Messages, TextsAreCutToTheBufferAndTheSourcePrefixFollowsTheProgram) {
  // A size of 5 leaves room for four characters and the terminator, and the helper also checks
  // that the reported length is then 4.
  EXPECT_EQ(message(0x3f007a, 5), "no o");
  MSG_UsageBegin("pdls");
  EXPECT_EQ(message(0x3f00a0), "pdls:");
  EXPECT_STREQ(MSG_SourcePrefix(), "pdls:");
  // A second begin replaces the program name without an end in between, and the prefix message
  // follows at once.
  MSG_UsageBegin("spoolcmd");
  EXPECT_EQ(message(0x3f00a0), "spoolcmd:");
  EXPECT_EQ(MSG_UsageEnd(), PS_OK);
  // With no buffer and a size of 0 the call is refused rather than answering with the needed
  // length.
  EXPECT_EQ(MSG_GetUnformatted(2, 0x3f007d, 0, 0, nullptr, nullptr), PS_BAD_ARGUMENT);
}

// A name is searched for only when it has no slash: "my.attrs" is searched, while "./attrs" and
// "dir/attrs" are taken as given.
struct PathCase {
  const char* name;
  int search;  // 1: searched along PDPATH
};

TEST(FilePaths, ConvertRevertAndCheck) {
  const PathCase cases[] = {{"attrs", 1}, {"my.attrs", 1}, {"/etc/tavelin/attrs", 0}, {"./attrs", 0}, {"dir/attrs", 0}};
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The size passed in counts the terminator but the length handed back does not: "attrs" goes
    // in as 6 and comes out as 5.
    const size_t size = std::strlen(c.name) + 1;
    char* converted = nullptr;
    size_t convertedLength = 0;
    ASSERT_EQ(FA_ConvertFilePath(c.name, size, &converted, &convertedLength), PS_OK);
    EXPECT_STREQ(converted, c.name);
    EXPECT_EQ(convertedLength, size - 1);
    char* reverted = nullptr;
    size_t revertedLength = 0;
    ASSERT_EQ(FA_RevertFilePath(c.name, size, &reverted, &revertedLength), PS_OK);
    // Starts at -1, which is neither answer, so a call that leaves it unset fails the comparison.
    int search = -1;
    ASSERT_EQ(FA_CheckFilePath(reverted, revertedLength, &search), PS_OK);
    EXPECT_EQ(search, c.search);
    free(converted);
    // One result is released with free and the other with API__Free, so both must accept blocks
    // that the library hands out.
    API__Free(reverted);
  }
  char* out = nullptr;
  // The size of 4 covers a, NUL, b and the closing NUL. Only the last byte may be NUL, so the one
  // at index 1 gets the name refused.
  EXPECT_EQ(FA_ConvertFilePath("a\0b", 4, &out, nullptr), PS_BAD_ARGUMENT);  // a NUL inside the name
  EXPECT_EQ(out, nullptr);
  int search = 0;
  EXPECT_EQ(FA_CheckFilePath("", 0, &search), PS_BAD_ARGUMENT);
}

// Returning null for other ids passes the question on to the registry. The text is a literal, so
// nobody has to free it.
const char* hookTexts(AttributeIdentifier id) { return id == 133 ? "Job Name (hook)" : nullptr; }

TEST(IdentifierTexts, HookFirstThenTheRegistrysName) {
  StatusList status = *STF_CreateList(0);
  AttrValue* jobName = nullptr;
  AttrValue* state = nullptr;
  AttrValue* unknown = nullptr;
  AttrValue* notIdentifier = nullptr;
  ASSERT_EQ(CC_AVCreateIdentifier(status, &jobName, 133), PS_OK);
  ASSERT_EQ(CC_AVCreateIdentifier(status, &state, 248), PS_OK);
  ASSERT_EQ(CC_AVCreateIdentifier(status, &unknown, 77777), PS_OK);
  ASSERT_EQ(CC_AVCreateCardinal(status, &notIdentifier, 133), PS_OK);
  char* text = nullptr;
  ASSERT_EQ(Identifier2Str(jobName, &text), PS_OK);
  // Read before the hook is set, this is the registry's own text, which shows that the later
  // answer comes from the hook.
  EXPECT_STREQ(text, "Job Name");
  free(text);
  Identifier2StrSetHook(hookTexts);
  ASSERT_EQ(Identifier2Str(jobName, &text), PS_OK);
  EXPECT_STREQ(text, "Job Name (hook)");
  free(text);
  ASSERT_EQ(Identifier2Str(state, &text), PS_OK);  // the hook does not know it
  EXPECT_STREQ(text, "Current Job State");
  free(text);
  // The hook is shared by the whole process, so it is taken out again before other tests ask for
  // texts.
  Identifier2StrSetHook(nullptr);
  EXPECT_EQ(Identifier2Str(unknown, &text), PS_UNKNOWN_ATTRIBUTE);
  // The pointer still held the block freed above, so null here means the failing call cleared it.
  EXPECT_EQ(text, nullptr);
  // The cardinal holds 133 too, a known attribute number, but the value's syntax decides and not
  // its number.
  EXPECT_EQ(Identifier2Str(notIdentifier, &text), PS_WRONG_SYNTAX);
  for (AttrValue* value : {jobName, state, unknown, notIdentifier}) CC_AVDel(status, value);
  STF_DeleteList(status);
}

TEST(MemoryBlocks, AllocateZeroFilledAndRelease) {
  void* block = nullptr;
  ASSERT_EQ(API__Allocate(16, &block), PS_OK);
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<char*>(block)[i], 0);
  API__Deallocate(block);
  ASSERT_EQ(API__Allocate(0, &block), PS_OK);  // at least one byte
  API__Free(block);
  EXPECT_EQ(API__Allocate(8, nullptr), PS_BAD_ARGUMENT);
  // Releasing null must do nothing, so callers can free without a check.
  API__Free(nullptr);
}

}  // namespace
