// WorkArea on Xvfb: the grid, tree and list layouts with children of known
// sizes, the connecting lines read back from the screen, geometry requests,
// tree upkeep, redisplay control, the scrolled form and wrong-class warnings.
#include "widget_fixture.h"

#include <Xm/PushB.h>
#include <Xm/ScrolledW.h>

#include <string>
#include <vector>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "widget_input.h"

// Lays out nodes of fixed sizes in a WorkArea and compares their positions, lines and scroll
// ranges with numbers worked out by hand. Nodes are children of the area and name their parent
// node through XmNsuperNode, which shapes the tree and the list rows. A test builds its nodes,
// calls show() to put them on screen, and after later changes lets events run with pump() before
// it reads positions. The long lists are scrolled and clicked with the real pointer and measured
// from the X server. Some tests at the end just take screenshots.
static ::testing::Environment* const xDisplay =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

using widget_test::pump;
using widget_test::xOf;
using widget_test::yOf;

struct Spot {
  int x, y;
};

// Builds the areas and nodes that the tests share. The expected coordinates throughout follow from
// the sizes set here and the area's default spaces.
class WorkAreaTest : public widget_test::WidgetTest {
 protected:
  // A WorkArea 200 wide with spaces of 5, lines 25 + 15, nodes aligned to the
  // beginning of their cells.
  Widget makeWorkArea(std::vector<Arg> extra = {}) {
    std::vector<Arg> args = {{XmNwidth, 200},
                             {XmNheight, 100},
                             {XmNalignment, XmALIGNMENT_BEGINNING},
                             {XmNforeground, static_cast<XtArgVal>(pixel("black"))},
                             {XmNbackground, static_cast<XtArgVal>(pixel("white"))}};
    // The extra arguments come after the defaults, so a resource named in both takes the extra
    // value: {XmNwidth, 50} gives an area 50 wide and not 200.
    args.insert(args.end(), extra.begin(), extra.end());
    Widget area = GuiCreateWorkArea(shell, const_cast<String>("area"), args.data(), args.size());
    XtManageChild(area);
    return area;
  }

  // A node of a fixed size (a plain primitive), managed unless told otherwise.
  Widget makeNode(Widget area, int width, int height, Widget superNode = nullptr,
                  std::vector<Arg> extra = {}, bool managed = true) {
    // A null superNode makes a top-level node. Without the highlight border nothing but the given
    // size enters into the layout sums.
    std::vector<Arg> args = {{XmNwidth, width},
                             {XmNheight, height},
                             {XmNsuperNode, reinterpret_cast<XtArgVal>(superNode)},
                             {XmNbackground, static_cast<XtArgVal>(pixel("#8080ff"))},
                             {XmNhighlightThickness, 0}};
    args.insert(args.end(), extra.begin(), extra.end());
    Widget w = XtCreateWidget("node", xmPrimitiveWidgetClass, area, args.data(), args.size());
    if (managed) XtManageChild(w);
    return w;
  }

  static Spot at(Widget w) { return {xOf(w), yOf(w)}; }

  static void expectAt(Widget w, Spot expected, const std::string& what) {
    EXPECT_EQ(xOf(w), expected.x) << what;
    EXPECT_EQ(yOf(w), expected.y) << what;
  }
};

// --- Grid ----------------------------------------------------------------------

TEST_F(WorkAreaTest, ClosedTopLevelNodesFlowInRowsThatWrap) {
  Widget area = makeWorkArea();
  std::vector<Widget> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back(makeNode(area, 40, 30));
  show();
  // Cells are 40 wide and 5 apart, so x goes 5, 50, 95, 140. A fifth node would reach from 185 to
  // 225, beyond 200, and wraps to y = 5 + 30 + 5 = 40.
  const Spot expected[] = {{5, 5}, {50, 5}, {95, 5}, {140, 5}, {5, 40}};
  for (int i = 0; i < 5; ++i) expectAt(nodes[i], expected[i], "node " + std::to_string(i));
  // The area gives up its starting height of 100 for the 75 that two rows need, while the width
  // stays.
  EXPECT_EQ(widget_test::heightOf(area), 40 + 30 + 5);
  EXPECT_EQ(widget_test::widthOf(area), 200);
}

TEST_F(WorkAreaTest, CentredNodesSitInTheMiddleOfTheirCells) {
  Widget area = makeWorkArea({{XmNalignment, XmALIGNMENT_CENTER},
                              {XmNentryVerticalAlignment, XmALIGNMENT_CONTENTS_BOTTOM}});
  Widget wide = makeNode(area, 60, 30);
  Widget small = makeNode(area, 20, 10);
  show();
  expectAt(wide, {5, 5}, "the widest node fills its cell");
  // The cell is as large as the widest and highest node, 60 x 30, so the second starts at 5 + 60 +
  // 5 = 70. Centring adds (60 - 20) / 2 = 20, and the bottom alignment adds 30 - 10 = 20.
  expectAt(small, {70 + 20, 5 + 20}, "centred across, at the bottom of the cell");
}

TEST_F(WorkAreaTest, TightPackingGivesEachNodeItsOwnWidth) {
  Widget area = makeWorkArea({{XmNpacking, XmPACK_TIGHT}});
  Widget a = makeNode(area, 60, 20), b = makeNode(area, 20, 20), c = makeNode(area, 30, 20);
  show();
  expectAt(a, {5, 5}, "a");
  expectAt(b, {70, 5}, "b");
  // Tight packing puts c at 70 + 20 + 5 = 95. With cells of the common width 60 it would stand at
  // 135.
  expectAt(c, {95, 5}, "c");
}

TEST_F(WorkAreaTest, FirstNodeOfARowIsPlacedEvenWhenWiderThanTheArea) {
  Widget area = makeWorkArea({{XmNwidth, 50}});
  Widget wide = makeNode(area, 120, 20), next = makeNode(area, 10, 20);
  show();
  expectAt(wide, {5, 5}, "wide");
  // The wide node overruns the area but stays in the first row; wrapping it would not gain room.
  // The next node goes to y = 5 + 20 + 5 = 30.
  expectAt(next, {5, 30}, "next wraps");
}

TEST_F(WorkAreaTest, HorizontalTopLevelNodesStandOnePerLine) {
  Widget area = makeWorkArea();
  std::vector<Widget> rows;
  // Three nodes of 40 would fit side by side in 200, so it is the horizontal orientation that
  // gives each its own line, 20 + 5 = 25 apart.
  for (int i = 0; i < 3; ++i) rows.push_back(makeNode(area, 40, 20, nullptr, {{XmNorientation, XmHORIZONTAL}}));
  show();
  for (int i = 0; i < 3; ++i) expectAt(rows[i], {5, 5 + 25 * i}, "row " + std::to_string(i));
}

TEST_F(WorkAreaTest, OnlyUnmanagedTopLevelNodeKeepsTheSize) {
  Widget area = makeWorkArea();
  // With no managed node there is nothing to measure, so the area keeps 200 x 100 and does not
  // shrink to its margins.
  makeNode(area, 40, 30, nullptr, {}, false);
  show();
  EXPECT_EQ(widget_test::widthOf(area), 200);
  EXPECT_EQ(widget_test::heightOf(area), 100);
}

// --- Tree ----------------------------------------------------------------------

class TreeTest : public WorkAreaTest {
 protected:
  // A, then B opened with B1 and B2 (60 x 20), then C; cells 40 x 30.
  void SetUp() override {
    // The tree is built but not shown, so a test can still change nodes before the first layout.
    WorkAreaTest::SetUp();
    area = makeWorkArea();
    a = makeNode(area, 40, 30);
    b = makeNode(area, 40, 30, nullptr, {{XmNisOpened, True}});
    b1 = makeNode(area, 60, 20, b);
    b2 = makeNode(area, 60, 20, b);
    c = makeNode(area, 40, 30);
  }
  Widget area = nullptr, a = nullptr, b = nullptr, b1 = nullptr, b2 = nullptr, c = nullptr;
};

TEST_F(TreeTest, OpenedNodeStartsItsOwnRowAndItsSubnodesFollowIndented) {
  show();
  expectAt(a, {5, 5}, "A");
  expectAt(b, {5, 40}, "B starts a new row");
  // The indent is 25 + 15 = 40. Going down, B1 is at 40 + 30 + 5 = 75, B2 at 75 + 20 + 5 = 100 and
  // C at 100 + 20 + 5 = 125.
  expectAt(b1, {5 + 40, 75}, "B1 indented by lineOffset + nodeLineLength");
  expectAt(b2, {5 + 40, 100}, "B2 below B1");
  expectAt(c, {5, 125}, "C starts a new row under the subtree");
  Widget superNode = nullptr;
  XtVaGetValues(b1, XmNsuperNode, &superNode, nullptr);
  EXPECT_EQ(superNode, b);
}

TEST_F(TreeTest, ConnectingLinesJoinTheNodeToEachSubnode) {
  show();
  const Pixel black = pixel("black");
  // The colours are read from the screen, so the area has to be shown first.
  widget_test::Pixels pixels(area);
  // Vertical line at B.x + lineOffset = 30 from B's bottom (70) to B2's middle (110).
  EXPECT_EQ(pixels.at(30, 75), black);
  EXPECT_EQ(pixels.at(30, 105), black);
  // B2 reaches from y 100 to 120, so 118 is still beside it but below its middle at 110, where the
  // line has to stop.
  EXPECT_NE(pixels.at(30, 118), black) << "the line ends at the last subnode";
  // Horizontal lines at the middles of B1 (85) and B2 (110), from x 30 to 45.
  EXPECT_EQ(pixels.at(38, 85), black);
  EXPECT_EQ(pixels.at(38, 110), black);
  widget_test::XDisplayShot("work_area_tree_plain");
}

TEST_F(TreeTest, ClosedNestedWorkAreaGetsNoLineButItsSiblingsDo) {
  // B2 is not opened, and that together with this resource takes its line away. It is set before
  // the first drawing.
  XtVaSetValues(b2, XmNisWorkArea, True, nullptr);
  show();
  const Pixel black = pixel("black");
  widget_test::Pixels pixels(area);
  EXPECT_EQ(pixels.at(38, 85), black) << "B1 keeps its line";
  EXPECT_NE(pixels.at(38, 110), black) << "the closed work area has none";
  // y 100 lies between the middles of B1 (85) and B2 (110). Black there would mean that the
  // vertical line still ran on to B2.
  EXPECT_NE(pixels.at(30, 100), black) << "the vertical line stops at B1";
}

TEST_F(TreeTest, DestroyedNodeHandsItsSubnodesToItsOwnNode) {
  // B11 hangs under B1, so destroying B1 would leave it without a node unless it is handed on.
  Widget b11 = makeNode(area, 60, 20, b1);
  show();
  XtDestroyWidget(b1);
  pump();
  Widget superNode = nullptr;
  XtVaGetValues(b11, XmNsuperNode, &superNode, nullptr);
  EXPECT_EQ(superNode, b);
  WidgetList subNodes = nullptr;
  int count = 0;
  XtVaGetValues(b, XmNsubNodes, &subNodes, XmNnumberSubNodes, &count, nullptr);
  ASSERT_EQ(count, 2);
  // The adopted subnode is put at the end, behind B2. The positions follow that order: B2 at 75
  // and B11 at 75 + 20 + 5 = 100.
  EXPECT_EQ(subNodes[0], b2);
  EXPECT_EQ(subNodes[1], b11);
  expectAt(b2, {45, 75}, "B2 moves up");
  expectAt(b11, {45, 100}, "B11 takes B2's old place");
}

TEST_F(TreeTest, NewSuperNodeMovesTheNodeBetweenLists) {
  XtVaSetValues(c, XmNsuperNode, b, nullptr);
  show();
  int count = 0;
  XtVaGetValues(b, XmNnumberSubNodes, &count, nullptr);
  EXPECT_EQ(count, 3);
  // C leaves the top-level list and is appended to B's: B2 ends at 120, and the vertical space of
  // 5 puts C at 125.
  expectAt(c, {45, 125}, "C now follows B2 in the subtree");
  // subNodes and numberSubNodes cannot be set.
  XtVaSetValues(b, XmNnumberSubNodes, 0, nullptr);
  XtVaGetValues(b, XmNnumberSubNodes, &count, nullptr);
  EXPECT_EQ(count, 3);
}

TEST_F(TreeTest, ReorderReplacesTheSubnodeOrder) {
  show();
  // The array gives the complete new order of the subnodes, and the count must match it.
  Widget order[] = {b2, b1};
  GuiWorkAreaReorderChildren(b, order, 2);
  pump();
  expectAt(b2, {45, 75}, "B2 first");
  expectAt(b1, {45, 100}, "B1 second");
  Widget top[] = {c, b, a};
  GuiWorkAreaReorderChildren(area, top, 3);  // the WorkArea means its root
  pump();
  expectAt(c, {5, 5}, "C first");
  expectAt(b, {5, 40}, "B opened");
  // B's subtree moves along with B: its subnodes fill y 75 to 120, so A starts at 125.
  expectAt(a, {5, 125}, "A after the subtree");
}

// --- List mode --------------------------------------------------------------------

TEST_F(WorkAreaTest, ListRowsPutTheirSubnodesBesideThemAsColumns) {
  Widget area = makeWorkArea({{XmNisList, True}, {XmNwidth, 400}});
  Widget row1 = makeNode(area, 50, 20, nullptr, {{XmNorientation, XmHORIZONTAL}});
  Widget button = makeNode(area, 10, 10, row1);
  Widget first = makeNode(area, 60, 24, row1);
  Widget last = makeNode(area, 40, 30, row1);
  Widget row2 = makeNode(area, 50, 20, nullptr, {{XmNorientation, XmHORIZONTAL}});
  Widget only = makeNode(area, 30, 20, row2);
  // The band of row 1 is as high as its highest member, 30. Centring gives the 10 high button y =
  // 5 + 10 = 15 and the 20 high row y = 5 + 5 = 10.
  show();
  // Band of row 1: 30 high from y 5; the row is centred in it.
  expectAt(button, {5, 15}, "the primitive first subnode stands left of the row");
  // The row starts after the button: 5 + 10 + 5 = 20. The columns follow at 20 + 50 + 5 = 75 and
  // 75 + 60 + 5 = 140.
  expectAt(row1, {20, 10}, "the row moves right of it");
  // Centring alone would give this 24 high node y = 5 + 3 = 8. Being second to last it is put 5
  // below the last one's 5, which makes 10.
  expectAt(first, {75, 10}, "columns start at row x + hs + cell; moved 5 below the last");
  expectAt(last, {140, 5}, "next column");
  // Row 2 follows the band (y = 5 + 30 + 5); its single primitive subnode is the leading one.
  expectAt(row2, {5 + 5 + 30, 40}, "row 2 after its leading subnode");
  expectAt(only, {5, 40}, "a single subnode gets no second-to-last move");
}

TEST_F(WorkAreaTest, ListIconRowAlignsASmallButtonToItsPictureBottom) {
  Widget area = makeWorkArea({{XmNisList, True}, {XmNwidth, 400}});
  widget_test::Picture picture = widget_test::pictureFromXpm(widget_test::solidXpm(16, 16, "#ff0000"));
  Widget row = XtVaCreateManagedWidget("row", iconWidgetClass, area, XmNlabelPixmap, picture.pixmap,
                                       XmNpixmapPlacement, GuiPIXMAP_LEFT, XmNorientation,
                                       XmHORIZONTAL, nullptr);
  Widget button = makeNode(area, 6, 6, row);
  makeNode(area, 40, 10, row);
  makeNode(area, 40, 10, row);  // a third: the second-to-last move is not the button's
  show();
  XRectangle pictureRect;
  // Just the rectangle of the picture is wanted, so null is passed for the other one.
  GuiIconGetRects(row, &pictureRect, nullptr);
  // The lower edge of the 6 high button must lie 2 pixels above the lower edge of the picture.
  // Both sides are in the area's coordinates, since the picture's rectangle is relative to the
  // row.
  EXPECT_EQ(yOf(button) + 6, yOf(row) + pictureRect.y + pictureRect.height - 2);
}

// --- Geometry and redisplay ------------------------------------------------------------

TEST_F(WorkAreaTest, ChildrenCannotMoveThemselvesUnlessTransient) {
  Widget area = makeWorkArea();
  Widget fixed = makeNode(area, 40, 30);
  Widget floating = makeNode(area, 40, 30, nullptr, {{XmNisTransient, True}});
  show();
  // Setting a position in Xt asks the parent's geometry manager, which here is the WorkArea. It
  // turns the request down for a laid-out node.
  XtVaSetValues(fixed, XmNx, 77, XmNy, 66, nullptr);
  XtVaSetValues(floating, XmNx, 77, XmNy, 66, nullptr);
  pump();
  expectAt(fixed, {5, 5}, "moving is refused");
  expectAt(floating, {77, 66}, "a transient child goes where it asks");
  XtVaSetValues(fixed, XmNwidth, 80, nullptr);
  // Size requests go the same way but are granted, so a node may grow while its place stays the
  // area's decision.
  EXPECT_EQ(widget_test::widthOf(fixed), 80) << "a new size is granted";
}

TEST_F(WorkAreaTest, DisabledRedisplayHoldsTheLayoutUntilEnabled) {
  Widget area = makeWorkArea();
  Widget first = makeNode(area, 40, 30);
  show();
  GuiWorkAreaDisableRedisplay(area);
  // The array creates and manages a new node while redisplay is off, so the new child and the new
  // order are both held back.
  Widget order[] = {makeNode(area, 40, 30), first};
  GuiWorkAreaReorderChildren(area, order, 2);
  pump();
  expectAt(first, {5, 5}, "nothing moves while disabled");
  GuiWorkAreaEnableRedisplay(area);
  pump();
  expectAt(order[0], {5, 5}, "new first");
  // Enabling catches up on both changes at once: the new node takes the first cell, and the old
  // one goes to 5 + 40 + 5 = 50.
  expectAt(first, {50, 5}, "old first moves on");
}

TEST_F(WorkAreaTest, InvalidValuesAreReplacedSilently) {
  Widget area = makeWorkArea({{XmNentryVerticalAlignment, 77}, {XmNpacking, 9},
                              {XmNalignment, XmALIGNMENT_END}});
  // These resources are one byte wide and XtVaGetValues writes just that byte, so the variables
  // must be unsigned char. In an int the value could land in the wrong byte.
  unsigned char vertical = 0, packing = 0, alignment = 0;
  XtVaGetValues(area, XmNentryVerticalAlignment, &vertical, XmNpacking, &packing, XmNalignment,
                &alignment, nullptr);
  EXPECT_EQ(vertical, XmALIGNMENT_CENTER);
  EXPECT_EQ(packing, XmPACK_COLUMN);
  EXPECT_EQ(alignment, XmALIGNMENT_END) << "a valid alignment stays";
  // At creation a bad value gives way to the default, but in a later change the previous value
  // stays, here XmALIGNMENT_END.
  XtVaSetValues(area, XmNalignment, 9, nullptr);
  XtVaGetValues(area, XmNalignment, &alignment, nullptr);
  EXPECT_EQ(alignment, XmALIGNMENT_END);
  // Nodes are checked as well: attachment and orientation are constraint values that the WorkArea
  // keeps for its children, and wrong ones fall back to the defaults.
  Widget child = makeNode(area, 10, 10, nullptr, {{XmNattachment, 12}, {XmNorientation, 5}});
  unsigned char attachment = 0, orientation = 0;
  XtVaGetValues(child, XmNattachment, &attachment, XmNorientation, &orientation, nullptr);
  EXPECT_EQ(attachment, GuiATTACH_LEFT);
  EXPECT_EQ(orientation, XmVERTICAL);
}

// --- Scrolled --------------------------------------------------------------------------

// The scroll bars of a scrolled WorkArea and their values.
struct Bars {
  Widget vertical = nullptr, horizontal = nullptr;
};

// The area sits in the clip window and that sits in the scrolled window, so the bars belong to the
// grandparent. Call it only for an area made by GuiCreateScrolledWorkArea.
Bars barsOf(Widget area) {
  Bars bars;
  XtVaGetValues(XtParent(XtParent(area)), XmNverticalScrollBar, &bars.vertical, XmNhorizontalScrollBar,
                &bars.horizontal, nullptr);
  return bars;
}

// Fits only resources stored as int, such as a scroll bar's value, maximum and slider size. Width
// and height are 16-bit and have their own helpers.
int intOf(Widget w, const char* resource) {
  int value = 0;
  XtVaGetValues(w, resource, &value, nullptr);
  return value;
}

TEST_F(WorkAreaTest, ScrolledWorkAreaFollowsItsScrolledWindow) {
  Arg args[] = {{XmNwidth, 300}, {XmNheight, 200}};
  // The area comes back unmanaged, and it is managed below after its nodes exist. The outer window
  // takes the area's name with "SW" added.
  Widget area = GuiCreateScrolledWorkArea(shell, const_cast<String>("table"), args, 2);
  Widget scrolled = XtParent(XtParent(area));
  ASSERT_TRUE(XmIsScrolledWindow(scrolled));
  EXPECT_EQ(std::string(XtName(scrolled)), "tableSW");
  for (int i = 0; i < 60; ++i) makeNode(area, 40, 30);
  XtManageChild(area);
  show();
  widget_test::pumpFor(450);
  Widget clip = XtParent(area);
  EXPECT_LT(widget_test::widthOf(area), widget_test::widthOf(scrolled)) << "a bar stands beside it";
  EXPECT_EQ(widget_test::widthOf(area), widget_test::widthOf(clip)) << "as wide as its viewport";
  EXPECT_EQ(widget_test::heightOf(area), widget_test::heightOf(clip)) << "as high as its viewport";
  const Bars bars = barsOf(area);
  ASSERT_NE(bars.vertical, nullptr);
  EXPECT_TRUE(XtIsManaged(bars.vertical)) << "taller than the viewport: it scrolls";
  EXPECT_GT(intOf(bars.vertical, XmNmaximum), 200);
  // The slider stands for the visible part, so its size must equal the viewport height. The
  // largest value of the bar is then the maximum less that height.
  EXPECT_EQ(intOf(bars.vertical, XmNsliderSize), widget_test::heightOf(area));
  EXPECT_FALSE(XtIsManaged(bars.horizontal)) << "no wider than the viewport";

  // After the clip window changes size the area follows it, by as much,
  // before the new part of the viewport is drawn: the nodes that the larger
  // viewport shows are in place with the first events handled.
  const Dimension before = widget_test::widthOf(area), scrolledBefore = widget_test::widthOf(scrolled);
  const Dimension heightBefore = widget_test::heightOf(area), scrolledHeightBefore = widget_test::heightOf(scrolled);
  XtVaSetValues(scrolled, XmNwidth, 420, XmNheight, 320, nullptr);
  pump();
  // The bar keeps its width, so the area grows by just what the scrolled window gains.
  EXPECT_EQ(widget_test::widthOf(area), before + 420 - scrolledBefore);
  EXPECT_EQ(widget_test::heightOf(area), heightBefore + 320 - scrolledHeightBefore);
  EXPECT_EQ(widget_test::widthOf(area), widget_test::widthOf(clip));
  EXPECT_EQ(widget_test::heightOf(area), widget_test::heightOf(clip));
  int beyondOldWidth = 0, belowOldHeight = 0;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(area, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i) {
    if (!XtIsManaged(children[i])) continue;
    const Position x = widget_test::xOf(children[i]), y = widget_test::yOf(children[i]);
    // 30 is the node height: nodes that start above or left of the viewport or end below it are
    // skipped, so the counts cover rows that are completely visible.
    if (x < 0 || y < 0 || y + 30 > widget_test::heightOf(area)) continue;  // out of view
    // Adds 1 when the node's right edge, x + 40, lies beyond the old width. At least one such node
    // proves that the rows were wrapped again for the new width.
    beyondOldWidth += x + 40 > before;
    belowOldHeight += y + 30 > heightBefore;
  }
  EXPECT_GT(beyondOldWidth, 0) << "the grid rows take the new width";
  EXPECT_GT(belowOldHeight, 0) << "the nodes below the old bottom come into view";

  bool destroyed = false;
  // The flag travels as client data, so the lambda needs no capture and can serve as a plain Xt
  // callback.
  XtAddCallback(scrolled, XmNdestroyCallback,
                [](Widget, XtPointer flag, XtPointer) { *static_cast<bool*>(flag) = true; }, &destroyed);
  XtDestroyWidget(area);
  pump();
  EXPECT_TRUE(destroyed) << "destroying the WorkArea destroys its scrolled window";
  // The message part is evaluated only when the expectation fails, so warnings()[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(warnings().empty()) << warnings()[0];
}

// --- Thousands of nodes in a scrolled WorkArea ------------------------------------------
//
// X coordinates are 16-bit: a list of 3,000 rows reaches far beyond 32,767
// pixels, yet every row must be reachable by scrolling, stand in its place
// and take the pointer.

struct WindowBox {
  int x, y, width, height;
  // The comparisons are strict, so boxes that merely touch do not overlap: one from x 0 with width
  // 60 and one starting at x 60 are apart.
  bool overlaps(const WindowBox& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

// Asks the X server for the real window, so the widget must be realized. The position is relative
// to the parent window, and the border is counted on both sides.
WindowBox windowBoxOf(Widget w) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(XtDisplay(w), XtWindow(w), &root, &x, &y, &width, &height, &border, &depth);
  return {x, y, static_cast<int>(width + 2 * border), static_cast<int>(height + 2 * border)};
}

// Holds one long scrolled area at a time. fill() sets area and nodes, and the other helpers work
// on these two, so it has to be called first.
class LongScrolledTest : public WorkAreaTest {
 protected:
  enum class Kind { List, Grid, Tree };

  // A scrolled WorkArea 400 x 300 in the shell with `count` buttons 60 x 28
  // laid out as kind; the list rows carry two columns each, the tree hangs
  // under one opened node.  Returns the buttons in their order.
  const std::vector<Widget>& fill(Kind kind, int count) {
    Arg args[] = {{XmNwidth, 400},
                  {XmNheight, 300},
                  {XmNisList, kind == Kind::List},
                  {XmNalignment, XmALIGNMENT_BEGINNING},
                  {XmNlineThickness, 1},
                  {XmNforeground, static_cast<XtArgVal>(pixel("black"))},
                  {XmNbackground, static_cast<XtArgVal>(pixel("white"))}};
    area = GuiCreateScrolledWorkArea(shell, const_cast<String>("long"), args, XtNumber(args));
    // A test may call fill() several times, and the buttons of the previous area are gone by then.
    nodes.clear();
    Widget top = nullptr;
    // Just the tree has a common opened node. For a list or grid top stays null, and the buttons
    // become top-level nodes.
    if (kind == Kind::Tree) top = makeNode(area, 60, 28, nullptr, {{XmNisOpened, True}});
    for (int i = 0; i < count; ++i) {
      Widget n = makeButton(top);
      if (kind == Kind::List) {
        // The horizontal orientation makes the button a list row. The two nodes below become its
        // columns and are not put into nodes, so nodes.back() is the last row itself.
        XtVaSetValues(n, XmNorientation, XmHORIZONTAL, nullptr);
        makeNode(area, 70, 20, n, {{XmNbackground, static_cast<XtArgVal>(pixel("#ffc0c0"))}});
        makeNode(area, 90, 20, n, {{XmNbackground, static_cast<XtArgVal>(pixel("#c0ffc0"))}});
      }
      nodes.push_back(n);
    }
    XtManageChild(area);
    show();
    widget_test::pumpFor(450);
    return nodes;
  }

  // Drags the vertical bar's slider with the real pointer past the bar's end.
  void dragToTheEnd() {
    Widget bar = barsOf(area).vertical;
    ASSERT_TRUE(bar && XtIsManaged(bar));
    Position left = 0, top = 0;
    XtTranslateCoords(bar, 0, 0, &left, &top);
    const int x = left + widget_test::widthOf(bar) / 2;
    // The slider is at the top: just below the arrow, which is as high as the bar is wide.
    const int y = top + widget_test::widthOf(bar) + 4;
    widget_input::xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"});
    // A stop on the way gives the bar a motion event with the button held before the pointer
    // leaves it at the lower end.
    widget_input::xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y + 150)});
    widget_input::xdotool({"mousemove", "--sync", std::to_string(x),
                           std::to_string(top + widget_test::heightOf(bar) + 40), "mouseup", "1"});
    pump(60);
  }

  // No two windows in view overlap, and every other one lies wholly outside.
  void expectNoOverlapInView() {
    const WindowBox view{0, 0, widget_test::widthOf(area), widget_test::heightOf(area)};
    std::vector<std::pair<Widget, WindowBox>> inView;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(area, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i) {
      // Unmanaged children have no window in view and are left out.
      if (!XtIsManaged(children[i])) continue;
      const WindowBox box = windowBoxOf(children[i]);
      if (box.overlaps(view)) inView.emplace_back(children[i], box);
    }
    // Without this check an empty view would pass, because the loops below would have no pairs to
    // compare.
    EXPECT_GT(inView.size(), 5u);
    for (size_t i = 0; i < inView.size(); ++i)
      for (size_t k = i + 1; k < inView.size(); ++k)
        EXPECT_FALSE(inView[i].second.overlaps(inView[k].second))
            << "at " << inView[i].second.x << "," << inView[i].second.y << " and " << inView[k].second.x << ","
            << inView[k].second.y;
  }

  // A node that takes the pointer: a push button of a fixed size.
  Widget makeButton(Widget superNode) {
    // XmNrecomputeSize False keeps the button at 60 x 28 instead of fitting it to its label. The
    // 33 pixel row step depends on that height.
    return XtVaCreateManagedWidget("row", xmPushButtonWidgetClass, area, XmNwidth, 60, XmNheight, 28,
                                   XmNrecomputeSize, False, XmNhighlightThickness, 0, XmNsuperNode, superNode,
                                   nullptr);
  }

  // The real pointer clicked on w activates w and no other node.
  void expectClickReaches(Widget w) {
    Widget activated = nullptr;
    // All the buttons get the callback, not just w, so a click that lands on a wrong row is
    // noticed too.
    for (Widget n : nodes) XtAddCallback(n, XmNactivateCallback, noteActivated, &activated);
    widget_input::click(w);
    // The callbacks hold the address of a local variable and must go before this function returns.
    // Xt finds them by the same function and client data.
    for (Widget n : nodes) XtRemoveCallback(n, XmNactivateCallback, noteActivated, &activated);
    EXPECT_EQ(activated, w);
  }
  static void noteActivated(Widget w, XtPointer seen, XtPointer) { *static_cast<Widget*>(seen) = w; }

  Widget area = nullptr;
  std::vector<Widget> nodes;
};

TEST_F(LongScrolledTest, TheLastNodeIsReachableInPlaceAndTakesThePointer) {
  // A node takes 28 + 5 = 33 pixels in height, so 3000 rows need about 99,000. At most six grid
  // nodes fit in a width of 400, so 6000 of them make at least 1000 rows or 33,000 pixels, which
  // is also beyond 32,767.
  const struct {
    Kind kind;
    int count;
    const char* screenshot;
  } cases[] = {{Kind::List, 3000, "work_area_long_list_end"},
               {Kind::Grid, 6000, "work_area_long_grid_end"},
               {Kind::Tree, 3000, "work_area_long_tree_end"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenshot);
    fill(c.kind, c.count);
    const Bars bars = barsOf(area);
    const int viewHeight = widget_test::heightOf(area);
    EXPECT_GT(intOf(bars.vertical, XmNmaximum), 32767) << "the whole virtual height";
    expectNoOverlapInView();
    expectClickReaches(nodes.front());

    dragToTheEnd();
    // The slider covers one viewport height, so the highest value the bar can take is its maximum
    // less viewHeight.
    EXPECT_EQ(intOf(bars.vertical, XmNvalue), intOf(bars.vertical, XmNmaximum) - viewHeight) << "at the end";
    Widget last = nodes.back();
    const WindowBox box = windowBoxOf(last);
    EXPECT_EQ(box.y + box.height + 5, viewHeight) << "the last node ends a vertical space above the bottom";
    EXPECT_GE(box.x, 0);
    // The lower edge of the first node is at or above the top of the view, so no part of it shows.
    EXPECT_LE(windowBoxOf(nodes.front()).y + windowBoxOf(nodes.front()).height, 0) << "the first node is out of view";
    expectNoOverlapInView();
    expectClickReaches(last);
    widget_test::XDisplayShot(c.screenshot);
    // The area goes together with its scrolled window, which leaves the shell free for the next
    // kind.
    XtDestroyWidget(area);
    pump();
  }
  EXPECT_TRUE(warnings().empty()) << warnings()[0];
}

TEST_F(LongScrolledTest, KeysOfTheScrollBarScrollBackToTheTop) {
  fill(Kind::List, 3000);
  Widget bar = barsOf(area).vertical;
  dragToTheEnd();
  // The way back must start beyond the 16-bit range, or the test would not cover the return from
  // there.
  ASSERT_GT(intOf(bar, XmNvalue), 32767);
  // Keys go to the window with the input focus, so the shell gets it first and the traversal call
  // then passes it on to the bar.
  XSetInputFocus(widget_test::display(), XtWindow(shell), RevertToParent, CurrentTime);
  XmProcessTraversal(bar, XmTRAVERSE_CURRENT);
  pump();
  widget_input::xdotool({"key", "ctrl+Home"});
  EXPECT_EQ(intOf(bar, XmNvalue), 0);
  EXPECT_EQ(windowBoxOf(nodes.front()).y, 5) << "the first row back in its place";
  widget_input::xdotool({"key", "Next"});
  const int page = intOf(bar, XmNvalue);
  EXPECT_GT(page, 0);
  expectNoOverlapInView();
  // The row at the top of the new page stands at its place less the offset.
  const int row = page / 33 + 1;
  EXPECT_EQ(windowBoxOf(nodes[row]).y, 5 + row * 33 - page);
  expectClickReaches(nodes[row]);
}

TEST_F(WorkAreaTest, UnnamedScrolledWorkArea) {
  // A null name counts as empty, so the scrolled window is called just "SW", and null arguments
  // are accepted with a count of 0.
  Widget area = GuiCreateScrolledWorkArea(shell, nullptr, nullptr, 0);
  EXPECT_EQ(std::string(XtName(XtParent(XtParent(area)))), "SW");
}

// --- Wrong class ---------------------------------------------------------------------

TEST_F(WorkAreaTest, FunctionsWarnAboutWidgetsOfAnotherClass) {
  Widget button = XtCreateManagedWidget("button", xmPushButtonWidgetClass, shell, nullptr, 0);
  struct WarningCase {
    const char* expected;
    std::function<void()> call;
  };
  const WarningCase cases[] = {
      {"Cannot ReorderChildren of parent widget of non-subclass of WorkArea",
       [&] { GuiWorkAreaReorderChildren(button, nullptr, 0); }},
      {"Cannot set DisableRedisplay of non-subclass of WorkArea", [&] { GuiWorkAreaDisableRedisplay(button); }},
      {"Cannot set EnableRedisplay of non-subclass of WorkArea", [&] { GuiWorkAreaEnableRedisplay(button); }},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of exactly one belongs to the call that follows.
    widget_test::Application::get().warnings.clear();
    c.call();
    // Stops the test when the count is wrong, so the next line can rely on a first entry.
    ASSERT_EQ(warnings().size(), 1u) << c.expected;
    EXPECT_EQ(warnings()[0], c.expected);
  }
}

// --- A look at the layouts -----------------------------------------------------------

TEST_F(WorkAreaTest, ScreenshotOfIconsInGridAndTree) {
  widget_test::Picture printer = widget_test::pictureFromXpm({
      "16 16 3 1", ". c None", "x c #303030", "o c #f0f0f0",
      "................", "....xxxxxxxx....", "....xooooooox...", "....xooooooox...",
      "..xxxxxxxxxxxxx.", ".xooooooooooooox", ".xooooooooooooox", ".xoooooooooxxoox",
      ".xooooooooooooox", ".xxxxxxxxxxxxxxx", "...xoooooooox...", "...xoooooooox...",
      "...xoooooooox...", "...xxxxxxxxxx...", "................", "................"});
  Widget area = makeWorkArea({{XmNwidth, 420}, {XmNlineThickness, 1}});
  // Builds one icon node; superNode and opened decide its place in the tree. The lambda works on
  // the local area and picture by reference.
  auto icon = [&](const char* name, Widget superNode, bool opened, int placement) {
    XmString label = XmStringCreateLocalized(const_cast<char*>(name));
    Widget w = XtVaCreateManagedWidget(name, iconWidgetClass, area, XmNlabelPixmap, printer.pixmap,
                                       XmNiconMask, printer.mask, XmNlabelString, label, XmNsuperNode,
                                       superNode, XmNisOpened, opened, XmNpixmapPlacement, placement,
                                       XmNbackground, pixel("white"), nullptr);
    XmStringFree(label);
    return w;
  };
  for (const char* name : {"laser-1", "laser-2", "inkjet", "plotter"}) icon(name, nullptr, false, GuiPIXMAP_TOP);
  Widget server = icon("server alpha", nullptr, true, GuiPIXMAP_LEFT);
  // The queue is both a subnode of the server and opened itself, so the jobs appear one level
  // deeper. The printer created after them goes back to the server's level.
  Widget queue = icon("queue", server, true, GuiPIXMAP_LEFT);
  icon("job 12", queue, false, GuiPIXMAP_LEFT);
  icon("job 13", queue, false, GuiPIXMAP_LEFT);
  icon("printer p1", server, false, GuiPIXMAP_LEFT);
  icon("colour", nullptr, false, GuiPIXMAP_TOP);
  show();
  widget_test::XDisplayShot("work_area_grid_and_tree");
}

// The three views as the windows show them, with the suite's own pictures:
// printers with state badges in the grid, a server's tree, list rows.
class RealPicturesTest : public WorkAreaTest {
 protected:
  widget_test::Picture load(const char* file) {
    widget_test::Picture picture;
    const std::string path = std::string(TAVELIN_PIXMAP_DIR) + "/" + file;
    // Zeroed, so its value mask tells the Xpm library that no attribute has been filled in.
    XpmAttributes attributes{};
    // A picture that can't be read sets missing and the load goes on, so the test can decide once
    // after all the loads.
    if (XpmReadFileToPixmap(widget_test::display(), DefaultRootWindow(widget_test::display()),
                            const_cast<char*>(path.c_str()), &picture.pixmap, &picture.mask,
                            &attributes) != XpmSuccess)
      missing = true;
    return picture;
  }
  Widget icon(Widget area, const char* name, const widget_test::Picture& picture,
              const widget_test::Picture& state, int gravity, int placement, Widget superNode = nullptr,
              bool opened = false) {
    XmString label = XmStringCreateLocalized(const_cast<char*>(name));
    // An icon without a state picture gets XmUNSPECIFIED_PIXMAP for both the picture and its mask;
    // a null pixmap is not passed on.
    Widget w = XtVaCreateManagedWidget(
        name, iconWidgetClass, area, XmNlabelPixmap, picture.pixmap, XmNiconMask, picture.mask,
        XmNstatePixmap, state.pixmap ? state.pixmap : XmUNSPECIFIED_PIXMAP, XmNstateIconMask,
        state.mask ? state.mask : XmUNSPECIFIED_PIXMAP, XmNstateGravity, gravity, XmNlabelString, label,
        XmNpixmapPlacement, placement, XmNsuperNode, superNode, XmNisOpened, opened, XmNbackground,
        pixel("white"), nullptr);
    XmStringFree(label);
    return w;
  }
  bool missing = false;
};

TEST_F(RealPicturesTest, Screenshot) {
  const widget_test::Picture none;
  auto printer = load("lprint.m.pm"), server = load("server.t.pm"), queue = load("queue.t.pm");
  auto job = load("job.t.pm"), tinyPrinter = load("lprint.t.pm");
  auto stop = load("stop.t.pm"), held = load("held.t.pm"), busy = load("busy.t.pm");
  auto caution = load("caut.t.pm"), dflt = load("dflt.t.pm"), plus = load("folder-clsd.s.pm");
  // Skips instead of failing, since the pictures come from a directory outside the test.
  if (missing) GTEST_SKIP() << "the suite's pictures are not there yet";

  Widget grid = makeWorkArea({{XmNwidth, 420}, {XmNx, 0}});
  const struct {
    const char* name;
    // A reference to one of the pictures above, which live until the end of the test and so
    // outlast this table.
    const widget_test::Picture& state;
  } printers[] = {{"laser", dflt}, {"inkjet", stop}, {"plotter", held}, {"colour", busy}, {"label", caution},
                  {"spare", none}};
  for (const auto& p : printers) icon(grid, p.name, printer, p.state, GuiSOUTHEAST_GRAVITY, GuiPIXMAP_TOP);
  IconSetSelected(XtNameToWidget(grid, "plotter"), True);
  show();
  widget_test::XDisplayShot("work_area_real_grid");
  // The first area is removed so that the next one has the shell to itself. The shell is already
  // shown, so pump() is enough from here on.
  XtDestroyWidget(grid);

  Widget tree = makeWorkArea({{XmNwidth, 420}, {XmNlineThickness, 1}});
  Widget alpha = icon(tree, "alpha", server, none, GuiWEST_GRAVITY, GuiPIXMAP_LEFT, nullptr, true);
  Widget q = icon(tree, "p1/queue", queue, held, GuiWEST_GRAVITY, GuiPIXMAP_LEFT, alpha, true);
  icon(tree, "job 12", job, busy, GuiWEST_GRAVITY, GuiPIXMAP_LEFT, q);
  icon(tree, "job 13", job, none, GuiWEST_GRAVITY, GuiPIXMAP_LEFT, q);
  icon(tree, "p1", tinyPrinter, stop, GuiWEST_GRAVITY, GuiPIXMAP_LEFT, alpha);
  icon(tree, "p2", tinyPrinter, none, GuiWEST_GRAVITY, GuiPIXMAP_LEFT, alpha);
  pump();
  widget_test::XDisplayShot("work_area_real_tree");
  XtDestroyWidget(tree);

  Widget list = makeWorkArea({{XmNwidth, 420}, {XmNisList, True}});
  for (const char* name : {"job 12", "job 13", "job 14"}) {
    Widget row = icon(list, name, job, none, GuiWEST_GRAVITY, GuiPIXMAP_LEFT);
    XtVaSetValues(row, XmNorientation, XmHORIZONTAL, nullptr);
    // Created before the columns and so the first subnode of the row. As a primitive it stands to
    // the left of the row, like the button in the list layout test.
    XtVaCreateManagedWidget("plus", xmPushButtonWidgetClass, list, XmNlabelType, XmPIXMAP, XmNlabelPixmap,
                            plus.pixmap, XmNwidth, 10, XmNheight, 10, XmNrecomputeSize, False,
                            XmNhighlightThickness, 1, XmNshadowThickness, 1, XmNmarginWidth, 0,
                            XmNmarginHeight, 0, XmNsuperNode, row, nullptr);
    for (const char* column : {"alice", "printing", "p1"}) {
      XmString text = XmStringCreateLocalized(const_cast<char*>(column));
      XtVaCreateManagedWidget("column", iconWidgetClass, list, XmNlabelString, text, XmNsuperNode, row,
                              XmNbackground, pixel("white"), nullptr);
      XmStringFree(text);
    }
  }
  pump();
  widget_test::XDisplayShot("work_area_real_list");
}

}  // namespace
