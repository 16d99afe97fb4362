// Help volumes: the text format and the search along the help path.
#include <gtest/gtest.h>

#include "helpview.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Checks how help volumes are parsed, how topics are looked up in them and how a volume file is
// found on disk. The format tests feed text from memory through this helper, which always passes
// the name spoolview, so that name appears in the expected error messages. The search test builds
// a temporary folder tree and steers the lookup through environment variables alone. The last test
// parses the help volume from the source folder with the same parser.
bool parse(const std::string& text, HelpVolume* volume, std::string* error) {
  std::istringstream in(text);
  return dth_ParseVolume(in, "spoolview", volume, error);
}

// Plain lines are joined with a space, a blank line starts a new paragraph and indented lines keep
// their own line. Comment and @see lines leave no trace in the text, and a doubled @ at the start
// of a line gives a literal one.
TEST(HelpVolume, ReadsTopicsParagraphsAndLinks) {
  HelpVolume volume;
  std::string error;
  ASSERT_TRUE(parse("@volume Tavelin Printer Information Help\n"
                    "@# a comment\n"
                    "@topic spvw1 Tavelin Printer Information Overview\n"
                    "Tavelin Printer Information shows\n"
                    "the printers.\n"
                    "\n"
                    "To print:\n"
                    "  1. Select the printer.\n"
                    "  2. Choose Print.\n"
                    "@see tasktoc Tavelin Printer Information Tasks\n"
                    "@@home is where the printer is\n"
                    "@see Help4Help:_hometopic Using Help\n"
                    "@topic IHRESUBMIT Resubmit\n"
                    "Moves jobs.\n",
                    &volume, &error))
      << error;
  EXPECT_EQ(volume.title, "Tavelin Printer Information Help");
  // The count is asserted before the topics are indexed, since a shorter vector would be read out
  // of range.
  ASSERT_EQ(volume.topics.size(), 2u);
  const HelpTopic& home = volume.topics[0];
  EXPECT_EQ(home.title, "Tavelin Printer Information Overview");
  EXPECT_EQ(home.text,
            "Tavelin Printer Information shows the printers.\n\nTo print:\n  1. Select the printer.\n"
            "  2. Choose Print.\n@home is where the printer is");
  ASSERT_EQ(home.links.size(), 2u);
  // A target without a colon stays in the same volume, marked by an empty volume name.
  // Help4Help:_hometopic is split at the colon into volume and location.
  EXPECT_EQ(home.links[0].volume, "");
  EXPECT_EQ(home.links[0].location, "tasktoc");
  EXPECT_EQ(home.links[0].label, "Tavelin Printer Information Tasks");
  EXPECT_EQ(home.links[1].volume, "Help4Help");
  EXPECT_EQ(home.links[1].location, "_hometopic");
  struct { const char* location; const char* title; } finds[] = {
      {"ihresubmit", "Resubmit"}, {"IHRESUBMIT", "Resubmit"}, {"SPVW1", "Tavelin Printer Information Overview"}};
  // Case is ignored in both directions: ihresubmit finds an upper-case id and SPVW1 a lower-case
  // one.
  for (auto row : finds) {
    SCOPED_TRACE(row.location);
    const HelpTopic* t = volume.find(row.location);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->title, row.title);
  }
  EXPECT_EQ(volume.find("nothere"), nullptr);
}

TEST(HelpVolume, RefusesBrokenVolumes) {
  // Line numbers count from 1. A volume without topics is reported without a line, because that is
  // known only once all the text has been read.
  struct { const char* name; const char* text; const char* error; } rows[] = {
      {"no_topic", "@volume Empty\njust text\n", "help volume spoolview has no topic"},
      {"topic_without_id", "@topic\n", "help volume spoolview, line 1: @topic without a location id"},
      {"see_first", "@see x y\n", "help volume spoolview, line 1: @see before the first @topic"},
      {"unknown", "@topic a A\n@bold x\n", "help volume spoolview, line 2: unknown directive @bold"},
  };
  for (auto row : rows) {
    SCOPED_TRACE(row.name);
    HelpVolume volume;
    std::string error;
    EXPECT_FALSE(parse(row.text, &volume, &error));
    EXPECT_EQ(error, row.error);
  }
}

TEST(HelpVolume, FoundAlongTheHelpPathWithLocaleFolders) {
  char pattern[] = "/tmp/tvl-help-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  // mkdir makes one level at a time, so /b has to come before /b/de.
  for (const std::string dir : {"/a", "/b", "/b/de", "/b/de_CH"}) mkdir((root + dir).c_str(), 0755);
  for (const std::string file : {"/a/other.help", "/b/spoolview.help", "/b/de/spoolview.help",
                                 "/b/de_CH/spoolsend.help"})
    std::ofstream(root + file) << "@topic x X\n";
  setenv("TAVELIN_HELP_PATH", (root + "/a:" + root + "/b").c_str(), 1);
  // The full locale folder, the language folder and the plain folder can each supply the file:
  // de_DE has no folder here and ends up in de, while de_CH finds spoolsend in its own. The last
  // row would lead from /a to the existing /b/spoolview.help, so its empty result shows that a
  // name with path parts is refused.
  struct { const char* lang; const char* volume; std::string expected; } rows[] = {
      {"C", "spoolview", root + "/b/spoolview.help"},
      {"de_DE.UTF-8", "spoolview", root + "/b/de/spoolview.help"},
      {"de_CH.UTF-8", "spoolsend", root + "/b/de_CH/spoolsend.help"},
      {"de_CH.UTF-8", "other", root + "/a/other.help"},
      {"C", "missing", ""},
      {"C", "../b/spoolview", ""},
  };
  // LC_ALL and LC_MESSAGES take precedence over LANG, so a value from the caller's environment
  // would override the rows.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (auto row : rows) {
    SCOPED_TRACE(std::string(row.lang) + " " + row.volume);
    setenv("LANG", row.lang, 1);
    EXPECT_EQ(dth_FindVolume(row.volume), row.expected);
  }
  HelpVolume volume;
  std::string error;
  EXPECT_FALSE(dth_LoadVolume("missing", &volume, &error));
  EXPECT_EQ(error, "The help volume missing is not installed.");
  // The variable is process-wide and would otherwise keep pointing later tests at the removed
  // tree.
  unsetenv("TAVELIN_HELP_PATH");
  ASSERT_EQ(std::system(("rm -rf " + root).c_str()), 0);
}

TEST(HelpVolume, ShippedHelpForHelpIsAVolume) {
  std::ifstream in(std::string(HELP_SOURCE_DIR) + "/Help4Help.help");
  ASSERT_TRUE(in);
  HelpVolume volume;
  std::string error;
  ASSERT_TRUE(dth_ParseVolume(in, "Help4Help", &volume, &error)) << error;
  // Other volumes link to this topic as Help4Help:_hometopic, so the id must stay in the shipped
  // file.
  EXPECT_NE(volume.find("_hometopic"), nullptr);
}

}  // namespace
