// The walk over the entries of the files field: blanks, standard input,
// relative names made absolute, and a current directory that is gone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "spoolsend.h"

namespace {

// Collects the names that IterateFiles passes to its callback, so that a test can compare them
// with the expected entries. Both callbacks append to this one vector, so it has to be cleared
// before each walk. A callback's return value steers the walk: 0 goes on, another value ends it
// and becomes the result.
std::vector<std::string> walked;

int record(char* name, void*) {
  walked.emplace_back(name);
  return 0;
}

int stopAtB(char* name, void*) {
  walked.emplace_back(name);
  return std::string(name).ends_with("/b") ? 2 : 0;
}

TEST(FileList, EntriesAreWalkedInOrderAndMadeAbsolute) {
  const std::string cwd = std::filesystem::current_path().string();
  // Names are joined to the directory without being normalized, so "./rel" keeps its "./"; a list
  // of blanks succeeds without a callback.
  const struct {
    const wchar_t* list;
    std::vector<std::string> names;
  } cases[] = {
      {L"  /x/one   two  ", {"/x/one", cwd + "/two"}},
      {L"- /a -", {"-", "/a", "-"}},
      {L"./rel", {cwd + "/./rel"}},
      {L"   ", {}},
  };
  for (const auto& row : cases) {
    walked.clear();
    EXPECT_EQ(IterateFiles(row.list, record, nullptr, nullptr), 0);
    EXPECT_EQ(walked, row.names);
  }
  walked.clear();
  char* failed = nullptr;
  // The callback returns 2 at "/b", so "/c" is never visited; failed receives an allocated name
  // that the caller frees.
  EXPECT_EQ(IterateFiles(L"/a /b /c", stopAtB, nullptr, &failed), 2);
  EXPECT_EQ(walked, (std::vector<std::string>{"/a", "/b"}));
  ASSERT_NE(failed, nullptr);
  EXPECT_STREQ(failed, "/b");
  std::free(failed);
}

// With its current directory removed, a relative entry names no file: the
// walk stops there rather than taking the entry from "/".
TEST(FileList, ARelativeEntryWithoutACurrentDirectoryStopsTheWalk) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path gone =
      std::filesystem::temp_directory_path() / ("spoolsend-gone-" + std::to_string(::getpid()));
  std::filesystem::create_directories(gone);
  std::filesystem::current_path(gone);
  // The directory is removed only after the process has entered it, which leaves the process
  // without a valid current directory.
  std::filesystem::remove(gone);
  walked.clear();
  char* failed = nullptr;
  const int result = IterateFiles(L"/abs etc/passwd", record, nullptr, &failed);
  // Restored before the checks, since a failed ASSERT leaves the test early and later tests need a
  // working directory.
  std::filesystem::current_path(before);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(walked, std::vector<std::string>{"/abs"});
  ASSERT_NE(failed, nullptr);
  // The name is reported as typed, not made absolute.
  EXPECT_STREQ(failed, "etc/passwd");
  std::free(failed);
}

TEST(FileList, TheBaseNameIsTheTextAfterTheLastSlashOfTheFirstWord) {
  // In "/a/b c/d" the first word is "/a/b", which gives "b"; a trailing slash leaves an empty
  // name.
  const struct {
    const char* text;
    const char* base;
  } cases[] = {{"/a/b/c.txt", "c.txt"}, {"plain", "plain"}, {"/a/b c/d", "b"}, {"-", "-"}, {"/dir/", ""}};
  for (const auto& row : cases) {
    char* base = StripFileName(row.text);
    EXPECT_STREQ(base, row.base) << row.text;
    std::free(base);
  }
  EXPECT_EQ(StripFileName(nullptr), nullptr);
}

}  // namespace
