// Session save and restore on Xvfb, with the save and restore routines
// called as a session manager calls them: the session shell's save callback
// and the window manager's WM_SAVE_YOURSELF message.
#include "fixtures.h"
#include "../dtb/x_test_app.h"

#include "dtb.h"
#include "session.h"
#include "session_private.h"

#include <X11/Xutil.h>
#include <sys/stat.h>
#include <Xm/Protocols.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace tavelin::test;

namespace {

using Words = std::vector<std::string>;

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the WM_COMMAND property back from the X server, which is what a window manager sees.
// Without the property the result is empty.
Words windowCommand(Widget shell) {
  char** argv = nullptr;
  int argc = 0;
  Words words;
  if (XGetCommand(XtDisplay(shell), XtWindow(shell), &argv, &argc)) {
    for (int i = 0; i < argc; ++i) words.emplace_back(argv[i]);
    XFreeStringList(argv);
  }
  return words;
}

// Reads a null-terminated string list from the shell's resources, as opposed to the window
// property. An unset list gives no words.
Words commandResource(Widget shell, const char* resource) {
  String* argv = nullptr;
  XtVaGetValues(shell, resource, &argv, NULL);
  Words words;
  for (int i = 0; argv && argv[i]; ++i) words.emplace_back(argv[i]);
  return words;
}

// The words are taken by value because XSetCommand wants writable char pointers, and data() on the
// copies provides them until the call is over. XSync makes sure the server has handled the request
// before the test goes on.
void setWindowCommand(Widget shell, Words words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  XSetCommand(XtDisplay(shell), XtWindow(shell), argv.data(), static_cast<int>(argv.size()));
  XSync(XtDisplay(shell), False);
}

// What the program's callbacks saw.
std::string savedTo, restoredFrom;
// Writes real content and returns True, which tells the save routine to keep the file and name it
// in the restart command.
Boolean saveState(Widget, char* path, char*) {
  savedTo = path;
  std::ofstream(path) << "DomainToolBar\n1\nDomainTab\n2\n";
  return True;
}
// Records the path but writes nothing and returns False, so that a test can check what became of
// the file.
Boolean refuseSave(Widget, char* path, char*) {
  savedTo = path;
  return False;
}
Boolean keepRestorePath(Widget, char* path) {
  restoredFrom = path;
  return True;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tvl-session-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    // The session folder is placed under HOME, so this keeps the tests out of the real user's
    // files.
    setenv("HOME", home.c_str(), 1);
    auto& app = xTestApp();
    shell = app.toplevel;
    XtRealizeWidget(shell);
    pumpUntil([&] { return XtIsRealized(shell); });
    // The shell is shared by the tests, so each one starts from the same command. It already
    // carries a -session option, which a save has to replace and not add to.
    setWindowCommand(shell, {"spoolview", "-session", "spoolview.old", "-sl", "5", "lp1"});
    savedTo.clear();
    restoredFrom.clear();
  }
  // The registered callbacks outlive a test, so they are cleared to keep them from acting in the
  // next one.
  void TearDown() override {
    dtb_set_client_session_saveCB(nullptr);
    dtb_set_client_session_restoreCB(nullptr);
    ASSERT_EQ(std::system(("rm -rf " + home).c_str()), 0);
  }
  std::string home;
  Widget shell = nullptr;
};

TEST(RestartCommand, DropsEarlierSessionOptions) {
  // An earlier -session goes together with its value, even when it appears twice or stands last
  // with no value. The new pair is put at the end, and an empty file name adds none, so p -session
  // a x becomes p x.
  struct { const char* name; Words start; std::string file; Words expected; } rows[] = {
      {"adds", {"spoolview", "lp1"}, "f", {"spoolview", "lp1", "-session", "f"}},
      {"replaces", {"spoolview", "-session", "old", "-d"}, "new", {"spoolview", "-d", "-session", "new"}},
      {"twice", {"p", "-session", "a", "-session", "b"}, "c", {"p", "-session", "c"}},
      {"dangling", {"p", "-session"}, "c", {"p", "-session", "c"}},
      {"no_file", {"p", "-session", "a", "x"}, "", {"p", "x"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(sm_RestartCommand(row.start, row.file), row.expected);
  }
}

TEST_F(SessionTest, SessionManagerSaveThenRestore) {
  dtb_set_client_session_saveCB(saveState);
  // Attaching must come before the callback list is called, as it connects the save routine to the
  // shell.
  sm_Attach(shell);
  // The session manager's SaveYourself, as Xt hands it to the shell.
  XtCheckpointTokenRec token{};
  token.save_type = SmSaveLocal;
  token.interact_style = SmInteractStyleNone;
  token.shutdown = False;
  token.fast = False;
  // Starts as False, so the True checked below must have been set by the save routine.
  token.save_success = False;
  XtCallCallbacks(shell, XtNsaveCallback, &token);
  EXPECT_TRUE(token.save_success);

  ASSERT_FALSE(savedTo.empty());
  EXPECT_EQ(savedTo.rfind(home + "/.dt/sessions/", 0), 0u) << savedTo;
  struct stat st {};
  ASSERT_EQ(stat((home + "/.dt/sessions").c_str(), &st), 0);
  // Only the owner may enter the session folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::string file = savedTo.substr(savedTo.rfind('/') + 1);
  // The old pair -session spoolview.old is gone, and the new file stands at the end without its
  // folder. The shell's restart command and the window property must both say the same.
  const Words expected = {"spoolview", "-sl", "5", "lp1", "-session", file};
  EXPECT_EQ(commandResource(shell, XtNrestartCommand), expected);
  EXPECT_EQ(windowCommand(shell), expected);
  // The discard command is run by itself, with no session folder to resolve against, so it carries
  // the full path.
  EXPECT_EQ(commandResource(shell, XtNdiscardCommand), (Words{"rm", "-f", savedTo}));

  // The restart: "-session <file>" gives the file back to the program.
  dtb_set_client_session_restoreCB(keepRestorePath);
  // The bare file name from the command line is enough, and the callback receives the same full
  // path as when saving.
  EXPECT_TRUE(dtb_session_restore(shell, file.c_str()));
  EXPECT_EQ(restoredFrom, savedTo);
  EXPECT_EQ(readFile(restoredFrom), "DomainToolBar\n1\nDomainTab\n2\n");
}

TEST_F(SessionTest, WindowManagerSaveYourselfSetsTheCommand) {
  dtb_set_client_session_saveCB(saveState);
  Display* d = XtDisplay(shell);
  Atom saveYourself = XmInternAtom(d, const_cast<char*>("WM_SAVE_YOURSELF"), False);
  // Adds the protocol to the shell and makes the save routine its handler. Without it the message
  // sent below would not reach dtb_session_save.
  XmAddWMProtocolCallback(shell, saveYourself, dtb_session_save, nullptr);
  // The window manager's message.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = XtWindow(shell);
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(saveYourself);
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window,
  // here the test itself.
  XSendEvent(d, XtWindow(shell), False, NoEventMask, &event);
  ASSERT_TRUE(pumpUntil([] { return !savedTo.empty(); }));
  const std::string file = savedTo.substr(savedTo.rfind('/') + 1);
  EXPECT_EQ(windowCommand(shell), (Words{"spoolview", "-sl", "5", "lp1", "-session", file}));
  // The shell lives on into other tests, so the handler is taken off again.
  XmRemoveWMProtocolCallback(shell, saveYourself, dtb_session_save, nullptr);
}

TEST_F(SessionTest, WithoutASavedStateTheFileGoesAndTheCommandIsTheProgram) {
  struct { const char* name; DtbClientSessionSaveCB callback; } rows[] = {
      {"no_callback", nullptr}, {"callback_refuses", refuseSave}};
  for (auto row : rows) {
    SCOPED_TRACE(row.name);
    savedTo.clear();
    setWindowCommand(shell, {"spoolsend", "-d", "lp1", "report.ps"});
    dtb_set_client_session_saveCB(row.callback);
    dtb_session_save(shell, nullptr, nullptr);
    // With no state to come back to, the arguments go as well: spoolsend -d lp1 report.ps shrinks
    // to spoolsend.
    EXPECT_EQ(windowCommand(shell), Words{"spoolsend"});
    // Without a callback no path was recorded, so only the refusing row can check that the file is
    // gone.
    if (!savedTo.empty()) {
      struct stat st {};
      EXPECT_NE(stat(savedTo.c_str(), &st), 0) << "the unused file is removed";
    }
  }
}

TEST_F(SessionTest, RestorePaths) {
  mkdir((home + "/.dt").c_str(), 0700);
  mkdir((home + "/.dt/sessions").c_str(), 0700);
  std::ofstream(home + "/.dt/sessions/spoolview.abc123") << "x\n";
  std::ofstream(home + "/elsewhere") << "x\n";
  // A plain name is looked up in the session folder, an absolute path is taken as it is. From the
  // session folder, ../../elsewhere leads to the file created above, so the refusal is not caused
  // by a missing file.
  struct { const char* name; std::string file; bool found; std::string path; } rows[] = {
      {"plain_name", "spoolview.abc123", true, home + "/.dt/sessions/spoolview.abc123"},
      {"absolute", home + "/elsewhere", true, home + "/elsewhere"},
      {"missing", "spoolview.none", false, ""},
      {"outside_the_folder", "../../elsewhere", false, ""},
      {"empty", "", false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as null, so a refused name that leaves it untouched compares as empty. XtFree accepts
    // null.
    char* path = nullptr;
    EXPECT_EQ(DtSessionRestorePath(shell, &path, row.file.c_str()), row.found);
    EXPECT_EQ(path ? std::string(path) : "", row.path);
    XtFree(path);
  }
  dtb_set_client_session_restoreCB(keepRestorePath);
  EXPECT_FALSE(dtb_session_restore(shell, "spoolview.none"));
  // The restore callback must not run when no file was found.
  EXPECT_TRUE(restoredFrom.empty());
}

TEST_F(SessionTest, DieRequestEndsTheProgramLoop) {
  sm_Attach(shell);
  XtAppContext app = XtWidgetToApplicationContext(shell);
  // The request is expected to set the exit flag of the application context and return, not to end
  // the process on the spot, so the flag can be checked here.
  XtCallCallbacks(shell, XtNdieCallback, nullptr);
  EXPECT_TRUE(XtAppGetExitFlag(app));
}

}  // namespace
