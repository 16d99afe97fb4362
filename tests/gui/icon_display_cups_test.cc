// The scrolled icon display with the printers of a real CUPS scheduler: the
// area's selection colour, one icon per printer in name order with its state
// picture, the printers' desktop actions written where they are missing
// (and only for names safe as file names), and what the icons keep freed.
#include "printer_widgets.h"
#include "widget_fixture.h"
#include "widget_input.h"

#include "desktop_home.h"

#include <Xm/Form.h>

#include <string>
#include <vector>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "gui_desktop.h"
#include "gui_icon_display.h"
#include "gui_strings.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "desktop.h"

GUI_TEST_GLOBALS

using namespace guitest;
using namespace printer_widgets;
using widget_input::labelOf;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

// The printers of alpha in a submitted list query.
Query* printerList() {
  Query* query = nullptr;
  EXPECT_EQ(CreateQuery(&query), 1);
  Instance alpha = instance("alpha", "alpha", KIND_SERVER);
  EXPECT_EQ(AddServerToQuery(query, alpha.get()), 1);
  for (AttributeIdentifier attribute : {649, 652, 654, 869}) AddAttributeToQuery(query, CLASS_PRINTER, attribute);
  EXPECT_EQ(SubmitQuery(query), 1);
  return query;
}

std::vector<Widget> iconsOf(Widget area) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(area, XmNchildren, &children, XmNnumChildren, &count, NULL);
  std::vector<Widget> icons;
  for (Cardinal i = 0; i < count; ++i)
    if (XtClass(children[i]) == iconWidgetClass) icons.push_back(children[i]);
  return icons;
}

int doubleClicks = 0;

class IconDisplay : public desktop_test::DesktopHome {
 protected:
  static void SetUpTestSuite() {
    addDuplexPrinter();
    // A name that CUPS takes but that is no safe file or action name.
    tavelin::test::runProgram({"/usr/sbin/lpadmin", "-p", "semi;colon", "-E", "-v", "file:///dev/null", "-m", "raw"});
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"});  // shown with the stop picture
    setenv("TAVELIN_PIXMAP_PATH", TAVELIN_PIXMAP_DIR, 1);
    _DtEnvControl(DT_ENV_SET);
  }
  void SetUp() override {
    DesktopHome::SetUp();
    CreateDirectories();
    DtDbLoad();
    widget_test::Application::get().warnings.clear();
    shell = XtVaAppCreateShell("icons", "Icons", applicationShellWidgetClass, widget_test::display(), XmNx, 0, XmNy,
                               0, XmNwidth, 420, XmNheight, 160, XmNbackground, grey(), nullptr);
    form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, XmNbackground, grey(), NULL);
  }
  void TearDown() override {
    XtDestroyWidget(shell);
    widget_test::pump(10);
    EXPECT_EQ(widget_test::Application::get().warnings, std::vector<std::string>{});
    DesktopHome::TearDown();
  }
  static Pixel grey() {
    XColor exact, screen;
    Display* d = widget_test::display();
    XAllocNamedColor(d, DefaultColormap(d, DefaultScreen(d)), "#b4b4b4", &screen, &exact);
    return screen.pixel;
  }
  Widget makeArea() {
    Arg args[4];
    XtSetArg(args[0], XmNtopAttachment, XmATTACH_FORM);
    XtSetArg(args[1], XmNbottomAttachment, XmATTACH_FORM);
    XtSetArg(args[2], XmNleftAttachment, XmATTACH_FORM);
    XtSetArg(args[3], XmNrightAttachment, XmATTACH_FORM);
    return createIconDisplay(form, args, 4);
  }
  Widget shell = nullptr, form = nullptr;
};

TEST_F(IconDisplay, TheAreaTakesTheSelectColourOfItsParentsGrey) {
  Widget area = makeArea();
  ASSERT_NE(area, nullptr);
  EXPECT_STREQ(XtName(area), "workArea");
  EXPECT_STREQ(XtName(XtParent(XtParent(area))), "workAreaSW");
  Pixel select = 0;
  XmGetColors(XtScreen(form), DefaultColormap(widget_test::display(), 0), grey(), nullptr, nullptr, nullptr, &select);
  EXPECT_NE(select, grey());
  EXPECT_EQ(widget_test::resourceOf<Pixel>(area, XmNbackground), select);
  EXPECT_EQ(widget_test::resourceOf<Pixel>(XtParent(area), XmNbackground), select);
  EXPECT_EQ(widget_test::resourceOf<int>(area, XmNlineThickness), 2);
  EXPECT_TRUE(XtIsManaged(area));
}

TEST_F(IconDisplay, OneIconPerPrinterInNameOrderWithItsActionsWritten) {
  Widget area = makeArea();
  ObjListPointer* pane = GUI_CreateObjListPointer(printerList(), 1, 1, nullptr);
  ASSERT_NE(pane, nullptr);
  XtVaSetValues(area, XmNuserData, pane, NULL);
  XtAddCallback(area, XmNdestroyCallback, workareaFree, nullptr);
  XtCallbackProc onDouble = [](Widget, XtPointer, XtPointer) { ++doubleClicks; };

  update_icon_view(status(), area, pane, KIND_LOGICAL_PRINTER, nullptr, nullptr, onDouble, nullptr, nullptr, nullptr);
  std::vector<std::string> labels;
  for (Widget icon : iconsOf(area)) labels.push_back(labelOf(icon));
  EXPECT_EQ(labels, (std::vector<std::string>{"c1", "duplex", "p1", "p2", "pps", "semi;colon"}));

  // Every printer with a safe name got its action and printer file, and the
  // desktop knows its action; the other got nothing and broke nothing.
  for (const char* printer : {"c1", "duplex", "p1", "p2", "pps"}) {
    EXPECT_TRUE(desktop_test::exists(home + "/.dt/types/" + printer + ".dt")) << printer;
    EXPECT_TRUE(desktop_test::exists(home + "/.dt/.Printers/" + std::string(printer) + "_Print")) << printer;
    EXPECT_TRUE(DtActionExists((std::string(printer) + "_Print").c_str())) << printer;
  }
  EXPECT_FALSE(desktop_test::exists(home + "/.dt/types/semi;colon.dt"));
  EXPECT_FALSE(desktop_test::exists(home + "/.dt/.Printers/semi;colon_Print"));

  // Each icon keeps its own printer and the state picture of it.
  for (Widget icon : iconsOf(area)) {
    auto* object = static_cast<ObjectInstance*>(widget_test::resourceOf<XtPointer>(icon, XmNuserData));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(displayText(object->identification), labelOf(icon));
    EXPECT_NE(widget_test::resourceOf<Pixmap>(icon, XmNlabelPixmap), XmUNSPECIFIED_PIXMAP) << labelOf(icon);
    EXPECT_NE(widget_test::resourceOf<Pixmap>(icon, XmNstatePixmap), XmUNSPECIFIED_PIXMAP) << labelOf(icon);
  }
  XtRealizeWidget(shell);
  widget_test::pump(80);
  widget_test::XDisplayShot("icon_display_printers");
  IconActivate(iconsOf(area)[1]);
  EXPECT_EQ(doubleClicks, 1);

  // A second build replaces the icons; destroying one frees its instance once.
  update_icon_view(status(), area, pane, KIND_LOGICAL_PRINTER, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(iconsOf(area).size(), 6u);
  Widget first = iconsOf(area)[0];
  XtDestroyWidget(first);
  widget_test::pump(10);
  EXPECT_EQ(iconsOf(area).size(), 5u);
}

}  // namespace
