// A printer named at start-up (argument or "-d") that cannot be shown: the
// message in a modal dialog, then the end with status 2.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "spoolview_process.h"

using namespace tavelin::test;

// Starts the program as a process of its own on an X display with a CUPS sandbox behind it, and
// judges it by its windows, exit status and error output. A case names the printer by arguments,
// by environment variables or by both; PDPRINTER and LPDEST are removed where the case does not
// set them, so that a value from the tester's shell cannot pick the printer. The first test
// answers the error dialog with Return and expects status 2, the second closes the printer window
// from its menu and expects 0.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new XDisplay);

namespace {

// The id of the visible window of that title, waiting up to 20 s; 0 when none.
unsigned long windowNamed(const std::string& title, SpoolviewProcess& view) {
  // 200 tries with pauses of 100 ms make the 20 s. The loop also ends once the program has exited,
  // so an early death fails at once. The anchors ^ and $ ask for the whole title; a longer one
  // that contains it does not count.
  for (int i = 0; i < 200 && view.running(); ++i) {
    const std::string found = commandOutput({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    if (!found.empty()) return std::strtoul(found.c_str(), nullptr, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

}  // namespace

TEST(SpoolviewPrinterArgument, APrinterThatCannotBeShownEndsWithStatusTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
  };
  // In two cases the existing p1 is the name that must lose: PDPRINTER goes before LPDEST, and a
  // name after -d goes before the environment. With the order turned round p1 would open and no
  // dialog would come.
  const std::vector<Case> cases = {
      {"argument", {"nosuch"}, {}},
      {"lpdest", {"-d"}, {{"LPDEST", "nosuch"}}},
      {"pdprinter-first", {"-d"}, {{"PDPRINTER", "nosuch"}, {"LPDEST", "p1"}}},
      {"argument-over-d", {"-d", "nosuch"}, {{"PDPRINTER", "p1"}}},
      {"physical", {"p1/device"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> unset;
    for (const char* variable : {"PDPRINTER", "LPDEST"})
      if (!c.env.count(variable)) unset.emplace_back(variable);
    SpoolviewProcess view(c.args, freshHome(c.name), c.env, unset);
    const unsigned long dialog = windowNamed("Spoolview", view);
    ASSERT_NE(dialog, 0u) << view.errors();
    if (std::string(c.name) == "argument") XDisplay::screenshot("spoolview-printer-does-not-exist");
    commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(dialog)});
    commandOutput({"xdotool", "key", "Return"});
    EXPECT_EQ(view.waitForExit(), 2) << view.errors();
  }
}

TEST(SpoolviewPrinterArgument, AnExistingPrinterIsShownInItsOwnWindowWhoseCloseEndsTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
  };
  const std::vector<Case> cases = {
      {"argument", {"p1"}, {}},
      {"default", {"-d"}, {{"PDPRINTER", "p1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> unset;
    for (const char* variable : {"PDPRINTER", "LPDEST"})
      if (!c.env.count(variable)) unset.emplace_back(variable);
    SpoolviewProcess view(c.args, freshHome(std::string("existing-") + c.name), c.env, unset);
    ASSERT_NE(view.waitForWindow(20, "Open Printer: p1"), 0u) << view.errors();
    // No domain window.
    EXPECT_EQ(commandOutput({"xdotool", "search", "--onlyvisible", "--name", "^Tavelin Printer Information$"}), "");
    if (std::string(c.name) == "argument") XDisplay::screenshot("spoolview-one-printer-start");
    // Printer > Close: the menu posts at Print..., then Disable, then Close.
    view.keys({"F10", "Down", "Down", "Down", "Return"});
    EXPECT_EQ(view.waitForExit(), 0) << view.errors();
    EXPECT_EQ(view.errors(), "");
  }
}
