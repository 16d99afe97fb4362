// The message catalogues build, are found along NLSPATH the way the programs
// extend it, and give the programs' texts by set and number.
#include <gtest/gtest.h>
#include <nl_types.h>

#include <cstdlib>
#include <string>

namespace {

// The build supplies the folder as a macro; each test appends its own NLSPATH pattern to it.
const std::string kNlsDir = TAVELIN_NLS_DIR;

struct Text {
  const char* catalogue;
  int set, number;
  const char* text;
};

// A sample of every set, with the texts that are easy to get wrong: leading
// and trailing blanks, line breaks, quotes, format directives.
const Text kTexts[] = {
    {"spoolview.cat", 1, 1, "Icons"},
    {"spoolview.cat", 1, 18, "Printers"},
    {"spoolview.cat", 1, 29, "%s does not exist.\n"},
    {"spoolview.cat", 1, 35, "Error opening CDE database!\n"},
    {"spoolview.cat", 4, 170, "You do not have the needed access rights\nto view the properties of this job"},
    {"spoolview.cat", 4, 174, "Tavelin Printer Information"},
    {"spoolview.cat", 4, 175, "About Tavelin..."},
    {"spoolview.cat", 5, 102, " "},
    {"spoolview.cat", 5, 107, "Disabled, "},
    {"spoolview.cat", 5, 163, "Open Printer: "},
    {"spoolview.cat", 8, 54, "Pause"},
    {"spoolview.cat", 8, 110, "Job Properties -- "},
    {"spoolview.cat", 8, 226, "Do you really wish to cancel\nand discard all your changes?"},
    {"spoolview.cat", 17, 25, "Show printers matching ONE OR MORE selections below"},
    {"spoolview.cat", 18, 8, "Queues must be both paused and disabled\nbefore resubmitting.  Do you wish to \npause and disable this queue and continue?"},
    {"spoolview.cat", 19, 62, "Yes"},
    {"spoolview.cat", 19, 64, "Answering Yes will delete this item."},
    {"spoolsend.cat", 2, 6, "not responding"},
    {"spoolsend.cat", 2, 12, "Usage: spoolsend [-d <printer>] [-n <copies>] [-u <job_name>]\n"},
    {"spoolsend.cat", 2, 13, "               [-a] [-e] [-h] [-s]\n"},
    {"spoolsend.cat", 3, 112, "Error - Unable to open file "},
    {"spoolsend.cat", 3, 128, " is "},
    {"spoolsend.cat", 3, 140, "Error - \"%s\" is not\nthe name of a valid printer"},
    {"spoolsend.cat", 3, 167, "Tavelin Print Submission"},
    {"spoolsend.cat", 4, 124, "Physical\nDevices"},
    {"spoolsend.cat", 4, 135, "Unspecified"},
    {"spoolsend.cat", 8, 57, "Do you really wish to cancel \nand discard all your changes?"},
    {"spoolsend.cat", 9, 2, "Changes have been made to the Event Notification options.\n\nDo you want to discard the changes?"},
    {"spoolsend.cat", 9, 24, "Load Defaults"},
    {"tavelin.cat", 2, 1, "Disabled, "},
    {"tavelin.cat", 2, 7, "Job Id"},
    {"tavelin.cat", 2, 15, "Resumbit Failed"},
    {"tavelin.cat", 3, 8, "Connect device..."},
    {"tavelin.cat", 3, 16, "Help"},
    {"tavelin.cat", 4, 1, "About "},
    {"tavelin.cat", 4, 11, "More..."},
    // set 1 comes from its own source file and joins the same catalogue
    {"tavelin.cat", 1, 133, "job-name"},
};

// The two fallback texts tell a catalogue that did not open from a message that is not in it. The
// text is copied into a string before catclose, because the pointer from catgets may lead into
// storage that closing releases.
std::string Lookup(const char* catalogue, int set, int number) {
  // The names hold no slash, so NLSPATH is searched. With flag 0 the language for %L comes from
  // LANG, not from the LC_MESSAGES locale.
  nl_catd catd = catopen(catalogue, 0);
  // catopen reports failure as -1 cast to nl_catd, not as a null pointer.
  if (catd == reinterpret_cast<nl_catd>(-1)) return "<catalogue not found>";
  std::string text = catgets(catd, set, number, "<missing>");
  catclose(catd);
  return text;
}

// The environment belongs to the whole process, so NLSPATH is put back after each test. had_ keeps
// an unset variable apart from one set to the empty string, which saved_ alone could not do.
class Catalogues : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* nlspath = std::getenv("NLSPATH");
    saved_ = nlspath ? nlspath : "";
    had_ = nlspath != nullptr;
  }
  void TearDown() override {
    if (had_) setenv("NLSPATH", saved_.c_str(), 1);
    else unsetenv("NLSPATH");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST_F(Catalogues, TextsBySetAndNumber) {
  // catopen puts the catalogue name in place of %N, so "spoolview.cat" is looked for as
  // default/spoolview.cat under kNlsDir.
  setenv("NLSPATH", (kNlsDir + "/default/%N").c_str(), 1);
  for (const Text& t : kTexts) {
    EXPECT_EQ(Lookup(t.catalogue, t.set, t.number), t.text)
        << t.catalogue << " set " << t.set << " number " << t.number;
  }
}

TEST_F(Catalogues, FoundThroughTheLanguageFolder) {
  // The programs add <nls>/%L/%N when the folder of LANG exists.
  const char* lang = std::getenv("LANG");
  // Copied before the setenv below, which may invalidate the pointer that getenv returned.
  const std::string saved_lang = lang ? lang : "";
  // With LANG set to C, %L becomes "C" and the path tried is C/spoolview.cat under kNlsDir.
  setenv("LANG", "C", 1);
  setenv("NLSPATH", (kNlsDir + "/%L/%N").c_str(), 1);
  const Text samples[] = {{"spoolview.cat", 1, 18, "Printers"},
                          {"spoolsend.cat", 3, 167, "Tavelin Print Submission"},
                          {"tavelin.cat", 2, 2, "Name"}};
  // These checks must stay non-fatal: an ASSERT would leave the test before LANG is restored, and
  // the fixture restores NLSPATH only.
  for (const Text& t : samples) EXPECT_EQ(Lookup(t.catalogue, t.set, t.number), t.text);
  if (lang) setenv("LANG", saved_lang.c_str(), 1);
  else unsetenv("LANG");
}

TEST_F(Catalogues, UnknownNumbersGiveTheDefault) {
  setenv("NLSPATH", (kNlsDir + "/default/%N").c_str(), 1);
  // Set 4 exists but has no message 9999; in the next line the set itself is unknown. Getting
  // "<missing>" also shows that the catalogue was opened, as Lookup would otherwise return its
  // other text.
  EXPECT_EQ(Lookup("spoolview.cat", 4, 9999), "<missing>");
  EXPECT_EQ(Lookup("spoolsend.cat", 77, 1), "<missing>");
}

}  // namespace
