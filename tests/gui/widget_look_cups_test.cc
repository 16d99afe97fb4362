// Widget looks and pictures with real printers: read-only settings widgets
// that no longer react to the real pointer, state pictures of printers the
// scheduler has stopped or refuses jobs for, icons made from labels, frame
// titles, and lists of a class's member printers.
#include "printer_widgets.h"
#include "widget_fixture.h"
#include "widget_input.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

#include "GuiIcon.h"
#include "gui_look.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "desktop.h"
#include "dtb.h"

// Tests the look helpers on live widgets and on printers served by a CUPS sandbox. One group of
// tests builds widgets, lets a helper flatten or replace them, and reads the resources back, with
// real pointer clicks to prove that read-only widgets stay put. The other sends queries to the
// sandbox and checks the state pictures and member lists made from the answers. The helpers that
// replace a widget take the address of its pointer, so later checks go through the updated
// pointer.
GUI_TEST_GLOBALS

using namespace guitest;
using namespace printer_widgets;
using widget_input::labelOf;
using widget_test::resourceOf;

// GoogleTest sets up environments in the order they are registered, so the sandbox is up before
// the X display, and both are ready before the suite's own setup.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

class WidgetLook : public widget_test::WidgetTest {
 protected:
  // Runs once for the suite, when the sandbox is already up. Making p2 refuse jobs prepares the
  // state for which the picture test expects stop.t.pm.
  static void SetUpTestSuite() {
    tavelin::test::runProgram({"/usr/sbin/cupsreject", "p2"});
    setenv("TAVELIN_PIXMAP_PATH", TAVELIN_PIXMAP_DIR, 1);
    _DtEnvControl(DT_ENV_SET);
  }
  // Compared before the shell is destroyed, so warnings from the destruction itself do not count.
  void TearDown() override {
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    WidgetTest::TearDown();
  }
};

TEST_F(WidgetLook, ReadOnlyWidgetsKeepTheirValuesAndIgnoreThePointer) {
  // A grey unlike the shell's #d0d0d0, so the text field's background check below can only match
  // the form's own colour.
  Widget form = XtVaCreateManagedWidget("form", xmRowColumnWidgetClass, shell, XmNbackground, pixel("#c0c0c0"), NULL);
  Widget button = XtVaCreateManagedWidget("Apply", xmPushButtonWidgetClass, form, NULL);
  Widget text = XtVaCreateManagedWidget("text", xmTextFieldWidgetClass, form, XmNvalue, "kept", NULL);
  Widget toggles = XtVaCreateManagedWidget("toggles", xmRowColumnWidgetClass, form, NULL);
  Widget first = XtVaCreateManagedWidget("First", xmToggleButtonWidgetClass, toggles, XmNset, XmSET, NULL);
  Widget second = XtVaCreateManagedWidget("Second", xmToggleButtonWidgetClass, toggles, NULL);
  Widget alone = XtVaCreateManagedWidget("Alone", xmToggleButtonWidgetClass, form, NULL);
  Widget scale = XtVaCreateManagedWidget("scale", xmScaleWidgetClass, form, XmNorientation, XmHORIZONTAL, NULL);
  Widget label = XtVaCreateManagedWidget("Label", xmLabelWidgetClass, form, NULL);
  Arg args[2];
  XtSetArg(args[0], XmNmaximumValue, 9);
  XtSetArg(args[1], XmNposition, 3);
  Widget spin = DtCreateSpinBox(form, "spin", args, 2);
  XtManageChild(spin);
  show();
  // Taken after show(), when the layout has settled, because flattening a label must not change
  // its width.
  const Dimension labelWidth = widget_test::widthOf(label);
  // The toggles are covered in two ways: First and Second only through their row column, Alone
  // directly. The clicks below check both.
  for (Widget w : {button, text, toggles, alone, scale, label, spin}) GUI_makeFlat(w);
  widget_test::pump(20);

  EXPECT_EQ(resourceOf<Dimension>(button, XmNshadowThickness), 0);
  EXPECT_EQ(resourceOf<Dimension>(button, XmNborderWidth), 1);
  EXPECT_FALSE(resourceOf<Boolean>(text, XmNeditable));
  EXPECT_EQ(resourceOf<Pixel>(text, XmNbackground), resourceOf<Pixel>(form, XmNbackground));
  // The scale is made insensitive as a whole, while the spin box is checked through its arrows and
  // its keyboard traversal.
  EXPECT_FALSE(XtIsSensitive(scale));
  EXPECT_EQ(resourceOf<unsigned char>(spin, XmNarrowSensitivity), XmARROWS_INSENSITIVE);
  EXPECT_EQ(widget_test::widthOf(label), labelWidth);
  for (Widget w : {button, text, toggles, spin}) EXPECT_FALSE(resourceOf<Boolean>(w, XmNtraversalOn)) << XtName(w);

  // The real pointer changes nothing.
  widget_input::click(second);
  widget_input::click(alone);
  EXPECT_TRUE(XmToggleButtonGetState(first));
  EXPECT_FALSE(XmToggleButtonGetState(second));
  EXPECT_FALSE(XmToggleButtonGetState(alone));
  widget_test::XDisplayShot("widget_look_read_only");

  // Editable again from another widget's colour.
  GUI_setTextEditable(text, button);
  EXPECT_TRUE(resourceOf<Boolean>(text, XmNeditable));
  EXPECT_EQ(resourceOf<Pixel>(text, XmNbackground), resourceOf<Pixel>(button, XmNbackground));
  GUI_setTextReadOnly(text);
  EXPECT_FALSE(resourceOf<Boolean>(text, XmNcursorPositionVisible));
  // The search climbs several levels: First, toggles, form, then the shell. A null widget gives
  // null.
  EXPECT_EQ(GetShellWidget(first), shell);
  EXPECT_EQ(GetShellWidget(nullptr), nullptr);
}

TEST_F(WidgetLook, StatePicturesOfRealPrinters) {
  Query* query = nullptr;
  ASSERT_EQ(CreateQuery(&query), 1);
  Instance alpha = instance("alpha", "alpha", KIND_SERVER);
  AddServerToQuery(query, alpha.get());
  // The query must ask for these before it is submitted; GUI_UpdateIconState below reads 654, 869
  // and 649 from the same answer.
  for (AttributeIdentifier a : {649, 652, 654, 869}) AddAttributeToQuery(query, CLASS_PRINTER, a);
  ASSERT_EQ(SubmitQuery(query), 1);
  // LPDEST makes p1 the default printer, hence its dflt.t.pm. PDPRINTER is cleared so that it
  // cannot name another one.
  setenv("LPDEST", "p1", 1);
  unsetenv("PDPRINTER");
  const struct {
    const char* printer;
    const char* picture;
  } cases[] = {{"p1", "dflt.t.pm"}, {"p2", "stop.t.pm"}, {"pps", "idle.s.pm"}};
  for (const auto& row : cases) {
    Instance printer = instance("alpha", row.printer, KIND_LOGICAL_PRINTER);
    char* picture = nullptr;
    GUI_GetStateIcon(status(), query, printer.get(), nullptr, KIND_LOGICAL_PRINTER, &picture);
    ASSERT_NE(picture, nullptr) << row.printer;
    EXPECT_STREQ(picture, row.picture) << row.printer;
    // The picture name comes back in memory that the caller has to free.
    std::free(picture);
  }
  // The same picture lands on an icon from the request's current object.
  Widget icon = XtVaCreateManagedWidget("icon", iconWidgetClass, shell, NULL);
  Instance p2 = instance("alpha", "p2", KIND_LOGICAL_PRINTER);
  RequestHandle request = GetDPAHandle(query, p2.get());
  ASSERT_NE(request, nullptr);
  GUI_UpdateIconState(icon, 654, 869, 649, p2.get(), request);
  Pixmap expected = XmUNSPECIFIED_PIXMAP;
  // Pixmap ids are compared, not pixels, so the check relies on the converter giving the same
  // pixmap for the same file name.
  dtb_cvt_image_file_to_pixmap(icon, "stop.t.pm", &expected);
  EXPECT_EQ(resourceOf<Pixmap>(icon, XmNstatePixmap), expected);
  // The environment belongs to the whole process, so the default printer is taken back before
  // other tests run.
  unsetenv("LPDEST");
  // Destroyed last, since the request handle was obtained from this query.
  DestroyQuery(&query);
}

TEST_F(WidgetLook, LabelsBecomeIconsAndFrameTitles) {
  Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, XmNwidth, 260, XmNheight, 120, NULL);
  Widget anchor = XtVaCreateManagedWidget("Printer:", xmLabelWidgetClass, form, XmNtopAttachment, XmATTACH_FORM,
                                          XmNleftAttachment, XmATTACH_FORM, XmNtopOffset, 10, XmNleftOffset, 10, NULL);
  Widget picture = XtVaCreateManagedWidget("picture", xmLabelWidgetClass, form, XmNtopAttachment, XmATTACH_FORM,
                                           XmNtopOffset, 6, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                                           anchor, XmNleftOffset, 12, NULL);
  Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, form, XmNtopAttachment, XmATTACH_WIDGET,
                                         XmNtopWidget, anchor, XmNtopOffset, 30, XmNleftAttachment, XmATTACH_FORM,
                                         XmNleftOffset, 10, NULL);
  XtVaCreateManagedWidget("inside", xmLabelWidgetClass, frame, NULL);
  XmString title = XmStringCreateLocalized(const_cast<char*>("Banner Page"));
  // Starts as an unmanaged push button with another parent and name, so the checks below show that
  // only its label text is carried over. The label keeps its own copy of the string, which is why
  // title can be freed at once.
  Widget titleWidget = XtVaCreateWidget("old", xmPushButtonWidgetClass, form, XmNlabelString, title, NULL);
  XmStringFree(title);

  // A widget cannot change its class in place, so the helper stores a new widget through the
  // pointer. The form attachments must survive: left offset 12 from anchor, top offset 6.
  GUI_RecreateLabelAsIcon(&picture, "lprint.m.pm");
  ASSERT_EQ(XtClass(picture), iconWidgetClass);
  EXPECT_STREQ(XtName(picture), "obj_pic");
  EXPECT_EQ(resourceOf<Widget>(picture, XmNleftWidget), anchor);
  EXPECT_EQ(resourceOf<int>(picture, XmNleftOffset), 12);
  EXPECT_EQ(resourceOf<int>(picture, XmNtopOffset), 6);
  EXPECT_NE(resourceOf<Pixmap>(picture, XmNlabelPixmap), XmUNSPECIFIED_PIXMAP);
  EXPECT_EQ(labelOf(picture), "");

  // Xt cannot move a widget to another parent either, so the toggle is a new child of the frame,
  // and it starts unset.
  AddSelfAsFrameToggle(frame, &titleWidget);
  ASSERT_EQ(XtClass(titleWidget), xmToggleButtonWidgetClass);
  EXPECT_STREQ(XtName(titleWidget), "frame_label");
  EXPECT_EQ(XtParent(titleWidget), frame);
  EXPECT_EQ(labelOf(titleWidget), "Banner Page");
  EXPECT_EQ(resourceOf<unsigned char>(titleWidget, XmNchildType), XmFRAME_TITLE_CHILD);
  EXPECT_FALSE(XmToggleButtonGetState(titleWidget));
  XtManageChild(titleWidget);
  show();
  widget_test::XDisplayShot("widget_look_icon_and_frame_title");
  // Without a label string of its own, a label shows its widget name, so "Other" is the text that
  // has to survive.
  Widget other = XtVaCreateWidget("Other", xmLabelWidgetClass, form, NULL);
  Widget secondFrame = XtVaCreateManagedWidget("frame2", xmFrameWidgetClass, form, NULL);
  AddSelfAsFrameLabel(secondFrame, &other);
  EXPECT_EQ(XtClass(other), xmLabelWidgetClass);
  EXPECT_EQ(labelOf(other), "Other");
}

TEST_F(WidgetLook, AClassListsItsMemberPrinters) {
  PrinterQuery c1("c1", {649, 655});
  ASSERT_TRUE(c1.ok());
  // Returns the list itself, not the scrolled window around it, so the resources below are read
  // from the right widget.
  Widget list = XmCreateScrolledList(shell, const_cast<char*>("members"), nullptr, 0);
  XtManageChild(list);
  for (int round = 0; round < 2; ++round) {  // a second fill replaces the first
    ASSERT_EQ(PopulateList(list, c1.pointer(), 655, KIND_PHYSICAL_PRINTER), 2);
    // The list widget carries its objects in XmNuserData, in step with the items. Positions start
    // at 1, and one past the end gives null.
    auto* kept = static_cast<OIList*>(resourceOf<XtPointer>(list, XmNuserData));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(displayText(OIListGetPos(kept, 1)->identification), "p1/device");
    EXPECT_EQ(displayText(OIListGetPos(kept, 2)->identification), "p2/device");
    EXPECT_EQ(OIListGetPos(kept, 1)->kind, KIND_PHYSICAL_PRINTER);
    EXPECT_EQ(OIListGetPos(kept, 3), nullptr);
    // Still 2 after the second round; appending instead of replacing would give 4.
    EXPECT_EQ(resourceOf<int>(list, XmNitemCount), 2);
  }
  // Asks without 655, so there are no members to list. The fill returns 0 and leaves an empty
  // object list in place of the old one, not a null pointer.
  PrinterQuery p1("p1", {649});
  ASSERT_TRUE(p1.ok());
  EXPECT_EQ(PopulateList(list, p1.pointer(), 655, KIND_PHYSICAL_PRINTER), 0);  // not read: none
  auto* empty = static_cast<OIList*>(resourceOf<XtPointer>(list, XmNuserData));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(OIListGetPos(empty, 1), nullptr);
  // Clears the items and the object list but leaves the widget alive. The pointer in empty must
  // not be used after this.
  DeleteList(list);
  EXPECT_EQ(resourceOf<XtPointer>(list, XmNuserData), nullptr);
  EXPECT_EQ(resourceOf<int>(list, XmNitemCount), 0);
}

}  // namespace
