// The help viewer and quick help on Xvfb: a topic shown, links followed and
// back, missing topics, quick help leading on to the volume.
#include "fixtures.h"
#include "../dtb/x_test_app.h"

#include "helpview.h"

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>

#include <cstdlib>
#include <fstream>

using namespace tavelin::test;

namespace {

// Drives the help viewer and quick help with pointer clicks and reads the outcome back from the
// widgets. The fixture writes a small spoolview volume into a temporary folder, puts that folder
// ahead of the shipped help on the search path, and removes it after the last test. Each test
// opens a dialog through the library, finds its children by widget name, and pumps X events until
// the expected title or state appears, because clicks arrive asynchronously. The tests share one
// application shell, so dialogs left by one test can still exist in the next.
std::string labelOf(Widget w) {
  XmString s = nullptr;
  XtVaGetValues(w, XmNlabelString, &s, NULL);
  std::string result = tavelin::test::xmStringText(s);
  XmStringFree(s);
  return result;
}

// Motif hands out an allocated copy, which is released here with XtFree. A null result reads as an
// empty string.
std::string textOf(Widget text) {
  char* s = XmTextGetString(text);
  std::string result = s ? s : "";
  XtFree(s);
  return result;
}

class HelpViewerTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the tests share one volume and one environment.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/tvl-helpview-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and is copied into folder only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // viewer can read the file.
    std::ofstream(folder + "/spoolview.help")
        << "@volume Tavelin Printer Information Help\n"
           "@topic spvw1 Tavelin Printer Information Overview\n"
           "Tavelin Printer Information shows the printers you can use and the jobs on them.\n"
           "Select a printer to see its jobs.\n\n"
           "To print a file:\n"
           "  1. Select the printer.\n"
           "  2. Choose Print... from the Selected menu.\n"
           "@see tasktoc Tavelin Printer Information Tasks\n"
           "@see Help4Help:_hometopic Using Help\n"
           "@topic tasktoc Tavelin Printer Information Tasks\n"
           "Tasks you can do with Tavelin Printer Information.\n"
           "@see spvw1 Overview\n";
    // The test folder comes first, so its spoolview volume wins over one of that name in the
    // shipped folder. Help4Help is not written here and has to come from the second entry.
    setenv("TAVELIN_HELP_PATH", (folder + ":" + HELP_SOURCE_DIR).c_str(), 1);
    setenv("LANG", "C", 1);
    auto& app = xTestApp();
    XtRealizeWidget(app.toplevel);
    pumpUntil([&] { return isViewable(app.toplevel); });
  }
  static void TearDownTestSuite() { (void)std::system(("rm -rf " + folder).c_str()); }
  static std::string folder;
  tavelin::test::XdoTool xdo;
};
std::string HelpViewerTest::folder;

struct ViewerWidgets {
  Widget form, title, text, links, back;
};
// The title and Back are looked up as direct children of the form. The text and the links sit
// deeper, so their names start with a star, which matches at any depth.
ViewerWidgets widgetsOf(Widget form) {
  return {form, XtNameToWidget(form, "topicTitle"), XtNameToWidget(form, "*topicText"),
          XtNameToWidget(form, "*links"), XtNameToWidget(form, "Back")};
}

TEST_F(HelpViewerTest, ShowsATopicAndFollowsLinks) {
  Widget form = dth_ShowTopic(xTestApp().toplevel, nullptr, "spoolview", "spvw1");
  ASSERT_NE(form, nullptr);
  ViewerWidgets v = widgetsOf(form);
  // The form's parent is its dialog shell, the window that appears on the screen.
  ASSERT_TRUE(pumpUntil([&] { return isViewable(XtParent(form)); }));
  pumpFor(200);
  tavelin::test::XDisplay::screenshot("dthelp_topic_spvw1");
  EXPECT_EQ(labelOf(v.title), "Tavelin Printer Information Overview");
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(textOf(v.text).rfind("Tavelin Printer Information shows the printers you can use", 0), 0u);
  int count = 0;
  XtVaGetValues(v.links, XmNitemCount, &count, NULL);
  // The two @see lines of spvw1 become two list entries.
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(XtIsSensitive(v.back));

  // Click the first link: the tasks topic, and Back returns.
  Position x, y, ix, iy;
  Dimension iw, ih;
  // List positions count from 1. The bounds are relative to the list and exist only for an item
  // that is currently visible, hence the assertion before they are used.
  ASSERT_TRUE(XmListPosToBounds(v.links, 1, &ix, &iy, &iw, &ih));
  // The pointer tool moves in root window coordinates, so the point 10 pixels into the item and
  // halfway down its height is translated first.
  XtTranslateCoords(v.links, static_cast<Position>(ix + 10), static_cast<Position>(iy + ih / 2), &x, &y);
  xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  ASSERT_TRUE(pumpUntil([&] { return labelOf(v.title) == "Tavelin Printer Information Tasks"; }));
  xdo.reap();
  // Following a link leaves a topic to return to, so Back is now enabled.
  EXPECT_TRUE(XtIsSensitive(v.back));
  xdo.click(v.back);
  ASSERT_TRUE(pumpUntil([&] { return labelOf(v.title) == "Tavelin Printer Information Overview"; }));
  xdo.reap();

  // A link into another volume.
  ASSERT_TRUE(XmListPosToBounds(v.links, 2, &ix, &iy, &iw, &ih));
  XtTranslateCoords(v.links, static_cast<Position>(ix + 10), static_cast<Position>(iy + ih / 2), &x, &y);
  xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  ASSERT_TRUE(pumpUntil([&] { return labelOf(v.title) == "Using Help"; }));
  xdo.reap();

  xdo.click(XtNameToWidget(form, "Close"));
  // Close only unmanages the form. The widget still exists, which is why it can be asked here.
  ASSERT_TRUE(pumpUntil([&] { return !XtIsManaged(form); }));
}

TEST_F(HelpViewerTest, MissingTopicsAndVolumesSaySo) {
  struct { const char* volume; const char* location; const char* title; const char* notice; } rows[] = {
      {"spoolview", "CGFBDBAE", "Tavelin Printer Information Overview", "The help topic CGFBDBAE is not available."},
      {"spoolview", "", "Tavelin Printer Information Overview", nullptr},
      {"spoolview", "TASKTOC", "Tavelin Printer Information Tasks", nullptr},
      {"Help4Help", "_hometopic", "Using Help", nullptr},
      {"spooladmin_missing", "IHCANCEL", "Help", "The help volume spooladmin_missing is not installed."},
  };
  // An unknown location falls back to the Overview topic with a notice on top, while an empty one
  // shows it without a notice. TASKTOC finds tasktoc because case is ignored. A missing volume has
  // no topic to fall back to, so the title is plain Help.
  for (auto row : rows) {
    SCOPED_TRACE(std::string(row.volume) + "/" + row.location);
    Widget form = dth_ShowTopic(xTestApp().toplevel, nullptr, row.volume, row.location);
    // The children are looked up again from the form each call returns, so no row depends on an
    // earlier row's widgets.
    ViewerWidgets v = widgetsOf(form);
    pumpFor(50);
    EXPECT_EQ(labelOf(v.title), row.title);
    const std::string text = textOf(v.text);
    if (row.notice)
      EXPECT_EQ(text.rfind(row.notice, 0), 0u) << text;
    else
      EXPECT_EQ(text.find("not available"), std::string::npos);
  }
  tavelin::test::XDisplay::screenshot("dthelp_missing_volume");
}

TEST_F(HelpViewerTest, QuickHelpLeadsOnToTheTopic) {
  Widget quick = dth_ShowText(xTestApp().toplevel, "Cancel Confirmation",
                              "Answering Yes will delete all changes made in this document.",
                              "spoolview", "tasktoc");
  ASSERT_NE(quick, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return isViewable(XtParent(quick)); }));
  // The message box's own Help button serves as More..., so it is fetched by its Motif role and
  // not by name.
  Widget more = XmMessageBoxGetChild(quick, XmDIALOG_HELP_BUTTON);
  EXPECT_TRUE(XtIsManaged(more));
  EXPECT_EQ(labelOf(more), "More...");
  pumpFor(100);
  tavelin::test::XDisplay::screenshot("dthelp_quick_help");
  xdo.click(more);
  Widget viewer = nullptr;
  // A viewer left by an earlier test can be found by name as well, so the wait also asks for a
  // visible shell and the right title. The lambda stores the widget in viewer for the checks
  // further down.
  ASSERT_TRUE(pumpUntil([&] {
    viewer = XtNameToWidget(xTestApp().toplevel, "*helpView");
    return viewer && isViewable(XtParent(viewer)) &&
           labelOf(widgetsOf(viewer).title) == "Tavelin Printer Information Tasks";
  }));
  xdo.reap();
  tavelin::test::XDisplay::screenshot("dthelp_quick_help_more");
  // The viewer may cover the quick help, and a pointer click reaches whatever window is on top, so
  // the dialog is raised before OK is clicked.
  XRaiseWindow(xTestApp().display, XtWindow(XtParent(quick)));
  pumpFor(50);
  xdo.click(XmMessageBoxGetChild(quick, XmDIALOG_OK_BUTTON));
  // OK destroys the quick help and does not merely hide it: the name lookup finds nothing, and
  // quick must not be used from here on.
  ASSERT_TRUE(pumpUntil([&] { return XtNameToWidget(xTestApp().toplevel, "*quickHelp") == nullptr; }));
  EXPECT_TRUE(isViewable(XtParent(viewer))) << "the viewer stays when the quick help goes";

  // Without a text or a volume: a short "no help" and no More...
  Widget none = dth_ShowText(xTestApp().toplevel, nullptr, nullptr, nullptr, nullptr);
  XmString message = nullptr;
  XtVaGetValues(none, XmNmessageString, &message, NULL);
  EXPECT_EQ(tavelin::test::xmStringText(message), "No help is available for this item.");
  XmStringFree(message);
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(none, XmDIALOG_HELP_BUTTON)));
  // Destroying the dialog shell takes the message box inside it along.
  XtDestroyWidget(XtParent(none));
  pumpFor(50);
}

}  // namespace
