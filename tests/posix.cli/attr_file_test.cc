// Attribute files (option letter X): the search along PDPATH, lines and
// their pieces, comments, files that name further files, and files that
// name themselves.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "grammar_test_util.h"

namespace {

namespace fs = std::filesystem;
using grammar_test::attributesOf;
using grammar_test::Request;
using grammar_test::statusText;

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Keeps only the pointer to the name, so the name must outlive the object; the callers pass
  // literals. A null value removes the variable instead of emptying it.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the text that
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  // Empty when the variable was unset, which differs from holding "": the destructor then removes
  // the variable again.
  std::optional<std::string> old_;
};

struct SearchCase {
  const char* pdpath;  // NULL: unset
  const char* home;
  const char* name;
  // In the order in which they are tried.
  std::vector<std::string> candidates;
};

// A null PDPATH is spelled out because a null char pointer must not be streamed.
void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << "PDPATH " << (c.pdpath ? ::testing::PrintToString(c.pdpath) : "unset") << ", name " << c.name;
}

class AttrFileSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AttrFileSearch, TriesTheseNames) {
  const SearchCase& c = GetParam();
  // Both guards last until the end of the test body, so each row leaves the environment as it
  // found it.
  ScopedEnv pdpath("PDPATH", c.pdpath);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(AttrFileCandidates(c.name), c.candidates);
}

// An unset PDPATH falls back to HOME, but an empty one does not: it counts as one empty entry,
// which gives the bare name "f". The same holds for the empty entry inside "/a::/b". A slash at
// the end of a folder is not doubled, and a name that contains a slash skips the search
// altogether.
const SearchCase searchCases[] = {
    {"/a:/b/", "/h", "f", {"/a/f", "/b/f"}},
    {nullptr, "/h", "f", {"/h/f"}},
    {nullptr, "/h/", "f", {"/h/f"}},
    {"", "/h", "f", {"f"}},
    {"/a::/b", "/h", "f", {"/a/f", "f", "/b/f"}},
    {"/a", "/h", "sub/f", {"sub/f"}},
    {"/a", "/h", "/etc/f", {"/etc/f"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AttrFileSearch, ::testing::ValuesIn(searchCases));

// A private folder of attribute files, with PDPATH pointing into it.
class AttrFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_ALL, "C.UTF-8");
    char pattern[] = "/tmp/attr-file-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "a");
    fs::create_directories(folder_ / "b");
    // The guard is built in place. Assigning a temporary instead would restore PDPATH as soon as
    // that temporary was destroyed, at the end of the statement.
    pdpath_.emplace("PDPATH", ((folder_ / "a").string() + ":" + (folder_ / "b").string()).c_str());
  }
  void TearDown() override {
    // Puts the earlier PDPATH back before the folder it points into is removed.
    pdpath_.reset();
    fs::remove_all(folder_);
  }
  void write(const std::string& relative, const std::string& content) {
    std::ofstream(folder_ / relative, std::ios::binary) << content;
  }
  CliStatus parse(RequestHandle request, const std::string& name, RequestType command = REQUEST_MODIFY) {
    // Cleared for each call, so the flag tells of this parse alone.
    filterGiven_ = 0;
    return CLI__ParseAttrFile(request, command, name.c_str(), &filterGiven_);
  }

  // Parses the file into a new modify request and checks the status and
  // the attributes it leaves there.
  void expectParse(const std::string& name, CliStatus status, const std::string& attributes) {
    // The checks below report lines of this helper, so the trace adds which file was being parsed.
    SCOPED_TRACE(name);
    Request request(REQUEST_MODIFY);
    EXPECT_EQ(statusText(parse(request.handle, name)), statusText(status));
    EXPECT_EQ(attributesOf(request.handle), attributes);
  }

  fs::path folder_;
  std::optional<ScopedEnv> pdpath_;
  int filterGiven_ = 0;
};

TEST_F(AttrFile, SkipsCommentsAndEmptyLines) {
  write("a/f", "# the settings of a report\n\n   \n  # indented comment\njob-name=2\n");
  expectParse("f", CLI_SUCCESS, "job-name=2");
}

TEST_F(AttrFile, EachLineIsAnExpression) {
  // The second line ends in CR LF and its value must still be "2", without the CR. The last line
  // has no newline at all and must be read as well.
  write("a/f", "job-name=report job-comment='a b'\njob-copies+=2\r\n-job-title=t");
  expectParse("f", CLI_SUCCESS,
              "job-name=report; job-comment=a b; job-copies+=2; job-title=t; job-non-compulsory-attributes-=job-title");
}

TEST_F(AttrFile, TheFirstDirectoryOfPdpathWins) {
  write("a/f", "job-name=from-a\n");
  write("b/f", "job-name=from-b\n");
  write("b/g", "job-name=only-b\n");
  expectParse("f", CLI_SUCCESS, "job-name=from-a");
  expectParse("g", CLI_SUCCESS, "job-name=only-b");
}

TEST_F(AttrFile, ADirectoryOfTheSameNameIsPassedOver) {
  // The folder a/f is the first candidate that exists, yet it must not end the search.
  fs::create_directories(folder_ / "a" / "f");
  write("b/f", "job-name=from-b\n");
  expectParse("f", CLI_SUCCESS, "job-name=from-b");
}

TEST_F(AttrFile, ANameWithASlashIsTakenAsItStands) {
  write("a/f", "job-name=searched\n");
  write("f", "job-name=as-written\n");
  expectParse((folder_ / "f").string(), CLI_SUCCESS, "job-name=as-written");
  // This relies on the test's working directory having no file a/f of its own; the one written
  // above lies in the private folder.
  expectParse("a/f", CLI_FILE_NOT_FOUND, "");  // relative to the working directory
}

TEST_F(AttrFile, AMissingFileIsNotFound) {
  expectParse("nowhere", CLI_FILE_NOT_FOUND, "");
}

TEST_F(AttrFile, AFailingLineEndsTheFileAndEarlierLinesStay) {
  // The second line has no operator and stops the parse, so the third is never applied.
  write("a/f", "job-name=x\njob-comment\njob-title=never\n");
  expectParse("f", CLI_BAD_OPERATOR, "job-name=x");
}

TEST_F(AttrFile, ALongLineIsTakenInPiecesOf4999Characters) {
  // The first piece ends inside the value: its rest is a line of its own.
  const std::string value(4999 - 9, 'a');
  // "job-name=" has 9 characters and the value 4990, so the first piece is exactly 4999 long. The
  // next piece is "bbb job-comment=c", where "bbb" is read as a name without an operator.
  write("a/f", "job-name=" + value + "bbb job-comment=c\n");
  expectParse("f", CLI_BAD_OPERATOR, "job-name=" + value);

  // Here the second piece starts exactly at "job-comment=c", so it parses as an item although no
  // blank comes before it.
  write("a/g", "job-name=" + value + "job-comment=c\n");
  expectParse("g", CLI_SUCCESS, "job-name=" + value + "; job-comment=c");
}

TEST_F(AttrFile, AFileNamesFurtherFiles) {
  // The inner file is found in the other PDPATH folder and takes effect at the point where it is
  // named; the rest of the outer line follows it.
  write("a/outer", "job-name=outer\nattribute-file=inner job-title=after\n");
  write("b/inner", "job-comment=inner\n");
  expectParse("outer", CLI_SUCCESS, "job-name=outer; job-comment=inner; job-title=after");
}

TEST_F(AttrFile, AFileThatNamesItselfIsAnError) {
  write("a/self", "job-name=x\n1.2.840.424242.1.7.0.13=self\n");
  expectParse("self", CLI_FILE_NAMES_ITSELF, "job-name=x");

  write("a/one", "attribute-file=two\n");
  // The loop closes through a full path although the first file was opened by its bare name, so
  // different spellings of one file must still be recognised.
  write("a/two", "job-name=x\nattribute-file=" + (folder_ / "a" / "one").string() + "\n");
  expectParse("one", CLI_FILE_NAMES_ITSELF, "job-name=x");

  // The same file twice, one after the other, is no loop.
  write("a/twice", "attribute-file=leaf attribute-file=leaf\n");
  write("a/leaf", "job-comment+=x\n");
  // In a modify request the two additions stay separate instead of being merged.
  expectParse("twice", CLI_SUCCESS, "job-comment+=x; job-comment+=x");
}

TEST_F(AttrFile, AFilterInAFileCountsAsGiven) {
  write("a/f", "filter=job-owner==bob\n");
  Request request(REQUEST_LIST);
  EXPECT_EQ(parse(request.handle, "f", REQUEST_LIST), CLI_SUCCESS);
  EXPECT_EQ(filterGiven_, 1);
  EXPECT_EQ(grammar_test::filterOf(request.handle), "AND(job-owner==bob)");
}

TEST_F(AttrFile, BytesOutsideTheLocaleAreAReadError) {
  // Only the second line holds invalid bytes, so the first is already applied when the conversion
  // fails.
  write("a/f", "job-name=ok\njob-comment=\xff\xfe\n");
  expectParse("f", CLI_NO_MEMORY, "job-name=ok");
}

}  // namespace
