// GuiIcon on Xvfb: state picture gravities, layout rules, the selected and
// greyed looks read back from the screen, clicks and keys by synthetic
// events, field tables and the wrong-class warnings.
#include "widget_fixture.h"

#include <Xm/PushB.h>
#include <Xm/RowColumn.h>

#include <string>
#include <utility>
#include <vector>

#include "GuiIcon.h"

// Builds icons from pictures in plain red and blue, then judges them by what the user would see:
// pixels read back from the window, compared with the rectangles the widget reports. Clicks and
// keys are synthetic events whose time stamps the tests choose, so double-click timing does not
// depend on how fast the program runs. The basic fixture supplies pictures and an icon maker; the
// click fixture adds one icon and a log attached to both of its click lists. An icon has to be
// shown before its pixels are read, and events pumped after a change of looks.
static ::testing::Environment* const xDisplay =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

using widget_test::Pixels;
using widget_test::pump;

// Picture and state picture are found on the screen by colour alone, so these two must differ from
// each other and from the icon's grey background.
constexpr const char* kPictureColour = "#ff0000";
constexpr const char* kStateColour = "#0000ff";

std::string textOf(XmString string) {
  char* text = nullptr;
  // A null string, or one without a segment in the default tag, becomes an empty text.
  if (!string || !XmStringGetLtoR(string, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text)) return {};
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

class IconTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    // Pictures and colours need the display, which the base fixture prepares.
    WidgetTest::SetUp();
    // The sizes 32 and 8 are the basis of the offsets and pixel counts expected further down.
    picture = widget_test::pictureFromXpm(widget_test::solidXpm(32, 32, kPictureColour));
    state = widget_test::pictureFromXpm(widget_test::solidXpm(8, 8, kStateColour));
    red = pixel(kPictureColour);
    blue = pixel(kStateColour);
  }

  // An icon with the 32 x 32 picture and a label wider than it.
  Widget makeIcon(const char* name, std::vector<Arg> extra = {}) {
    // The label is wider than the 32-pixel picture on purpose: a narrower one would switch the
    // shrink outline off during layout.
    XmString label = XmStringCreateLocalized(const_cast<char*>("A wide label"));
    std::vector<Arg> args(3);
    XtSetArg(args[0], XmNlabelPixmap, picture.pixmap);
    XtSetArg(args[1], XmNlabelString, label);
    XtSetArg(args[2], XmNbackground, pixel("#d0d0d0"));
    // Further resources follow the three fixed ones, and all are set at creation, before the first
    // layout.
    args.insert(args.end(), extra.begin(), extra.end());
    Widget icon = XtCreateManagedWidget(name, iconWidgetClass, shell, args.data(), args.size());
    // The icon has its own copy by now, so the local string can go.
    XmStringFree(label);
    return icon;
  }

  widget_test::Picture picture, state;
  Pixel red = 0, blue = 0;
};

// --- State picture ------------------------------------------------------------

struct GravityCase {
  int gravity;
  // An 8-pixel square in a 32-pixel one leaves 24 pixels over: 0 at the near edge, 12 in the
  // middle, 24 at the far edge.
  int expectedDx, expectedDy;  // state picture's offset inside the 32 x 32 picture
};

TEST_F(IconTest, StatePictureSitsWhereItsGravitySays) {
  const GravityCase cases[] = {
      {GuiNORTHWEST_GRAVITY, 0, 0},  {GuiNORTH_GRAVITY, 12, 0},    {GuiNORTHEAST_GRAVITY, 24, 0},
      {GuiWEST_GRAVITY, 0, 12},      {GuiCENTER_GRAVITY, 12, 12},  {GuiEAST_GRAVITY, 24, 12},
      {GuiSOUTHWEST_GRAVITY, 0, 24}, {GuiSOUTH_GRAVITY, 12, 24},   {GuiSOUTHEAST_GRAVITY, 24, 24},
      {42, 0, 24},  // an invalid gravity means south-west
  };
  for (const auto& c : cases) {
    Widget icon = makeIcon("gravity", {{XmNstatePixmap, static_cast<XtArgVal>(state.pixmap)},
                                       {XmNstateGravity, c.gravity}});
    show();
    // A snapshot of the window, hence taken after show.
    Pixels pixels(icon);
    XRectangle whole = pixels.boundsOf(red), badge = pixels.boundsOf(blue);
    // The badge hides at most 8 of the 32 rows, so every column still shows red somewhere and the
    // full width is found even with the badge on an edge.
    ASSERT_EQ(whole.width, 32) << "gravity " << c.gravity;
    EXPECT_EQ(badge.width, 8) << "gravity " << c.gravity;
    EXPECT_EQ(badge.x - whole.x, c.expectedDx) << "gravity " << c.gravity;
    // The picture's top rows may be all badge: take the picture's top from the rectangles.
    XRectangle pictureRect;
    // Without an icon shadow the reported rectangle is the picture itself, so its y serves
    // directly as the top.
    GuiIconGetRects(icon, &pictureRect, nullptr);
    EXPECT_EQ(badge.y - pictureRect.y, c.expectedDy) << "gravity " << c.gravity;
    // The next round creates its icon in the same shell, so this one has to be gone and the events
    // handled.
    XtDestroyWidget(icon);
    pump(5);
  }
}

TEST_F(IconTest, InvalidGravitySetLaterMeansSouthWest) {
  Widget icon = makeIcon("later", {{XmNstatePixmap, static_cast<XtArgVal>(state.pixmap)}});
  XtVaSetValues(icon, XmNstateGravity, 99, nullptr);
  // Must be an unsigned char: XtVaGetValues writes as many bytes as the resource has, so a wider
  // variable would be filled in part.
  unsigned char gravity = 0;
  XtVaGetValues(icon, XmNstateGravity, &gravity, nullptr);
  // The replacement is stored and not just applied when drawing, so reading the resource gives
  // south-west instead of 99.
  EXPECT_EQ(gravity, GuiSOUTHWEST_GRAVITY);
}

TEST_F(IconTest, WideStatePictureWithNorthGravityHangsOverBothSides) {
  widget_test::Picture wide = widget_test::pictureFromXpm(widget_test::solidXpm(40, 8, kStateColour));
  Widget icon = makeIcon("wide", {{XmNstatePixmap, static_cast<XtArgVal>(wide.pixmap)},
                                  {XmNstateGravity, GuiNORTH_GRAVITY}});
  show();
  Pixels pixels(icon);
  XRectangle whole = pixels.boundsOf(red), badge = pixels.boundsOf(blue);
  // Centring 40 pixels over 32 gives (32 - 40) / 2 = -4: the picture stands out 4 pixels on the
  // left and as many on the right.
  EXPECT_EQ(badge.x, whole.x - 4);
  EXPECT_EQ(badge.width, 40);
}

// --- Layout -------------------------------------------------------------------

// A new text keeps the sizes of the pictures; a new picture of another size
// is measured again, also after texts changed in between.
TEST_F(IconTest, PicturesReplacedAfterANewTextAreDrawnAtTheirOwnSize) {
  widget_test::Picture bigPicture = widget_test::pictureFromXpm(widget_test::solidXpm(48, 40, kPictureColour));
  widget_test::Picture bigState = widget_test::pictureFromXpm(widget_test::solidXpm(12, 10, kStateColour));
  // Both pictures are measured here once, at their small sizes; the rest of the test is about when
  // that measurement is kept and when it is repeated.
  Widget icon = makeIcon("replaced", {{XmNstatePixmap, static_cast<XtArgVal>(state.pixmap)}});
  show();
  XmString text = XmStringCreateLocalized(const_cast<char*>("Another, longer label"));
  XtVaSetValues(icon, XmNlabelString, text, nullptr);
  XmStringFree(text);
  pump();
  {
    // The block ends this snapshot before the pictures change; later pixels need a new one.
    Pixels pixels(icon);
    EXPECT_EQ(pixels.boundsOf(red).width, 32);
    EXPECT_EQ(pixels.boundsOf(blue).width, 8);
  }
  // Both pictures change in one call, so each has to be measured for itself. A kept size would cut
  // the drawing to 32 and 8 pixels.
  XtVaSetValues(icon, XmNlabelPixmap, bigPicture.pixmap, XmNstatePixmap, bigState.pixmap, nullptr);
  pump();
  Pixels pixels(icon);
  const XRectangle whole = pixels.boundsOf(red), badge = pixels.boundsOf(blue);
  EXPECT_EQ(whole.width, 48);
  // The badge covers 12 of the 48 columns, so red still reaches from the top row to the bottom
  // one.
  EXPECT_EQ(whole.height, 40);
  EXPECT_EQ(badge.width, 12);
  EXPECT_EQ(badge.height, 10);
}


TEST_F(IconTest, WithoutLabelAndPictureTheNameIsTheLabel) {
  // With no resources at all, the widget's name is the one text left to show.
  Widget icon = XtCreateManagedWidget("printerName", iconWidgetClass, shell, nullptr, 0);
  XmString label = nullptr;
  XtVaGetValues(icon, XmNlabelString, &label, nullptr);
  EXPECT_EQ(textOf(label), "printerName");
  XmStringFree(label);  // the getter hands out a copy
}

TEST_F(IconTest, PictureWithoutLabelLeavesTheLabelEmpty) {
  Widget icon = XtVaCreateManagedWidget("pictureOnly", iconWidgetClass, shell, XmNlabelPixmap,
                                        picture.pixmap, nullptr);
  // Starts as a non-null value to prove that the getter wrote the null.
  XmString label = reinterpret_cast<XmString>(1);
  XtVaGetValues(icon, XmNlabelString, &label, nullptr);
  EXPECT_EQ(label, nullptr);
}

TEST_F(IconTest, NarrowLabelTurnsTheShrinkOutlineOffAndRemembersIt) {
  XmString narrow = XmStringCreateLocalized(const_cast<char*>("a"));
  XmString wide = XmStringCreateLocalized(const_cast<char*>("A label wider than the picture"));
  // A fixed size: no resize (which lays out once more) follows a new label.
  Widget icon = XtVaCreateManagedWidget("shrink", iconWidgetClass, shell, XmNlabelPixmap,
                                        picture.pixmap, XmNlabelString, wide, XmNresizeWidth,
                                        False, XmNresizeHeight, False, XmNwidth, 300, XmNheight,
                                        80, nullptr);
  // The starting value 2 is neither True nor False, so a getter that wrote nothing would be
  // noticed.
  auto shrink = [&] {
    Boolean value = 2;
    XtVaGetValues(icon, XmNshrinkOutline, &value, nullptr);
    return value;
  };
  EXPECT_EQ(shrink(), True);
  // This layout saves the current True and then turns the outline off; the wide label that follows
  // brings the saved value back.
  XtVaSetValues(icon, XmNlabelString, narrow, nullptr);
  EXPECT_EQ(shrink(), False);
  XtVaSetValues(icon, XmNlabelString, wide, nullptr);
  EXPECT_EQ(shrink(), True) << "one narrow layout saved True";
  // Saves True once more and leaves the outline off. The layout for the second narrow label then
  // saves that False over it, which is what the last wide label restores.
  XtVaSetValues(icon, XmNlabelString, narrow, nullptr);
  XmString other = XmStringCreateLocalized(const_cast<char*>("b"));
  XtVaSetValues(icon, XmNlabelString, other, nullptr);  // second narrow layout saves False
  XtVaSetValues(icon, XmNlabelString, wide, nullptr);
  EXPECT_EQ(shrink(), False) << "two narrow layouts in a row saved False";
  XmStringFree(narrow);
  XmStringFree(wide);
  XmStringFree(other);
}

TEST_F(IconTest, RectanglesFollowPlacementAndShrinkOutline) {
  // frame = margin 2 + shadow 1 + highlight 2 = 5; the label is wider than the picture.
  Widget icon = makeIcon("rects", {{XmNiconShadowThickness, 1}});
  XRectangle pictureRect, labelRect;
  GuiIconGetRects(icon, &pictureRect, &labelRect);
  EXPECT_EQ(pictureRect.width, 32 + 2);
  EXPECT_EQ(pictureRect.y, 5 - 1);
  // The label follows directly below the picture, at 5 + 32 = 37, and its rectangle starts one
  // pixel higher, at 36.
  EXPECT_EQ(labelRect.y, 5 + 32 - 1);
  EXPECT_EQ(pictureRect.x, (widget_test::widthOf(icon) - 32) / 2 - 1) << "centred";

  // Right placement: the label first, the picture after it moved to an even x.
  XtVaSetValues(icon, XmNpixmapPlacement, GuiPIXMAP_RIGHT, nullptr);
  GuiIconGetRects(icon, &pictureRect, &labelRect);
  // Takes the shadow off both sides again to get the width of the text.
  const int labelWidth = labelRect.width - 2;
  EXPECT_EQ(labelRect.x, 5 - 1);
  // With a text 80 wide the picture would begin at 5 + 80 = 85, which is odd, so it is placed at
  // 84. The rectangle's x is one less because of the shadow.
  EXPECT_EQ(pictureRect.x + 1, 5 + labelWidth - 1) << "odd x moved one pixel left";

  // Without shrinkOutline both rectangles take the common band.
  XtVaSetValues(icon, XmNshrinkOutline, False, nullptr);
  GuiIconGetRects(icon, &pictureRect, &labelRect);
  EXPECT_EQ(pictureRect.y, labelRect.y);
  EXPECT_EQ(pictureRect.height, labelRect.height);
}

TEST_F(IconTest, TopAndBottomLabelsWidenAndHeightenTheIcon) {
  Widget icon = makeIcon("texts");
  // Taken before the texts are set, as the measure for the growth.
  const Dimension width = widget_test::widthOf(icon), height = widget_test::heightOf(icon);
  XmString top = XmStringCreateLocalized(const_cast<char*>("A top text much wider than the rest"));
  XmString bottom = XmStringCreateLocalized(const_cast<char*>("bottom"));
  XtVaSetValues(icon, XmNtopLabelString, top, XmNbottomLabelString, bottom, nullptr);
  EXPECT_GT(widget_test::widthOf(icon), width);
  EXPECT_GT(widget_test::heightOf(icon), height);
  XRectangle pictureRect;
  GuiIconGetRects(icon, &pictureRect, nullptr);
  // No shadow is set here, so the centred x needs no correction by one pixel, unlike in the test
  // of the rectangles above.
  EXPECT_EQ(pictureRect.x, (widget_test::widthOf(icon) - 32) / 2) << "picture re-centred under the wide text";
  XmStringFree(top);
  XmStringFree(bottom);
}

// --- Looks --------------------------------------------------------------------

TEST_F(IconTest, SelectedIconFillsItsLabelWithTheSelectColour) {
  Widget icon = makeIcon("selected");
  show();
  Pixel selectColour = 0;
  XtVaGetValues(icon, XmNselectColor, &selectColour, nullptr);
  // The colour must be absent from the normal look, otherwise finding it later would not prove
  // that the icon was selected.
  EXPECT_EQ(Pixels(icon).count(selectColour), 0);
  IconSetSelected(icon, True);
  pump();
  XRectangle labelRect;
  // Either rectangle may be left out by passing null.
  GuiIconGetRects(icon, nullptr, &labelRect);
  XRectangle filled = Pixels(icon).boundsOf(selectColour);
  // The filled area starts exactly at the label's corner. Had the picture above been filled too,
  // the bounds would start higher.
  EXPECT_EQ(filled.x, labelRect.x);
  EXPECT_EQ(filled.y, labelRect.y);
  EXPECT_TRUE(IconIsSelected(icon));
  IconSetSelected(icon, False);
  pump();
  // Deselecting has to repaint the label's background and leave no trace of the colour.
  EXPECT_EQ(Pixels(icon).count(selectColour), 0);
}

struct GreyCase {
  const char* name;
  Boolean sensitive;
  Boolean active;
  // True when part of the picture's pixels are expected to be covered by the greying pattern.
  bool stippled;
};

TEST_F(IconTest, InsensitiveOrInactiveIconGreysItsPicture) {
  const GreyCase cases[] = {
      {"normal", True, True, false},
      {"inactive", True, False, true},
      {"insensitive", False, True, true},
  };
  for (const auto& c : cases) {
    // Active and sensitive are varied separately because either one alone is enough to grey the
    // picture.
    Widget icon = makeIcon(c.name, {{XmNactive, c.active}, {XmNsensitive, c.sensitive}});
    show();
    Pixels pixels(icon);
    const int redPixels = pixels.count(red);
    if (c.stippled) {
      // Of the 1024 pixels a stippled picture must keep more than 256 and fewer than 768. The wide
      // range leaves room for the pattern's exact density, while the normal look must show all
      // 1024.
      EXPECT_GT(redPixels, 32 * 32 / 4) << c.name;
      EXPECT_LT(redPixels, 32 * 32 * 3 / 4) << c.name;
    } else {
      EXPECT_EQ(redPixels, 32 * 32) << c.name;
    }
    XtDestroyWidget(icon);
    pump(5);
  }
}

TEST_F(IconTest, ShadowOutlinesPictureAndLabel) {
  Widget icon = makeIcon("shadow", {{XmNiconShadowThickness, 2}});
  show();
  Pixel top = 0, bottom = 0;
  XtVaGetValues(icon, XmNtopShadowColor, &top, XmNbottomShadowColor, &bottom, nullptr);
  Pixels pixels(icon);
  // The rectangle includes the shadow, so its outermost row and column are shadow and not picture.
  XRectangle pictureRect;
  GuiIconGetRects(icon, &pictureRect, nullptr);
  // Ten pixels along the edge keep clear of the corners, where the light and the dark shadow meet.
  EXPECT_EQ(pixels.at(pictureRect.x, pictureRect.y + 10), top) << "left edge of the picture";
  EXPECT_EQ(pixels.at(pictureRect.x + 10, pictureRect.y), top) << "top edge of the picture";
  EXPECT_GT(pixels.count(bottom), 0);
}

// --- Clicks -------------------------------------------------------------------

struct ClickLog {
  // One entry per callback, in the order of the calls; the order is part of what the tests check.
  struct Entry {
    int reason;
    bool wasSelected;
    std::string label;
  };
  std::vector<Entry> entries;
  bool deselectOnSingle = false;

  // Serves both click lists and tells them apart by the reason in the call data. The log arrives
  // as client data.
  static void record(Widget w, XtPointer client, XtPointer call) {
    auto* log = static_cast<ClickLog*>(client);
    auto* data = static_cast<GuiIconCallbackStruct*>(call);
    // Activating and arming call the lists without data, which is noted as reason -1 since there
    // is no structure to read.
    if (!data) {
      log->entries.push_back({-1, false, ""});
      return;
    }
    log->entries.push_back({data->reason, data->wasSelected != 0, textOf(data->label)});
    // Done after the entry was written, so the entry holds the selection as reported. It plays a
    // program whose own rule takes the selection back during the callback.
    if (log->deselectOnSingle && data->reason == GuiCR_SINGLE_CLICK) IconSetSelected(w, False);
  }
};

class IconClickTest : public IconTest {
 protected:
  void SetUp() override {
    IconTest::SetUp();
    icon = makeIcon("clicked");
    // The log's address is registered, so a test may assign a new value to log but must not move
    // it.
    XtAddCallback(icon, XmNsingleClickCallback, ClickLog::record, &log);
    XtAddCallback(icon, XmNdoubleClickCallback, ClickLog::record, &log);
    show();
    // Read once the layout is final; the clicks are aimed by it.
    GuiIconGetRects(icon, &pictureRect, nullptr);
  }
  void clickPicture(Time time, unsigned int button = Button1, unsigned int modifiers = 0) {
    // Five pixels in from the picture's corner, well inside the outline.
    widget_test::click(icon, pictureRect.x + 5, pictureRect.y + 5, button, modifiers, time);
  }
  void pressSpace(Time time) {
    // The event goes straight to Xt without passing the server, so its time is the one given here.
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.display = widget_test::display();
    event.xkey.window = XtWindow(icon);
    event.xkey.time = time;
    // Key codes depend on the keyboard mapping, so the code for space is looked up.
    event.xkey.keycode = XKeysymToKeycode(widget_test::display(), XK_space);
    event.xkey.same_screen = True;
    XtDispatchEvent(&event);
  }

  Widget icon = nullptr;
  XRectangle pictureRect{};
  ClickLog log;
};

struct ClickSequenceCase {
  const char* name;
  bool deselectOnSingle;  // the caller's selection rule toggles the icon off
  Time secondPressAfter;  // milliseconds after the first press
  // Listed in the order in which the callbacks must arrive.
  std::vector<std::pair<int, bool>> expected;  // reason and was-selected of each callback
};

TEST_F(IconClickTest, TwoPressesReportTheRightCallbacks) {
  // A second press within the limit opens a selected icon with a double click alone. If the
  // callback took the selection back, that press finds the icon deselected and reports a single
  // click first, which gives three entries. After 5000 ms the press counts as a new single click
  // on an icon already selected.
  const ClickSequenceCase cases[] = {
      {"double click", false, 100, {{GuiCR_SINGLE_CLICK, false}, {GuiCR_DOUBLE_CLICK, true}}},
      {"slow second click", false, 5000, {{GuiCR_SINGLE_CLICK, false}, {GuiCR_SINGLE_CLICK, true}}},
      {"double click on a deselected icon", true, 100,
       {{GuiCR_SINGLE_CLICK, false}, {GuiCR_SINGLE_CLICK, false}, {GuiCR_DOUBLE_CLICK, false}}},
  };
  Time base = 1000000;
  for (const auto& c : cases) {
    // Log and selection both carry over between rounds, so both are reset.
    log = ClickLog{};
    log.deselectOnSingle = c.deselectOnSingle;
    IconSetSelected(icon, False);
    // Rounds are 100000 ms apart. Even after the slow case's second press at 5000, 95000 ms
    // remain, so a press cannot pair up with one from the round before.
    clickPicture(base += 100000);
    clickPicture(base + c.secondPressAfter);
    // The sizes must agree before the entries are read by index.
    ASSERT_EQ(log.entries.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(log.entries[i].reason, c.expected[i].first) << c.name << ", callback " << i;
      EXPECT_EQ(log.entries[i].wasSelected, c.expected[i].second) << c.name << ", callback " << i;
      EXPECT_EQ(log.entries[i].label, "A wide label") << c.name;
    }
  }
}

TEST_F(IconClickTest, ClickOutsideTheOutlineDoesNothingAndResetsTheTiming) {
  // The actions are called directly so that each press reaches the action
  // named, whatever the translation manager would make of their timing.
  XRectangle labelRect;
  GuiIconGetRects(icon, nullptr, &labelRect);
  // The corner used below exists only when the label reaches further left than the picture, so
  // this is checked first.
  ASSERT_GT(pictureRect.x, labelRect.x + 2) << "the top left corner lies outside picture and label";
  // Fills in the position and time of a press and runs the named action on it at once.
  auto press = [&](const char* action, int x, int y, Time time) {
    XEvent event{};
    event.xbutton.type = ButtonPress;
    event.xbutton.display = widget_test::display();
    event.xbutton.window = XtWindow(icon);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.time = time;
    event.xbutton.button = Button1;
    XtCallActionProc(icon, const_cast<String>(action), &event, nullptr, 0);
  };
  // The label's left edge combined with the picture's top row: inside the widget, but beside the
  // picture and above the label.
  const int cornerX = labelRect.x + 1, cornerY = pictureRect.y + 1;
  const int insideX = pictureRect.x + 5, insideY = pictureRect.y + 5;
  const Time base = 4000000;

  press("SingleClickCB", cornerX, cornerY, base);
  press("DoubleClickCB", cornerX, cornerY, base + 50);
  EXPECT_TRUE(log.entries.empty()) << "a double click on the empty corner opens nothing";
  EXPECT_FALSE(IconIsSelected(icon));

  press("SingleClickCB", insideX, insideY, base + 1000);
  press("SingleClickCB", cornerX, cornerY, base + 1050);
  // Just 100 ms after the accepted click, close enough for a double click had the corner press at
  // 1050 not come between them. The icon is already selected, so no single click is reported in
  // its place either.
  press("DoubleClickCB", insideX, insideY, base + 1100);
  ASSERT_EQ(log.entries.size(), 1u) << "the corner click ended the double-click timing";
  EXPECT_EQ(log.entries[0].reason, GuiCR_SINGLE_CLICK);

  // The press at 1100 was refused and so did not start a new timing.
  press("DoubleClickCB", insideX, insideY, base + 1150);
  EXPECT_EQ(log.entries.size(), 1u) << "no accepted click since the reset";
}

TEST_F(IconTest, PictureOnlyIconIsHitOnlyOnItsPicture) {
  // No label: the empty label takes no part in the outline (a rectangle of
  // width 0 must not turn into one as wide as the screen).
  Widget icon = XtVaCreateManagedWidget("bare", iconWidgetClass, shell, XmNlabelPixmap, picture.pixmap,
                                        nullptr);
  int clicks = 0;
  XtAddCallback(icon, XmNsingleClickCallback,
                [](Widget, XtPointer count, XtPointer) { ++*static_cast<int*>(count); }, &clicks);
  show();
  XRectangle pictureRect;
  GuiIconGetRects(icon, &pictureRect, nullptr);
  const int width = widget_test::widthOf(icon), height = widget_test::heightOf(icon);
  // The window reaches beyond the picture by its margins, so this corner is inside the widget but
  // not on the picture.
  widget_test::click(icon, width - 2, height - 2, Button1, 0, 7000000);
  EXPECT_EQ(clicks, 0) << "the bottom right corner is outside the picture";
  // Ten seconds later, so that it cannot be taken for the second half of a double click.
  widget_test::click(icon, pictureRect.x + 3, pictureRect.y + 3, Button1, 0, 7010000);
  EXPECT_EQ(clicks, 1);
}

TEST_F(IconClickTest, TwoSpacePressesGiveSingleThenDouble) {
  const Time base = 5000000;
  pressSpace(base);
  pressSpace(base + 100);
  // The first press selects the icon, so the second reports the double click alone, as with the
  // mouse.
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].reason, GuiCR_SINGLE_CLICK);
  EXPECT_EQ(log.entries[1].reason, GuiCR_DOUBLE_CLICK);
}

struct ExtendCase {
  const char* name;
  unsigned int button;
  unsigned int state;
  bool extends;
};

TEST_F(IconClickTest, ControlOrButtonTwoExtendsTheSelection) {
  const ExtendCase cases[] = {
      {"plain button 1", Button1, 0, false},
      {"button 1 with Control", Button1, ControlMask, true},
      {"button 2", Button2, 0, true},
      {"button 1 with Shift", Button1, ShiftMask, false},
  };
  bool extended = false;
  // A lambda without captures converts to the callback type; the result travels through the client
  // pointer.
  XtCallbackProc check = [](Widget, XtPointer client, XtPointer call) {
    *static_cast<bool*>(client) = IconExtendedSelect(static_cast<GuiIconCallbackStruct*>(call));
  };
  XtAddCallback(icon, XmNsingleClickCallback, check, &extended);
  Time time = 6000000;
  for (const auto& c : cases) {
    // Preset to the opposite of the expected answer, so a callback that was never called fails the
    // case.
    extended = !c.extends;
    // Presses 10000 ms apart stay single clicks, the one list this check is attached to.
    clickPicture(time += 10000, c.button, c.state);
    EXPECT_EQ(extended, c.extends) << c.name;
  }
  // Call data may be missing, as when an icon is activated by the program; that means no
  // extension.
  EXPECT_FALSE(IconExtendedSelect(nullptr));
}

TEST_F(IconClickTest, ActivateAndArmCallTheListsWithoutCallData) {
  // The log hangs on both lists, so each of the two calls leaves an entry, and -1 shows that no
  // data came with it.
  IconActivate(icon);
  IconArm(icon);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].reason, -1);
  EXPECT_EQ(log.entries[1].reason, -1);
}

TEST_F(IconClickTest, ActionsCanBeCalledDirectly) {
  // Runs the action without an event, hence without position or time: the outline and timing
  // checks must not stand in its way.
  XtCallActionProc(icon, const_cast<String>("DoubleClickCB"), nullptr, nullptr, 0);
  ASSERT_EQ(log.entries.size(), 2u) << "not selected yet: single first, then double";
  EXPECT_EQ(log.entries[0].reason, GuiCR_SINGLE_CLICK);
  EXPECT_EQ(log.entries[1].reason, GuiCR_DOUBLE_CLICK);
}

// --- Fields -------------------------------------------------------------------

GuiIconFieldTable* makeFields(int count) {
  // XtCalloc clears the memory, so members not set here are zero, including the alignments, where
  // zero means left-aligned.
  auto* table = reinterpret_cast<GuiIconFieldTable*>(XtCalloc(1, sizeof(GuiIconFieldTable)));
  table->nameWidth = 60;
  table->count = count;
  table->spacing = 4;
  // The four arrays run in parallel: entry i of each describes field i, and all must hold count
  // entries.
  table->strings = reinterpret_cast<XmString*>(XtCalloc(count, sizeof(XmString)));
  table->widths = reinterpret_cast<Dimension*>(XtCalloc(count, sizeof(Dimension)));
  table->alignments = reinterpret_cast<unsigned char*>(XtCalloc(count, 1));
  table->visible = reinterpret_cast<Boolean*>(XtCalloc(count, sizeof(Boolean)));
  for (int i = 0; i < count; ++i) {
    table->strings[i] = XmStringCreateLocalized(const_cast<char*>("field"));
    table->widths[i] = 50;
    table->visible[i] = True;
  }
  return table;
}

TEST_F(IconTest, FieldsWidenTheIconAndCanBeReadAndReplaced) {
  Widget icon = makeIcon("fields", {{XmNpixmapPlacement, GuiPIXMAP_LEFT}});
  // Measured before the fields exist, to show that they add to the width.
  const Dimension plain = widget_test::widthOf(icon);
  XtVaSetValues(icon, XmNfields, makeFields(2), nullptr);
  EXPECT_GT(widget_test::widthOf(icon), plain);
  EXPECT_EQ(GuiIconGetFieldNameWidth(icon), 60);
  const Dimension withFields = widget_test::widthOf(icon);
  GuiIconSetFieldNameWidth(icon, 80);
  // The name column grows from 60 to 80, and the icon by the same 20 pixels.
  EXPECT_EQ(widget_test::widthOf(icon), withFields + 20);
  GuiIconSetFieldNameWidth(icon, 0);  // ignored
  EXPECT_EQ(GuiIconGetFieldNameWidth(icon), 80);

  XmString text = XmStringCreateLocalized(const_cast<char*>("replaced"));
  // Fields count from 0, so 1 is the last of the two. Width, alignment and visibility all differ
  // from what makeFields set, so old values cannot pass for new ones.
  GuiIconSetField(icon, 1, text, 70, XmALIGNMENT_END, False, False, False);
  XmStringFree(text);
  XmString stored = nullptr;
  Dimension width = 0;
  unsigned char alignment = 0;
  // Starts as True because False is expected from the getter.
  Boolean visible = True;
  // Values that are not wanted may be left out by passing null.
  GuiIconGetField(icon, 1, &stored, &width, &alignment, &visible, nullptr, nullptr);
  EXPECT_EQ(textOf(stored), "replaced");
  EXPECT_EQ(width, 70);
  EXPECT_EQ(alignment, XmALIGNMENT_END);
  EXPECT_EQ(visible, False);

  // Out of range: nothing read, nothing changed.
  stored = nullptr;
  // 2 is the first index past the end, and -1 lies before the start; stored was emptied first so
  // that a write would show.
  GuiIconGetField(icon, 2, &stored, &width, &alignment, &visible, nullptr, nullptr);
  GuiIconGetField(icon, -1, &stored, &width, &alignment, &visible, nullptr, nullptr);
  EXPECT_EQ(stored, nullptr);
  show();
  widget_test::XDisplayShot("gui_icon_fields");
}

// --- Wrong class ----------------------------------------------------------------

TEST_F(IconTest, FunctionsWarnAboutWidgetsOfAnotherClass) {
  Widget button = XtCreateManagedWidget("button", xmPushButtonWidgetClass, shell, nullptr, 0);
  // The sevens stand for a rectangle nobody has written to.
  XRectangle untouched = {7, 7, 7, 7}, rect = untouched;
  XmString string = nullptr;
  Dimension width = 0;
  struct WarningCase {
    const char* expected;
    // Each entry wraps a call with its own arguments, so one loop can check them all for the same
    // behaviour.
    std::function<void()> call;
  };
  const WarningCase cases[] = {
      {"Cannot get icon rectangles of non-subclass of GuiIcon",
       [&] { GuiIconGetRects(button, &rect, &rect); }},
      {"Cannot set field name width of non-subclass of GuiIcon",
       [&] { GuiIconSetFieldNameWidth(button, 10); }},
      {"Cannot get field name width of non-subclass of GuiIcon",
       [&] { width = GuiIconGetFieldNameWidth(button); }},
      {"Cannot set icon fields of non-subclass of GuiIcon",
       [&] { GuiIconSetField(button, 0, nullptr, 0, 0, True, True, True); }},
      {"Cannot get icon fields of non-subclass of GuiIcon",
       [&] { GuiIconGetField(button, 0, &string, &width, nullptr, nullptr, nullptr, nullptr); }},
  };
  for (const auto& c : cases) {
    // Cleared for each call, so the count of one below belongs to that call alone.
    widget_test::Application::get().warnings.clear();
    c.call();
    ASSERT_EQ(warnings().size(), 1u) << c.expected;
    EXPECT_EQ(warnings()[0], c.expected);
  }
  // A refused call leaves the caller's variables as they were; the width is the getter's return
  // value, which is 0 for a foreign widget.
  EXPECT_EQ(rect.x, untouched.x);
  EXPECT_EQ(string, nullptr);
  EXPECT_EQ(width, 0);
  // A null widget is allowed: it counts as not selected, and selecting it does nothing.
  EXPECT_FALSE(IconIsSelected(nullptr));
  IconSetSelected(nullptr, True);  // ignored
}

// --- A look at the icons ----------------------------------------------------------

TEST_F(IconTest, Screenshot) {
  Widget row = XtVaCreateManagedWidget("row", xmRowColumnWidgetClass, shell, XmNorientation,
                                       XmHORIZONTAL, XmNspacing, 12, XmNbackground,
                                       pixel("#d0d0d0"), nullptr);
  struct Look {
    const char* name;
    std::vector<Arg> args;
  };
  Widget saved = shell;
  // makeIcon creates its icons in shell, so the row takes that place for a while. The real shell
  // must be back before show and the focus call, which need the window itself.
  shell = row;
  makeIcon("plain");
  makeIcon("selected", {{XmNselected, True}});
  makeIcon("shadowed", {{XmNiconShadowThickness, 2}, {XmNshrinkOutline, False}});
  makeIcon("badged", {{XmNstatePixmap, static_cast<XtArgVal>(state.pixmap)}});
  makeIcon("left", {{XmNpixmapPlacement, GuiPIXMAP_LEFT}, {XmNiconShadowThickness, 1}});
  makeIcon("inactive", {{XmNactive, False}});
  makeIcon("insensitive", {{XmNsensitive, False}});
  Widget focused = makeIcon("focused", {{XmNiconShadowThickness, 1}});
  shell = saved;
  show();
  // Traversal needs a visible widget and so comes after show. It picks the icon within the shell,
  // while the X focus below goes to the shell's window.
  XmProcessTraversal(focused, XmTRAVERSE_CURRENT);
  XSetInputFocus(widget_test::display(), XtWindow(shell), RevertToParent, CurrentTime);
  // Gives the focus change time to arrive and be drawn before the picture is taken.
  pump(100);
  widget_test::XDisplayShot("gui_icon_looks");
}

}  // namespace
