// The combo box and spin box of the settings windows, on Motif's XmComboBox
// and XmSimpleSpinBox, with the behaviour the windows rely on.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/ComboBox.h>
#include <Xm/SSpinB.h>
#include <Xm/Xm.h>

// ---- Combo box ----------------------------------------------------------

// The exact class of the combo boxes (class tests compare with it).
#define dtComboBoxWidgetClass xmComboBoxWidgetClass
// Resource names and values as the windows use them: comboBoxType,
// selectedItem, selectedPosition, selectionCallback, visibleItemCount,
// itemCount and items are XmComboBox's own (XmN...).  The list child is
// found as "*List".
#define DtDROP_DOWN_LIST XmDROP_DOWN_LIST

// Creates a combo box; positions (selectedPosition, DtComboBoxAddItem's
// position) count from 0 for the first item.
Widget DtCreateComboBox(Widget parent, const char* name, ArgList args, Cardinal count);
// Adds item at position (0: as the last item); unique True skips an item
// that the list has already.
void DtComboBoxAddItem(Widget combo, XmString item, int position, Boolean unique);
// Selects the item of that text without calling the selection callbacks; an
// item the list lacks changes nothing (and prints no warning).
void DtComboBoxSelectItem(Widget combo, XmString item);
// Forgets the selected item and position (and clears the shown text): call
// after deleting or replacing list items, so that no stale selection stays.
void dtw_ComboBoxForgetSelection(Widget combo);
// The 0-based position of the selected item, or -1 when none is selected
// (the selectedPosition resource reads 0 then, like the first item).
int dtw_ComboBoxSelectedPosition(Widget combo);
// The list child of a combo box.
Widget dtw_ComboBoxList(Widget combo);

// ---- Spin box -----------------------------------------------------------

// The exact class of the spin boxes.
#define dtSpinBoxWidgetClass xmSimpleSpinBoxWidgetClass
// Resource names: position, minimumValue, maximumValue, incrementValue,
// spinBoxChildType, arrowSensitivity, valueChangedCallback (XmN...).
#define DtNUMERIC XmNUMERIC

// Creates a numeric spin box (increment 1 unless args give one).  A
// position outside the given limits is moved inside them, without the
// toolkit's warning.
Widget DtCreateSpinBox(Widget parent, const char* name, ArgList args, Cardinal count);
// Sets the position, moved inside the limits; no value-changed callback, no
// warning.
void dtw_SpinBoxSetPosition(Widget spin, int position);
// Sets the limits (minimum above maximum: maximum = minimum); the position
// moves inside them, without warnings.
void dtw_SpinBoxSetLimits(Widget spin, int minimum, int maximum);
// Only lowers the maximum (and the position above it).
void dtw_SpinBoxSetMaximum(Widget spin, int maximum);
// The current position.
int dtw_SpinBoxPosition(Widget spin);
// The text field child, where the user types.
Widget dtw_SpinBoxTextField(Widget spin);
// Adds proc as the activate (Return) and losing-focus callback of the text
// field: the spin box has neither itself.
void dtw_SpinBoxAddTextCallbacks(Widget spin, XtCallbackProc proc, XtPointer client_data);
