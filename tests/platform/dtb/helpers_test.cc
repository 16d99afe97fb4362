// The smaller application builder helpers on Xvfb: the program directory
// and its images, popup menus over child widgets, on-item help, layout.
#include "fixtures.h"
#include "x_test_app.h"

#include "dtb.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using namespace tavelin::test;

namespace {

// Drives the helpers on a live display, with a scratch folder playing the part of an installed
// program. The suite makes the folder once, with an executable and a picture side by side, and
// removes it after the last test; before each test the toplevel widget is registered with the
// helpers. Mouse and key input comes from xdotool in a separate process, so tests pump events
// until a window appears or goes, and then reap that process. Sizes and positions are read after
// show(), when the layout is settled.
std::string folder;

class HelpersTest : public tavelin::test::XFormTest {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/tvl-dtb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    mkdir((folder + "/bin").c_str(), 0755);
    std::ofstream(folder + "/bin/spoolview") << "#!/bin/sh\n";
    // The stream creates the file without execute permission, which a program needs.
    chmod((folder + "/bin/spoolview").c_str(), 0755);
    // A 16x16 picture with a transparent border, as the suite's pictures are.
    std::ofstream xpm(folder + "/bin/test.m.pm");
    // The header gives width, height, number of colours and characters per pixel; "None" makes the
    // dot transparent.
    xpm << "/* XPM */\nstatic char *test[] = {\n\"16 16 2 1\",\n\". c None\",\n\"# c #C00000\",\n";
    for (int row = 0; row < 16; ++row) {
      std::string line(16, '.');
      // Rows 4 to 11 get '#' in columns 4 to 11: an 8x8 square with a border of four pixels on
      // each side.
      if (row >= 4 && row < 12) line.replace(4, 8, 8, '#');
      xpm << "\"" << line << "\"" << (row < 15 ? ",\n" : "\n");
    }
    xpm << "};\n";
  }
  static void TearDownTestSuite() { (void)std::system(("rm -rf " + folder).c_str()); }
  void SetUp() override {
    XFormTest::SetUp();
    dtb_save_toplevel_widget(xTestApp().toplevel);
  }
};

TEST_F(HelpersTest, ProgramDirectoryFromArgvPathAndPwd) {
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", ("/nonexistent:" + folder + "/bin:/usr/bin").c_str(), 1);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The relative names in the rows are resolved against this folder, so the change has to come
  // before they are saved.
  ASSERT_EQ(chdir(folder.c_str()), 0);
  // A name with a slash is taken as a path: ./bin/spoolview loses its dot and gains the current
  // folder. A bare name is looked up through PATH, past the folder that does not exist.
  struct { const char* argv0; std::string dir; } rows[] = {
      {"/usr/bin/env", "/usr/bin"},
      {"spoolview", folder + "/bin"},
      {"./bin/spoolview", folder + "/bin"},
      {"bin/spoolview", folder + "/bin"},
      {"no-such-program-anywhere", ""},
  };
  for (auto row : rows) {
    SCOPED_TRACE(row.argv0);
    dtb_save_command(row.argv0);
    EXPECT_STREQ(dtb_get_command(), row.argv0);
    // A program that is not found has a null directory, turned into "" here so that it can be
    // compared.
    EXPECT_EQ(dtb_get_exe_dir() ? std::string(dtb_get_exe_dir()) : "", row.dir);
  }
  // Directory and PATH belong to the whole process, so later tests would inherit them. The loop
  // uses EXPECT, so a failing row still gets here.
  ASSERT_EQ(chdir(cwd), 0);
  setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(HelpersTest, ImagesBesideTheProgram) {
  // Before any image is loaded: the program's folder joins the search path.
  dtb_save_command((folder + "/bin/spoolview").c_str());
  // %B stands for the image name: "test.m" leads to bin/test.m.pm in the scratch folder.
  EXPECT_NE(std::string(std::getenv("XMICONSEARCHPATH")).find(folder + "/bin/%B.pm"),
            std::string::npos);
  Widget label = XtVaCreateManagedWidget("picture", xmLabelWidgetClass, form, NULL);
  EXPECT_EQ(dtb_set_label_from_image_file(label, "test.m"), 0);
  unsigned char type = 0;
  // Starts as the value for "no pixmap", so a label that was never given one fails the check
  // below.
  Pixmap shown = XmUNSPECIFIED_PIXMAP;
  XtVaGetValues(label, XmNlabelType, &type, XmNlabelPixmap, &shown, NULL);
  EXPECT_EQ(type, XmPIXMAP);
  EXPECT_NE(shown, XmUNSPECIFIED_PIXMAP);
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  EXPECT_EQ(dtb_cvt_image_file_to_pixmap(label, "no-such-image", &pixmap), -1);
  // A failed load leaves the caller's variable as it was.
  EXPECT_EQ(pixmap, XmUNSPECIFIED_PIXMAP);
  EXPECT_EQ(dtb_set_label_from_image_file(label, "no-such-image"), -1);
  EXPECT_EQ(dtb_set_label_from_image_file(xTestApp().toplevel, "test.m"), 0) << "window icon";
  show();
  tavelin::test::XDisplay::screenshot("dtb_image_label");
}

TEST_F(HelpersTest, PopupMenuPostsOverChildWidgets) {
  Widget icon = XtVaCreateManagedWidget("jobIcon", xmPushButtonWidgetClass, form,
                                        XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 40,
                                        XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 40, NULL);
  // Motif puts a popup menu inside a menu shell of its own. That shell is what gets mapped, so
  // visibility is asked of XtParent(menu).
  Widget menu = XmCreatePopupMenu(form, const_cast<char*>("jobPopup"), nullptr, 0);
  XtVaCreateManagedWidget("Cancel Job", xmPushButtonWidgetClass, menu, NULL);
  // Only the form is registered, yet a click on the icon inside it has to post the menu too.
  dtb_popup_menu_register(menu, form);
  show();
  struct { const char* name; Widget over; } rows[] = {{"over_the_pane", form}, {"over_a_child", icon}};
  for (auto row : rows) {
    SCOPED_TRACE(row.name);
    // On a loaded machine the X server may still be busy
    // with the previous unpost when the click arrives: click again then.
    bool posted = false;
    for (int attempt = 0; attempt < 3 && !posted; ++attempt) {
      if (row.over == form) {
        Position x, y;
        // xdotool moves in screen coordinates. The point 300, 250 of the form lies well away from
        // the icon placed at 40, 40.
        XtTranslateCoords(form, 300, 250, &x, &y);
        xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "3"});
      } else {
        xdo.click(row.over, 3);
      }
      posted = pumpUntil([menu] { return isViewable(XtParent(menu)); });
      // Each attempt ends its own xdotool process before another one starts.
      xdo.reap();
    }
    ASSERT_TRUE(posted) << "the menu is posted";
    if (row.over == icon) tavelin::test::XDisplay::screenshot("dtb_popup_menu");
    xdo.key("Escape");
    // The menu has to be gone before the next row, which would otherwise find it still visible and
    // pass without its click.
    ASSERT_TRUE(pumpUntil([menu] { return !isViewable(XtParent(menu)); }));
    xdo.reap();
  }
}

// Kept outside the test because an Xt callback is a plain function pointer, so the lambda cannot
// capture anything.
int helpCalls = 0;
Widget helpWidget = nullptr;

TEST_F(HelpersTest, OnItemHelpRunsTheNearestHelpCallback) {
  Widget toolbar = XtVaCreateManagedWidget("toolbar", xmFormWidgetClass, form, NULL);
  Widget button = XtVaCreateManagedWidget("Print", xmPushButtonWidgetClass, toolbar, NULL);
  XtAddCallback(
      toolbar, XmNhelpCallback,
      [](Widget w, XtPointer, XtPointer callData) {
        ++helpCalls;
        helpWidget = w;
        EXPECT_EQ(static_cast<XmAnyCallbackStruct*>(callData)->reason, XmCR_HELP);
      },
      nullptr);
  show();
  helpCalls = 0;
  // The pick waits for a click in a loop of its own: xdotool clicks a moment
  // later.
  Position x, y;
  // Five pixels inside the button, so the pick lands on the button and not on the tool bar around
  // it.
  XtTranslateCoords(button, 5, 5, &x, &y);
  xdo.start({"sleep", "0.3", "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1",
             "click", "1"});
  // The click has been dealt with by the time this returns, so the counters can be read without
  // pumping events.
  dtb_do_onitem_help();
  xdo.reap();
  EXPECT_EQ(helpCalls, 1);
  EXPECT_EQ(helpWidget, toolbar) << "the button has none: its parent's runs";
}

TEST_F(HelpersTest, HelpDispatchShowsQuickHelpOrTheVolume) {
  show();
  DtbObjectHelpData withText{"The tool bar holds the most used commands.", "spoolview", "iatoolbar"};
  dtb_help_dispatch(form, &withText, nullptr);
  Widget quick = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    // The asterisk finds the widget at any depth. The lookup is repeated in each round because it
    // gives null until the dialog exists.
    quick = XtNameToWidget(xTestApp().toplevel, "*quickHelp");
    return quick && isViewable(XtParent(quick));
  }));
  // Destroying the shell takes the quick help inside it along.
  XtDestroyWidget(XtParent(quick));
  // Without a text, the volume and location decide what is shown, and the help viewer opens
  // instead.
  DtbObjectHelpData volumeOnly{nullptr, "spoolview", "iatoolbar"};
  dtb_help_dispatch(form, &volumeOnly, nullptr);
  Widget viewer = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    viewer = XtNameToWidget(xTestApp().toplevel, "*helpView");
    return viewer && isViewable(XtParent(viewer));
  }));
  XtUnmanageChild(viewer);
}

TEST_F(HelpersTest, LayoutHelpers) {
  Widget group = XtVaCreateManagedWidget("categories", xmFormWidgetClass, form, NULL);
  std::vector<Widget> buttons;
  for (const char* name : {"Image", "Layout", "Output Options"})
    buttons.push_back(XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, group, NULL));
  // FILL stretches the buttons to a common width, and 4 is the gap in pixels between neighbours,
  // both measured below.
  EXPECT_EQ(dtb_children_align(group, DTB_GROUP_COLUMN, DTB_ALIGN_FILL, 4), 0);
  Widget picture = XtVaCreateManagedWidget("tv", xmLabelWidgetClass, form, NULL);
  EXPECT_EQ(dtb_center(picture, DTB_CENTER_BOTH), 0);
  Widget paned = XtVaCreateManagedWidget("panes", xmPanedWindowWidgetClass, form,
                                         XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, group,
                                         NULL);
  XtVaCreateManagedWidget("upper", xmLabelWidgetClass, paned, NULL);
  XtVaCreateManagedWidget("lower", xmLabelWidgetClass, paned, NULL);
  dtb_remove_sash_focus(paned);
  // A label cannot hold children, so there is nothing to align and the call reports -1.
  EXPECT_EQ(dtb_children_align(picture, DTB_GROUP_ROW, DTB_ALIGN_BEGINNING, 0), -1);
  show();
  tavelin::test::XDisplay::screenshot("dtb_layout");
  // One column, each the width of the widest, one under the other.
  Position x0, y0, x1, y1, x2, y2;
  Dimension w0, w1, w2, h0, h1;
  XtVaGetValues(buttons[0], XmNx, &x0, XmNy, &y0, XmNwidth, &w0, XmNheight, &h0, NULL);
  XtVaGetValues(buttons[1], XmNx, &x1, XmNy, &y1, XmNwidth, &w1, XmNheight, &h1, NULL);
  XtVaGetValues(buttons[2], XmNx, &x2, XmNy, &y2, XmNwidth, &w2, NULL);
  EXPECT_EQ(x0, x1);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(w0, w2);
  EXPECT_EQ(w1, w2);
  // With the first button at y 0 and 26 pixels high, the second starts at 30.
  EXPECT_EQ(y1, y0 + h0 + 4);
  EXPECT_EQ(y2, y1 + h1 + 4);
  // The picture in the middle of the form.
  Position px, py;
  Dimension pw, ph, fw, fh;
  XtVaGetValues(picture, XmNx, &px, XmNy, &py, XmNwidth, &pw, XmNheight, &ph, NULL);
  XtVaGetValues(form, XmNwidth, &fw, XmNheight, &fh, NULL);
  // The margin of 2 absorbs integer halving: in a form 401 wide, a picture 50 wide may sit at 175
  // or 176, giving 200 or 201 against 200.
  EXPECT_NEAR(px + pw / 2, fw / 2, 2);
  EXPECT_NEAR(py + ph / 2, fh / 2, 2);
  // No sash takes the keyboard focus.
  WidgetList children;
  Cardinal count;
  // The list belongs to the paned window and must not be freed.
  XtVaGetValues(paned, XmNchildren, &children, XmNnumChildren, &count, NULL);
  int sashes = 0;
  for (Cardinal i = 0; i < count; ++i) {
    // The two labels are the panes; the other children were added by the paned window itself.
    if (XtClass(children[i]) != xmLabelWidgetClass) {
      // Starts as True, so a value that was not filled in counts as a failure.
      Boolean traversal = True;
      XtVaGetValues(children[i], XmNtraversalOn, &traversal, NULL);
      if (std::string(XtName(children[i])) == "Sash") {
        ++sashes;
        EXPECT_FALSE(traversal);
      }
    }
  }
  // Without at least one sash the loop would have checked nothing and passed.
  EXPECT_GE(sashes, 1);
}

}  // namespace
