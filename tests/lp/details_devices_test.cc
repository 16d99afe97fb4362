// The details dialog's devices area: a printer shows its physical device, a
// class its members, and a printer whose devices cannot be asked for an
// empty area without a message.
#include <gtest/gtest.h>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

class DetailsDevices : public lptest::SpoolsendTest {};

TEST_F(DetailsDevices, ThePrinterPageShowsTheChosenPrintersDevices) {
  const struct {
    const char* printer;
    std::vector<std::string> before;  // steps before the dialog's first popup
    const char* icons;
  } cases[] = {
      {"p1", {}, "icons devices: p1/device"},
      {"c1", {}, "icons devices: p1/device | p2/device"},
      // Gone from the server once chosen: its devices cannot be asked for.
      {"gone", {"run /usr/sbin/lpadmin -x gone"}, "icons devices:"},
  };
  const ProgramResult added = tavelin::test::runProgram(
      {"/usr/sbin/lpadmin", "-p", "gone", "-E", "-v", "file:///dev/null", "-m", "raw"});
  ASSERT_EQ(added.exitStatus, 0) << added.err;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.printer);
    std::vector<std::string> script = {"window", "idle"};
    script.insert(script.end(), row.before.begin(), row.before.end());
    script.insert(script.end(), {"click lpdetails_button", "click printer_button", "idle", "icons devices",
                                 std::string("shot details-devices-") + row.printer, "click dtl_cancel_button",
                                 "idle", "click lpcancel_button", "dialog", "press OK"});
    const ProgramResult result = runScript(script, {"-d", row.printer, file("a.txt", "A\n")});
    EXPECT_EQ(result.exitStatus, 0) << describe(result);
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
    EXPECT_EQ(seen(result, "icons devices").at(0), row.icons) << describe(result);
    EXPECT_EQ(seen(result, "dialog").size(), 1u) << "only the Cancel question\n" << describe(result);
  }
}

}  // namespace
