// The desktop helpers on a real display: the event-notification defaults
// file, the local host name and default printer, state pictures, the print
// actions of a printer, the Escape test with real key input, and the text
// conversions.
#include <gtest/gtest.h>

#include "gui_motif.h"
#include "widget_fixture.h"
#include "widget_input.h"

#include "desktop_home.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <vector>

#include "busy.h"
#include "desktop.h"
#include "gui_desktop.h"
#include "gui_look.h"
#include "gui_strings.h"
#include "gui_test_values.h"

// Every test gets a scratch home of its own, while the X display is shared by the whole program.
// DesktopHome redirects HOME and PATH and clears the printer variables, then the fixture here
// creates the desktop folders and sets the path of the defaults file, so files, variables and
// started commands stay within the test's own surroundings. Locale, input focus and pending events
// belong to the process or the display instead, so a test that changes the locale or sends keys
// has to tidy up before it ends.
GUI_TEST_GLOBALS

using namespace desktop_test;
using namespace guitest;

// Googletest sets this up once before the first test, tears it down after the last and then
// deletes it.
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

class DesktopHelpers : public DesktopHome {
 protected:
  void SetUp() override {
    // Has to come first: until it has run, home is empty and HOME still names the real home
    // folder, where CreateDirectories must not work.
    DesktopHome::SetUp();
    ASSERT_NE(widget_test::display(), nullptr);
    CreateDirectories();
    defaults = home + "/.dt/.Printers/tvlCommon";
  }
  std::string defaults;
};

// Builds a block in which neighbouring bytes differ, so that a shifted read shows. The product is
// cut to a byte: index 37 gives 259, stored as 3. Texts and flags are then laid over the pattern
// at fixed offsets.
std::vector<unsigned char> profileBlock() {
  std::vector<unsigned char> block(EVENT_PROFILE_SIZE);
  for (int i = 0; i < EVENT_PROFILE_SIZE; ++i) block[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 7);
  // The text must end inside its field, or the reader would cut it and the block read back would
  // differ. The field runs from 1088 to 1413: 325 characters and the terminator.
  std::strcpy(reinterpret_cast<char*>(&block[1088]), "someone@example.org");
  block[1414] = 1;
  block[1415] = 0;
  std::strcpy(reinterpret_cast<char*>(&block[1416]), "a comment");
  return block;
}

TEST_F(DesktopHelpers, DefaultsAreWrittenAndReadBackWhole) {
  std::vector<unsigned char> block = profileBlock();
  GUI_SaveEventDefaults(block.data());
  // The file is exactly as long as the block, with no header or trailer.
  EXPECT_EQ(readFile(defaults).size(), static_cast<size_t>(EVENT_PROFILE_SIZE));
  std::vector<unsigned char> read(EVENT_PROFILE_SIZE, 0);
  ASSERT_EQ(GUI_GetSavedEventDefaults(read.data()), 1);
  EXPECT_EQ(read, block);
  // No side file with this ending may stay behind after a save.
  EXPECT_FALSE(exists(defaults + ".new"));

  // A second save replaces the first.
  block[0] = 1;
  GUI_SaveEventDefaults(block.data());
  ASSERT_EQ(GUI_GetSavedEventDefaults(read.data()), 1);
  EXPECT_EQ(read[0], 1);
}

TEST_F(DesktopHelpers, DamagedDefaultsAreReadWithoutHarm) {
  std::vector<unsigned char> read(EVENT_PROFILE_SIZE, 0);
  EXPECT_EQ(GUI_GetSavedEventDefaults(read.data()), 0);  // missing

  const struct {
    const char* what;
    std::string content;
  } shortFiles[] = {{"empty", ""}, {"one byte short", std::string(EVENT_PROFILE_SIZE - 1, 'x')}, {"text", "junk\n"}};
  for (const auto& row : shortFiles) {
    writeFile(defaults, row.content);
    // Being short by a single byte is enough for the file to be refused.
    EXPECT_EQ(GUI_GetSavedEventDefaults(read.data()), 0) << row.what;
  }

  // A full block of garbage is read, its texts cut inside their fields.
  writeFile(defaults, std::string(EVENT_PROFILE_SIZE + 100, '\xff'));
  // The 100 surplus bytes are no error; only a file that is too short answers 0.
  ASSERT_EQ(GUI_GetSavedEventDefaults(read.data()), 1);
  // The file holds no zero byte, so both terminators come from the reader: at 1088 + 325 = 1413
  // and at 1416 + 79 = 1495, the last byte of each text.
  EXPECT_EQ(std::strlen(reinterpret_cast<char*>(&read[1088])), 325u);
  EXPECT_EQ(std::strlen(reinterpret_cast<char*>(&read[1416])), 79u);

  // Something other than a file in its place: no read, no hang.
  unlink(defaults.c_str());
  // Opening a fifo for reading normally blocks until a writer comes, and none ever does here.
  ASSERT_EQ(mkfifo(defaults.c_str(), 0600), 0);
  EXPECT_EQ(GUI_GetSavedEventDefaults(read.data()), 0);
  unlink(defaults.c_str());
  ASSERT_EQ(mkdir(defaults.c_str(), 0755), 0);
  EXPECT_EQ(GUI_GetSavedEventDefaults(read.data()), 0);
  GUI_SaveEventDefaults(profileBlock().data());  // cannot replace a folder; nothing breaks
  EXPECT_EQ(GUI_GetSavedEventDefaults(read.data()), 0);
}

TEST_F(DesktopHelpers, TheHostNameHasNoDomain) {
  // One byte longer than the size passed below and filled with zeros, so the name is terminated
  // even if gethostname cuts it.
  char expected[257] = {};
  ASSERT_EQ(gethostname(expected, sizeof expected - 1), 0);
  // Reduces the expected name in the same way: "box.example.org" becomes "box".
  if (char* dot = std::strchr(expected, '.')) *dot = '\0';
  char* name = GuiGetLocalHostName();
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, expected);
  char* again = GuiGetLocalHostName();
  EXPECT_NE(again, name);  // a new copy each time
  EXPECT_STREQ(again, expected);
  // Both copies belong to the caller and are released with XtFree, not free.
  XtFree(name);
  XtFree(again);
}

TEST_F(DesktopHelpers, TheDefaultPrinterIsPdprinterElseLpdest) {
  // PDPRINTER decides as soon as it is set, even when empty: "" with LPDEST=lp1 gives 0 for lp1.
  // Names are compared whole, so lp1 does not match lp10.
  const struct {
    const char* pdprinter;
    const char* lpdest;
    const char* printer;
    int expected;
  } cases[] = {
      {nullptr, nullptr, "lp1", 0}, {nullptr, "lp1", "lp1", 1}, {"lp2", "lp1", "lp1", 0},
      {"lp2", "lp1", "lp2", 1},     {"", "lp1", "lp1", 0},       {"lp1", nullptr, "lp10", 0},
  };
  for (const auto& row : cases) {
    // A null cell removes the variable, because an empty one is a case of its own.
    row.pdprinter ? setenv("PDPRINTER", row.pdprinter, 1) : unsetenv("PDPRINTER");
    row.lpdest ? setenv("LPDEST", row.lpdest, 1) : unsetenv("LPDEST");
    Value name(simpleName(row.printer));
    EXPECT_EQ(GUI_IsDefaultPrinter(status(), name.get()), row.expected)
        << (row.pdprinter ? row.pdprinter : "-") << " " << (row.lpdest ? row.lpdest : "-") << " " << row.printer;
  }
  EXPECT_EQ(GUI_IsDefaultPrinter(status(), nullptr), 0);
}

AttrValue* boolean(int truth) {
  AttrValue* value = nullptr;
  CC_AVCreateBoolean(status(), &value, truth);
  return value;
}

TEST_F(DesktopHelpers, StatePicturesByKindStateEnabledAndMessage) {
  // Makes lp1 the default, so that two rows differing only in the name get different pictures.
  // PDPRINTER would take precedence, but the fixture has unset it.
  setenv("LPDEST", "lp1", 1);
  const struct {
    ObjectKind kind;
    AttributeIdentifier state;  // 0: no state value
    int enabled;                // -1: no enabled value
    const char* message;        // nullptr: none
    const char* name;
    const char* picture;        // nullptr: none chosen
  } cases[] = {
      {KIND_LOGICAL_PRINTER, 263, 0, nullptr, "lp2", "stop.t.pm"},  // disabled and idle
      {KIND_LOGICAL_PRINTER, 263, 1, nullptr, "lp1", "dflt.t.pm"},  // the default printer
      {KIND_LOGICAL_PRINTER, 263, 1, nullptr, "lp2", "idle.s.pm"},
      {KIND_PHYSICAL_PRINTER, 263, 1, nullptr, "lp1", "idle.s.pm"},  // only logical printers are default
      {KIND_JOB, 0, -1, nullptr, nullptr, "idle.s.pm"},            // a pending job
      {KIND_JOB, 255, 0, nullptr, nullptr, "held.t.pm"},           // enabled does not count for jobs
      {KIND_QUEUE, 115, 1, "paper jam", nullptr, "caut.t.pm"},     // paused with a message
      {KIND_QUEUE, 115, 1, "", nullptr, "held.t.pm"},              // an empty message is none
      {KIND_QUEUE, 0, 1, nullptr, nullptr, "caut.t.pm"},
      {KIND_SERVER, 108, -1, nullptr, nullptr, "idle.s.pm"},       // no enabled value: not disabled
      {KIND_SERVER, 110, 1, nullptr, nullptr, "stop.t.pm"},
      {KIND_SUPERVISOR, 260, 1, nullptr, nullptr, "busy.t.pm"},
      {KIND_PHYSICAL_PRINTER, 268, 1, nullptr, nullptr, "caut.t.pm"},
      {KIND_DOCUMENT, 108, 1, nullptr, nullptr, nullptr},
      {KIND_INITIAL_JOB, 108, 1, nullptr, nullptr, nullptr},
  };
  for (const auto& row : cases) {
    Instance object = instance("alpha", "x", row.kind);
    // The table's markers turn into null pointers here, which keeps a missing value apart from a
    // false or empty one: enabled -1 passes no value, enabled 0 passes a Boolean that is false.
    Value state(row.state ? identifier(row.state) : nullptr);
    Value enabled(row.enabled >= 0 ? boolean(row.enabled) : nullptr);
    Value message(row.message ? textValue(row.message) : nullptr);
    Value name(row.name ? simpleName(row.name) : nullptr);
    char* picture = nullptr;
    // Returns 1 with a picture name that the caller frees, or 0 with the pointer still null, as
    // for documents and initial jobs.
    EXPECT_EQ(GUI_GetStateIconFromAttributes(status(), object.get(), nullptr, state.get(), enabled.get(),
                                             message.get(), name.get(), &picture),
              row.picture ? 1 : 0);
    if (!row.picture) {
      EXPECT_EQ(picture, nullptr) << row.kind;
      continue;
    }
    ASSERT_NE(picture, nullptr) << row.kind << " " << row.state;
    EXPECT_STREQ(picture, row.picture) << row.kind << " " << row.state;
    std::free(picture);
  }
}

TEST_F(DesktopHelpers, PrintActionsRunForThePrinter) {
  // The warnings are collected for the whole program, so those of earlier tests must go before the
  // last line can expect none.
  widget_test::Application::get().warnings.clear();
  Widget shell = XtVaAppCreateShell("desktop", "Desktop", applicationShellWidgetClass, widget_test::display(),
                                    XmNwidth, 100, XmNheight, 100, nullptr);
  XtRealizeWidget(shell);
  // Loads the action database; actions can be invoked by name only after this.
  DtDbLoad();
  setenv("PDPRINTER", "before", 1);
  Instance printer = instance("alpha", "lp1", KIND_LOGICAL_PRINTER);
  // The printer reaches the command through PDPRINTER: the record shows lp1, while this process
  // has its former value back when the call returns.
  GUI_InvokePrintDtAction(status(), printer.get(), shell);
  EXPECT_STREQ(std::getenv("PDPRINTER"), "before");
  EXPECT_FALSE(dt_HourGlassIsOn(shell));
  EXPECT_EQ(waitForRecord(1), "spoolsend|lp1|0\n");

  unsetenv("PDPRINTER");
  GUI_InvokePrintInfoDtAction("lp2", shell);
  // Here the printer is the single argument and PDPRINTER stays empty. The record keeps growing,
  // so each expectation repeats the earlier lines.
  EXPECT_EQ(waitForRecord(2), "spoolsend|lp1|0\nspoolview||1|lp2\n");
  GUI_InvokePrintDtAction(status(), printer.get(), shell);
  EXPECT_STREQ(std::getenv("PDPRINTER"), "");  // unset before: set empty after
  EXPECT_EQ(waitForRecord(3), "spoolsend|lp1|0\nspoolview||1|lp2\nspoolsend|lp1|0\n");
  XtDestroyWidget(shell);
  EXPECT_TRUE(widget_test::Application::get().warnings.empty());
}

TEST_F(DesktopHelpers, EscapeWithItsReleaseEndsALoadOtherKeysDoNot) {
  Display* d = widget_test::display();
  Widget shell = XtVaAppCreateShell("escape", "Escape", applicationShellWidgetClass, d, XmNwidth, 120, XmNheight,
                                    60, nullptr);
  XtRealizeWidget(shell);
  // Without the key masks the server would not send this window's key events to the program.
  XSelectInput(d, XtWindow(shell), KeyPressMask | KeyReleaseMask | ExposureMask | StructureNotifyMask);
  // Leaves time for the window to appear; setting the focus to a window that is not viewable is an
  // X error.
  widget_test::pump(60);
  XSetInputFocus(d, XtWindow(shell), RevertToParent, CurrentTime);
  widget_test::pump(30);
  XtAppContext app = widget_test::context();

  EXPECT_EQ(GUI_EscKeyPressed(app), 0);  // nothing pending
  widget_input::xdotool({"key", "--delay", "20", "a"}, false);
  EXPECT_EQ(GUI_EscKeyPressed(app), 0);  // not Escape: left in the queue
  EXPECT_TRUE(XtAppPending(app) & XtIMXEvent);
  // Dispatches what the "a" key left behind, so that the next check starts with Escape.
  widget_test::pump(30);
  widget_input::xdotool({"key", "--delay", "20", "Escape"}, false);
  EXPECT_EQ(GUI_EscKeyPressed(app), 1);
  EXPECT_EQ(GUI_EscKeyPressed(app), 0);  // press and release were consumed

  // A press whose release does not follow is taken, and the load goes on:
  // the test does not wait for a key held down.
  widget_input::xdotool({"keydown", "Escape"}, false);
  // Taken after xdotool has returned, so that only the call itself is timed.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GUI_EscKeyPressed(app), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Also lets go of the key, which would otherwise stay down on the shared display.
  widget_input::xdotool({"keyup", "Escape"}, false);
  EXPECT_EQ(GUI_EscKeyPressed(app), 0);  // a release alone
  XtDestroyWidget(shell);
  widget_test::pump(10);
}

TEST_F(DesktopHelpers, TextConversions) {
  // The texts below are UTF-8, and the conversions follow the locale of the process. The last line
  // sets "C" again for the tests that come after.
  std::setlocale(LC_ALL, "C.UTF-8");
  // The third literal is split before its "e" because a hex escape takes in every hex digit that
  // follows: \x9fe would be a single escape, too large for a char.
  const char* texts[] = {"plain", "", "gr\xc3\xbc\xc3\x9f" "e", "\xe6\x97\xa5\xe6\x9c\xac"};
  for (const char* text : texts) {
    wchar_t* wide = GUI_Str2Wide(text);
    ASSERT_NE(wide, nullptr) << text;
    char* back = GUI_Wide2Str(wide);
    ASSERT_NE(back, nullptr) << text;
    EXPECT_STREQ(back, text);
    std::free(wide);
    std::free(back);
  }
  EXPECT_EQ(GUI_Str2Wide(nullptr), nullptr);
  // 0xff never occurs in UTF-8; the whole text is refused, not cut at the bad byte.
  EXPECT_EQ(GUI_Str2Wide("bad \xff byte"), nullptr);

  // The search compares characters: the byte 0xa5 inside a character is no match.
  const char* japanese = "\xe6\x97\xa5.x";
  // The first character takes three bytes, so the dot is at offset 3. A bytewise search for 0xa5
  // would stop at offset 2.
  EXPECT_EQ(GUI_strchr(japanese, '.'), japanese + 3);
  EXPECT_EQ(GUI_strchr(japanese, 0xa5), nullptr);
  const char* host = "host1.example.org";
  EXPECT_EQ(GUI_strchr(host, '.'), host + 5);
  EXPECT_EQ(GUI_strchr("abc", 'z'), nullptr);

  // XmStringConcatAndFree frees both of its arguments, so only the joined string is left to free.
  // The separator comes back as a newline.
  XmString two = XmStringConcatAndFree(XmStringCreateLocalized(const_cast<char*>("first")),
                                       XmStringConcatAndFree(XmStringSeparatorCreate(),
                                                             XmStringCreateLocalized(const_cast<char*>("second"))));
  char* text = GUI_XmStringToCString(two);
  EXPECT_STREQ(text, "first\nsecond");
  XtFree(text);
  XmStringFree(two);
  // Long enough to show a result cut to a small fixed buffer.
  std::string longText(5000, 'x');
  XmString big = XmStringCreateLocalized(longText.data());
  text = GUI_XmStringToCString(big);
  EXPECT_EQ(std::string(text), longText);
  XtFree(text);
  XmStringFree(big);
  EXPECT_EQ(GUI_XmStringToCString(nullptr), nullptr);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
