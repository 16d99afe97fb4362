// The read-only look of settings widgets, and the background and editing of
// text widgets.
#include "gui_motif.h"

#include <Xm/ComboBox.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include "dtwidget.h"
#include "gui_look.h"

namespace {

// Gives widgets a read-only look without greying most of them out. GUI_makeFlat picks the
// treatment by exact widget class: it stops keyboard traversal, turns off editing, or removes
// translations so that input has no effect. The text functions blend a field into a background
// taken from its parent, or give it back an editable look with the colour of another widget.
Pixel backgroundOf(Widget widget) {
  Pixel background = 0;
  XtVaGetValues(widget, XmNbackground, &background, NULL);
  return background;
}

// Keeps the widget's translations in its XmNuserData and removes them: it
// keeps its state but no longer reacts to input.
void freezeTranslations(Widget widget) {
  XtTranslations translations = nullptr;
  XtVaGetValues(widget, XmNtranslations, &translations, NULL);
  // The table has to be saved before it is uninstalled, or nothing would be left to restore. This
  // replaces whatever XmNuserData held before.
  XtVaSetValues(widget, XmNuserData, translations, NULL);
  XtUninstallTranslations(widget);
}

void flattenPushButton(Widget button) {
  Pixel arm = 0;
  XtVaGetValues(button, XmNarmColor, &arm, NULL);
  // With the shadow gone, a one-pixel border in the arm colour keeps the button's outline visible,
  // and no fill on arming means a press shows no change.
  XtVaSetValues(button, XmNshadowThickness, 0, XmNfillOnArm, False, XmNborderWidth, 1, XmNborderColor, arm,
                XmNtraversalOn, False, NULL);
}

void flattenComboBox(Widget combo) {
  XtVaSetValues(combo, XmNtraversalOn, False, NULL);
  // The leading asterisk finds the text field at any depth below the combo box; a box without one
  // is skipped.
  if (Widget text = XtNameToWidget(combo, "*Text")) XtVaSetValues(text, XmNeditable, False, NULL);
  Widget list = dtw_ComboBoxList(combo);
  if (!list) return;
  // Painting the highlight in the list's own background makes it invisible.
  XtVaSetValues(list, XmNhighlightColor, backgroundOf(list), XmNtraversalOn, False, NULL);
  // This overwrites the user data of the inner list only; the stored attribute values hang on the
  // combo box itself and can still be read back.
  freezeTranslations(list);
  XmListDeselectAllItems(list);
}

void flattenRowColumn(Widget rowColumn) {
  XtVaSetValues(rowColumn, XmNtraversalOn, False, NULL);
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(rowColumn, XmNchildren, &children, XmNnumChildren, &count, NULL);
  // The children are frozen, not the row column, whose own XmNuserData may hold the number that
  // GUI_WidgetToDPAType reads.
  for (Cardinal i = 0; i < count; ++i) freezeTranslations(children[i]);
}

}  // namespace

void GUI_makeFlat(Widget widget) {
  if (!widget) return;
  // The comparison is exact, so a subclass of these widgets, like any class not named below, is
  // left as it is.
  const WidgetClass kind = XtClass(widget);
  if (kind == xmPushButtonWidgetClass) {
    flattenPushButton(widget);
  } else if (kind == dtSpinBoxWidgetClass) {
    XtVaSetValues(widget, XmNarrowSensitivity, XmARROWS_INSENSITIVE, XmNtraversalOn, False, NULL);
  } else if (kind == dtComboBoxWidgetClass) {
    flattenComboBox(widget);
  } else if (kind == xmTextFieldWidgetClass || kind == xmTextWidgetClass) {
    XtVaSetValues(widget, XmNbackground, backgroundOf(XtParent(widget)), XmNeditable, False, XmNtraversalOn,
                  False, NULL);
  } else if (kind == xmRowColumnWidgetClass) {
    flattenRowColumn(widget);
  } else if (kind == xmScaleWidgetClass) {
    XtVaSetValues(widget, XmNtraversalOn, False, NULL);
    // Unlike the other kinds, a scale is disabled outright and so is drawn greyed.
    XtSetSensitive(widget, False);
  } else if (kind == xmToggleButtonWidgetClass) {
    freezeTranslations(widget);
  }
}

void GUI_setBackgroundColor(Widget widget) {
  if (!widget || !XtParent(widget)) return;
  XtVaSetValues(widget, XmNbackground, backgroundOf(XtParent(widget)), NULL);
}

namespace {

void setTextLook(Widget text, Pixel background, bool editable) {
  // Other kinds of widget are ignored, so callers may pass one without checking its class first.
  if (!text || (!XmIsText(text) && !XmIsTextField(text))) return;
  // The cursor is shown only while the text can be edited; a read-only field has no insertion
  // point to show.
  XtVaSetValues(text, XmNbackground, background, XmNeditable, editable, XmNcursorPositionVisible, editable,
                NULL);
}

}  // namespace

void GUI_setTextReadOnly(Widget text) {
  if (!text || !XtParent(text)) return;
  setTextLook(text, backgroundOf(XtParent(text)), false);
}

// The colour source is a separate widget because the text's own background may already have been
// replaced by its parent's.
void GUI_setTextEditable(Widget text, Widget colourSource) {
  if (!text || !colourSource) return;
  setTextLook(text, backgroundOf(colourSource), true);
}
