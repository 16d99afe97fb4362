// Combo box and spin box round trips on Xvfb: selections by the program and
// by the pointer, limits without warnings, the text field's callbacks.
#include "fixtures.h"
#include "../dtb/x_test_app.h"

#include "dtwidget.h"

#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace tavelin::test;

namespace {

// Collects what the toolkit writes on standard error meanwhile.
class StderrCapture {
 public:
  // Output already buffered is flushed first, so it goes to the real standard error and not into
  // the capture. A duplicate of descriptor 2 is kept so the destructor can put it back.
  StderrCapture() {
    std::fflush(stderr);
    saved_ = dup(2);
    char name[] = "/tmp/tvl-stderr-XXXXXX";
    file_ = mkstemp(name);
    // The name goes at once, but the file lives on while a descriptor is open, so nothing is left
    // in /tmp even if the test aborts.
    unlink(name);
    dup2(file_, 2);
  }
  // Descriptor 2 is a duplicate of file_ and shares its file offset. Rewinding therefore moves the
  // write position too, and reading through to the end puts it back where later output belongs.
  std::string text() {
    std::fflush(stderr);
    std::string out;
    char buffer[4096];
    lseek(file_, 0, SEEK_SET);
    for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    return out;
  }
  // The flush has to come before dup2, or text still buffered from the capture would appear on the
  // restored standard error.
  ~StderrCapture() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    close(file_);
  }

 private:
  int saved_ = -1;
  int file_ = -1;
};

using namespace tavelin::test;

// The caller owns the result and frees it with XmStringFree.
XmString str(const char* s) { return XmStringCreateLocalized(const_cast<char*>(s)); }

// One record serves the combo box, spin box and text callbacks. The single fields hold the latest
// call and are overwritten, while reasons keeps the whole sequence. The starting -99 is no
// position that the tests expect, so a callback that never ran cannot pass for one that did.
struct Calls {
  int count = 0;
  std::string item;
  int position = -99;
  int reason = 0;
  int crossed = -1;
  std::vector<int> reasons;
};

using WidgetsTest = tavelin::test::XFormTest;

// The index in this array is the position the combo box reports, counted from 0. The inner Motif
// list counts from 1, so "letter" is 2 for the combo box and 3 for the list.
const char* const mediaItems[] = {"[Let System Select]", "a4", "letter", "legal"};

// The combo box is given only the pointer to calls, so the record must stay alive as long as the
// widget can call back.
Widget makeCombo(Widget parent, Calls* calls) {
  Arg args[3];
  XtSetArg(args[0], XmNcomboBoxType, DtDROP_DOWN_LIST);
  XtSetArg(args[1], XmNwidth, 200);
  Widget combo = DtCreateComboBox(parent, "media_combobox", args, 2);
  for (const char* item : mediaItems) {
    XmString s = str(item);
    // Position 0 appends, which keeps the items in array order. The expected positions in the
    // tests depend on it.
    DtComboBoxAddItem(combo, s, 0, False);
    XmStringFree(s);
  }
  XtVaSetValues(combo, XmNvisibleItemCount, 4, NULL);
  XtAddCallback(
      combo, XmNselectionCallback,
      [](Widget, XtPointer clientData, XtPointer callData) {
        auto* c = static_cast<Calls*>(clientData);
        auto* call = static_cast<XmComboBoxCallbackStruct*>(callData);
        ++c->count;
        c->item = xmStringText(call->item_or_text);
        c->position = call->item_position;
      },
      calls);
  XtManageChild(combo);
  return combo;
}

// The last row leaves "legal" selected at position 3, and the check with an unknown item further
// down builds on that.
TEST_F(WidgetsTest, ComboBoxSelectsWithoutCallbackAndForgets) {
  Calls calls;
  Widget combo = makeCombo(form, &calls);
  EXPECT_EQ(XtClass(combo), dtComboBoxWidgetClass);
  show();
  EXPECT_EQ(dtw_ComboBoxSelectedPosition(combo), -1) << "nothing selected yet";

  struct { const char* item; int position; } rows[] = {
      {"letter", 2}, {"[Let System Select]", 0}, {"legal", 3}};
  for (auto row : rows) {
    SCOPED_TRACE(row.item);
    XmString s = str(row.item);
    DtComboBoxSelectItem(combo, s);
    XmStringFree(s);
    int position = -1;
    XmString selected = nullptr;
    // The selection is read through the widget's resources and through the helper function, and
    // both must agree.
    XtVaGetValues(combo, XmNselectedPosition, &position, XmNselectedItem, &selected, NULL);
    EXPECT_EQ(position, row.position);
    EXPECT_EQ(xmStringText(selected), row.item);
    XmStringFree(selected);
    EXPECT_EQ(dtw_ComboBoxSelectedPosition(combo), row.position);
  }
  EXPECT_EQ(calls.count, 0) << "selection by the program calls no callback";

  {
    // The inner block ends the capture straight after the check, so standard error is back for the
    // rest of the test. An unknown item is ignored silently and the old selection stays.
    StderrCapture err;
    XmString missing = str("tabloid");
    DtComboBoxSelectItem(combo, missing);
    XmStringFree(missing);
    EXPECT_EQ(err.text(), "");
  }
  EXPECT_EQ(dtw_ComboBoxSelectedPosition(combo), 3);

  // A refill: the items go, the remembered selection must go with them.
  XmListDeleteAllItems(dtw_ComboBoxList(combo));
  dtw_ComboBoxForgetSelection(combo);
  XmString selected = nullptr;
  XtVaGetValues(combo, XmNselectedItem, &selected, NULL);
  // Either a null or an empty string counts as forgotten.
  EXPECT_TRUE(selected == nullptr || xmStringText(selected).empty()) << "no item is remembered";
  if (selected) XmStringFree(selected);
  EXPECT_EQ(dtw_ComboBoxSelectedPosition(combo), -1);
}

TEST_F(WidgetsTest, ComboBoxSelectionByThePointerCallsBack) {
  Calls calls;
  Widget combo = makeCombo(form, &calls);
  show();
  // The arrow at the right end drops the list down.
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(combo, XmNwidth, &width, XmNheight, &height, NULL);
  // Aims 8 pixels in from the right edge, halfway down, in root window coordinates.
  XtTranslateCoords(combo, static_cast<Position>(width - 8), static_cast<Position>(height / 2), &x, &y);
  xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  Widget list = dtw_ComboBoxList(combo);
  // The item's place on the screen is worked out only once the list is visible. An earlier click
  // would not reach it.
  ASSERT_TRUE(pumpUntil([list] { return isViewable(list); })) << "the list dropped down";
  xdo.reap();
  tavelin::test::XDisplay::screenshot("dtwidget_combo_dropped");
  Position ix = 0, iy = 0;
  Dimension iw = 0, ih = 0;
  ASSERT_TRUE(XmListPosToBounds(list, 3, &ix, &iy, &iw, &ih));  // "letter"
  XtTranslateCoords(list, static_cast<Position>(ix + iw / 2), static_cast<Position>(iy + ih / 2), &x, &y);
  xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  ASSERT_TRUE(pumpUntil([&] { return calls.count > 0; }));
  xdo.reap();
  // The extra time gives a second, unwanted callback the chance to arrive before the count is
  // checked.
  pumpFor(100);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(calls.item, "letter");
  EXPECT_EQ(calls.position, 2);
  EXPECT_EQ(dtw_ComboBoxSelectedPosition(combo), 2);
}

// The arrow keys on a closed drop-down list step from the item it shows,
// each step telling the selection callback (a step from the wrong item
// would send another value than the one the user saw chosen).
TEST_F(WidgetsTest, ComboBoxArrowKeysStepFromTheShownItem) {
  Calls calls;
  Widget combo = makeCombo(form, &calls);
  show();
  // Two Down keys take "a4" from position 1 to 3. The rows for "legal" and "[Let System Select]"
  // try to step past either end, where the selection must stay put.
  const struct {
    const char* start;
    const char* keys;
    const char* shown;
    int position;
  } rows[] = {
      {"letter", "Up", "a4", 1},
      {"letter", "Down", "legal", 3},
      {"a4", "Down Down", "legal", 3},
      {"legal", "Down", "legal", 3},  // the last item stays
      {"[Let System Select]", "Up", "[Let System Select]", 0},
      {"[Let System Select]", "Down", "a4", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.start) + " " + row.keys);
    XmString start = str(row.start);
    DtComboBoxSelectItem(combo, start);
    XmStringFree(start);
    // Key events go to the window with the X focus, so the shell is given that first. The
    // traversal call then moves the keyboard focus to the combo box within the shell.
    XSetInputFocus(xTestApp().display, XtWindow(xTestApp().toplevel), RevertToParent, CurrentTime);
    XmProcessTraversal(combo, XmTRAVERSE_CURRENT);
    pumpFor(50);
    // Cleared after the program's own selection, so that what follows comes from the keys. The
    // assignment keeps the record's address, which the callback still holds.
    calls = Calls{};
    std::vector<std::string> args{"key", "--delay", "40"};
    // Cuts the key names at blanks, so "Down Down" becomes two arguments. Without a blank, find
    // returns npos, substr takes the whole rest and the emptied string ends the loop.
    for (std::string keys = row.keys; !keys.empty();) {
      const size_t blank = keys.find(' ');
      args.push_back(keys.substr(0, blank));
      keys = blank == std::string::npos ? "" : keys.substr(blank + 1);
    }
    xdo.start(args);
    xdo.reap();
    pumpFor(100);
    XmString shown = nullptr;
    XtVaGetValues(combo, XmNselectedItem, &shown, NULL);
    EXPECT_EQ(xmStringText(shown), row.shown);
    XmStringFree(shown);
    EXPECT_EQ(dtw_ComboBoxSelectedPosition(combo), row.position);
    // At the ends of the list the item does not change, so no callback is demanded there. In the
    // other rows the record holds the last step, which must match the item shown.
    if (std::string(row.start) != row.shown) {
      EXPECT_EQ(calls.item, row.shown);
      EXPECT_EQ(calls.position, row.position);
    }
  }
}

// The starting position may lie outside the limits, and one test passes 150 with a maximum of 99.
// As with the combo box, changed must outlive the callbacks.
Widget makeSpin(Widget parent, int minimum, int maximum, int position, Calls* changed) {
  Arg args[4];
  XtSetArg(args[0], XmNminimumValue, minimum);
  XtSetArg(args[1], XmNmaximumValue, maximum);
  XtSetArg(args[2], XmNposition, position);
  XtSetArg(args[3], XmNwidth, 80);
  Widget spin = DtCreateSpinBox(parent, "copies_spinbox", args, 4);
  XtVaSetValues(spin, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 60, NULL);
  XtAddCallback(
      spin, XmNvalueChangedCallback,
      [](Widget, XtPointer clientData, XtPointer callData) {
        auto* c = static_cast<Calls*>(clientData);
        auto* call = static_cast<XmSpinBoxCallbackStruct*>(callData);
        ++c->count;
        c->reason = call->reason;
        // The order of the reasons is kept, because one click on an arrow calls back more than
        // once.
        c->reasons.push_back(call->reason);
        c->position = call->position;
        c->crossed = call->crossed_boundary;
      },
      changed);
  XtManageChild(spin);
  return spin;
}

TEST_F(WidgetsTest, SpinBoxLimitsHoldWithoutWarnings) {
  Calls changed;
  // Capturing starts before the spin box is made, so a warning about the starting position of 150
  // would be caught too.
  StderrCapture err;
  Widget spin = makeSpin(form, 1, 99, 150, &changed);
  EXPECT_EQ(XtClass(spin), dtSpinBoxWidgetClass);
  EXPECT_EQ(dtw_SpinBoxPosition(spin), 99);
  struct Step {
    const char* name;
    std::function<void()> act;
    int expected;
  } steps[] = {
      {"position_below_minimum", [&] { dtw_SpinBoxSetPosition(spin, 0); }, 1},
      {"position_inside", [&] { dtw_SpinBoxSetPosition(spin, 42); }, 42},
      {"maximum_lowered_below_position", [&] { dtw_SpinBoxSetMaximum(spin, 10); }, 10},
      {"position_above_maximum", [&] { dtw_SpinBoxSetPosition(spin, 500); }, 10},
      {"limits_raised", [&] { dtw_SpinBoxSetLimits(spin, 20, 30); }, 20},
      {"crossed_limits", [&] { dtw_SpinBoxSetLimits(spin, 5, 3); }, 5},
  };
  // The steps build on each other and must run in this order. Lowering the maximum to 10 pulls 42
  // down to 10, and limits of 20 to 30 then lift that 10 to 20. With the crossed limits 5 and 3,
  // the minimum wins and the position is 5.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(dtw_SpinBoxPosition(spin), step.expected);
  }
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(changed.count, 0) << "setting the position calls no value-changed callback";
}

TEST_F(WidgetsTest, SpinBoxArrowAndTextCallbacks) {
  Calls changed, text;
  Widget spin = makeSpin(form, 1, 9999, 5, &changed);
  // This button gives the keyboard focus somewhere to go, so that the text field can lose it
  // later.
  Widget other = XtVaCreateManagedWidget("other", xmPushButtonWidgetClass, form, XmNtopAttachment,
                                         XmATTACH_FORM, XmNtopOffset, 120, NULL);
  // One registration covers both Return and loss of focus, and the reason tells them apart. They
  // are recorded in text, away from the value changes in changed.
  dtw_SpinBoxAddTextCallbacks(
      spin,
      [](Widget, XtPointer clientData, XtPointer callData) {
        auto* c = static_cast<Calls*>(clientData);
        ++c->count;
        // Motif callback structures begin with the reason, so the generic type is enough to read
        // it.
        c->reason = static_cast<XmAnyCallbackStruct*>(callData)->reason;
        c->reasons.push_back(c->reason);
      },
      &text);
  show();
  tavelin::test::XDisplay::screenshot("dtwidget_spin_box");
  Dimension spinHeight = 0, fieldHeight = 0;
  XtVaGetValues(spin, XmNheight, &spinHeight, NULL);
  XtVaGetValues(dtw_SpinBoxTextField(spin), XmNheight, &fieldHeight, NULL);
  EXPECT_GE(spinHeight, fieldHeight) << "a spin box given only its width keeps its height";

  // The upper arrow, right of the text field.
  Position x = 0, y = 0, fieldX = 0, fieldY = 0;
  Dimension fieldWidth = 0;
  // The field's place is relative to the spin box. Eight pixels past its right edge and a quarter
  // of the way down its height lands on the upper arrow, not the lower one.
  XtVaGetValues(dtw_SpinBoxTextField(spin), XmNx, &fieldX, XmNy, &fieldY, XmNwidth, &fieldWidth,
                NULL);
  XtTranslateCoords(spin, static_cast<Position>(fieldX + fieldWidth + 8),
                    static_cast<Position>(fieldY + fieldHeight / 4), &x, &y);
  xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  ASSERT_TRUE(pumpUntil([&] { return changed.count > 0; }));
  xdo.reap();
  // The wait above ends with the first callback, which comes on the press. The release needs
  // further events before the full sequence can be compared.
  pumpFor(100);
  // One step on the press, the final value on the release.
  EXPECT_EQ(changed.reasons, (std::vector<int>{XmCR_SPIN_NEXT, XmCR_OK}));
  EXPECT_EQ(changed.position, 6);
  EXPECT_EQ(dtw_SpinBoxPosition(spin), 6);

  // Return in the text field, then the focus moving away.
  Widget field = dtw_SpinBoxTextField(spin);
  ASSERT_NE(field, nullptr);
  XSetInputFocus(xTestApp().display, XtWindow(xTestApp().toplevel), RevertToParent, CurrentTime);
  XmProcessTraversal(field, XmTRAVERSE_CURRENT);
  pumpFor(100);
  XmTextFieldSetString(field, const_cast<char*>("42"));
  // Reasons recorded while the focus moved or the text was set are dropped, so the next entry
  // belongs to the Return key.
  text.reasons.clear();
  xdo.key("Return");
  ASSERT_TRUE(pumpUntil([&] { return !text.reasons.empty(); }));
  xdo.reap();
  // Return alone must not also report a loss of focus.
  EXPECT_EQ(text.reasons, std::vector<int>{XmCR_ACTIVATE});
  XmProcessTraversal(other, XmTRAVERSE_CURRENT);
  // The entry from Return is still in the vector, so the loss of focus has to be a second one.
  ASSERT_TRUE(pumpUntil([&] { return text.reasons.size() > 1; }));
  EXPECT_EQ(text.reasons.back(), XmCR_LOSING_FOCUS);
}

}  // namespace
