// Every help location the windows and message dialogs name has its topic in
// the volume they name, as the help viewer finds it, and every link leads
// somewhere.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstdlib>
#include <string>

#include "helpview.h"

namespace {

struct Location {
  const char* volume;
  const char* location;
};

const Location kLocations[] = {
    // the printer information tool: Help menus of the three windows
    {"spoolview", "spvw1"}, {"spoolview", "infotoc"}, {"spoolview", "tasktoc"},
    {"spoolview", "reftoc"}, {"spoolview", "contoc"},
    {"spoolview", "Spvwtasksloc"}, {"spoolview", "Spvwrefloc"}, {"spoolview", "Spvwconceptloc"},
    // on-item help of the domain and printer windows
    {"spoolview", "iaspoolview"}, {"spoolview", "iaselected"}, {"spoolview", "Iawindowops"},
    {"spoolview", "Iasavewindow"}, {"spoolview", "iasubjobs"}, {"spoolview", "iatoolbar"},
    {"spoolview", "iastatuswin"}, {"spoolview", "iaprprops"}, {"spoolview", "iasettings"},
    // setting pages of the printer and job windows
    {"spoolview", "CGFBFEJE"}, {"spoolview", "CGFDAFDE"}, {"spoolview", "CGFBBBDE"},
    {"spoolview", "CGFBGFCE"}, {"spoolview", "CGFCIHJC"}, {"spoolview", "CGFDDFGD"},
    {"spoolview", "iajprops"}, {"spoolview", "CGFDAICB"},
    // message dialogs
    {"spoolview", "ihcancel"}, {"spoolview", "ihenablepr"}, {"spoolview", "ihpause"},
    {"spoolview", "ihpromote"}, {"spoolview", "CGFBDBAE"}, {"spoolview", "CGFDIIHF"},
    // filter, resubmit and event dialogs (two ids are spelt in two cases)
    {"spoolview", "howtoviewthefilters"}, {"spoolview", "ihviewfilter"},
    {"spoolview", "iafilter"}, {"spoolview", "ihresubmit"}, {"spoolview", "IHRESUBMIT"},
    {"spoolview", "iaresubmit"}, {"spoolview", "IHEMAIL"}, {"spoolview", "IHSCREEN"},
    {"spoolview", "CGFEABHI"}, {"spoolview", "iaevent"},
    // the print submission tool
    {"spoolsend", "spoolsend1st"}, {"spoolsend", "pdhprint"}, {"spoolsend", "pdhmultiple"},
    {"spoolsend", "pdhprintsub"}, {"spoolsend", "pdhdetails"}, {"spoolsend", "pdhcontrols"},
    {"spoolsend", "pdheventemail"}, {"spoolsend", "Pdheventemail"},
    {"spoolsend", "Pdheventscreen"}, {"spoolsend", "pdhimagefile"},
    // job administration topics of the job window's messages
    {"spooladmin", "IHCANCEL"}, {"spooladmin", "CGFBDBAE"},
    // Using Help
    {"Help4Help", "_hometopic"},
};

class HelpVolumes : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TAVELIN_HELP_PATH", TAVELIN_HELP_DIRS, 1); }
  void TearDown() override { unsetenv("TAVELIN_HELP_PATH"); }
};

TEST_F(HelpVolumes, EveryLocationHasItsTopic) {
  for (const Location& l : kLocations) {
    SCOPED_TRACE(std::string(l.volume) + ":" + l.location);
    HelpVolume volume;
    std::string error;
    ASSERT_TRUE(dth_LoadVolume(l.volume, &volume, &error)) << error;
    const HelpTopic* topic = volume.find(l.location);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(strcasecmp(topic->location.c_str(), l.location), 0);
    EXPECT_FALSE(topic->title.empty());
    EXPECT_GT(topic->text.size(), 80u) << "too short to help anyone";
  }
}

TEST_F(HelpVolumes, EveryLinkLeadsToATopic) {
  for (const char* name : {"spoolview", "spoolsend", "spooladmin"}) {
    HelpVolume volume;
    std::string error;
    ASSERT_TRUE(dth_LoadVolume(name, &volume, &error)) << error;
    EXPECT_FALSE(volume.title.empty()) << name;
    for (const HelpTopic& topic : volume.topics)
      for (const HelpLink& link : topic.links) {
        SCOPED_TRACE(std::string(name) + ":" + topic.location + " -> " + link.volume + ":" +
                     link.location);
        HelpVolume target;
        if (link.volume.empty()) {
          target = volume;
        } else {
          ASSERT_TRUE(dth_LoadVolume(link.volume, &target, &error)) << error;
        }
        EXPECT_NE(target.find(link.location), nullptr);
        EXPECT_FALSE(link.label.empty());
      }
  }
}

TEST_F(HelpVolumes, EachLocationOnceAVolume) {
  for (const char* name : {"spoolview", "spoolsend", "spooladmin"}) {
    HelpVolume volume;
    std::string error;
    ASSERT_TRUE(dth_LoadVolume(name, &volume, &error)) << error;
    for (size_t i = 0; i < volume.topics.size(); ++i)
      for (size_t j = i + 1; j < volume.topics.size(); ++j)
        EXPECT_NE(strcasecmp(volume.topics[i].location.c_str(),
                             volume.topics[j].location.c_str()), 0)
            << name << ": " << volume.topics[i].location << " twice";
  }
}

}  // namespace
