// Attribute values in widgets: the converters that show the values of an
// object's attribute in text fields, spin boxes, combo boxes, labels and
// GuiIcons, lists, toggle buttons, row-columns of toggles and scales; the
// values kept behind the items of a combo box or list (WidgetValueData,
// gui_values.h); the combo-box helpers; the typing callback of spin boxes;
// and the reverse converter from a widget to a new value.
//
// The DPATo converters take the status list, the widget, a submitted
// Query, the object (NULL: the object at the query's walk cursor), the
// attribute and the class of the object's attributes.  Their results:
// 1 shown; 2 no widget or query, a widget class that no converter handles,
// or a value of the wrong syntax; 3 the attribute cannot be read; 4 the
// attribute is absent.  Spin-box positions and scale values are always kept
// inside the widget's limits, so that no toolkit warning is printed.
#pragma once

#include "gui_motif.h"
#include "gui_values.h"

struct Query;  // gui_query.h

// Results of the converters beyond GUI_SUCCESS (1) and GUI_FAILURE (2).
inline constexpr GuiResultCode GUI_CANNOT_READ = 3;   // reading back: a widget class not handled
inline constexpr GuiResultCode GUI_ABSENT = 4;        // reading back: nothing selected, an empty text
inline constexpr GuiResultCode GUI_FIXED_ITEM = 14;   // reading back a combo box: a fixed item is chosen
inline constexpr GuiResultCode GUI_NO_STORED_VALUES = 23;

// ---- showing values ---------------------------------------------------------------

// By the widget's exact class: text field or text, spin box, combo box (no
// fixed items), GuiIcon, list, toggle button, label, row-column, scale.
GuiResultCode GUI_DPAToWidgetType(StatusList status, Widget widget, Query* query, const ObjectInstance* object,
                                  AttributeIdentifier attribute, ObjectClass attributeClass);

// All values' texts joined by ", " as the text's value (written only when
// the values were read).
GuiResultCode GUI_DPAToTextField(StatusList status, Widget text, Query* query, const ObjectInstance* object,
                                 AttributeIdentifier attribute, ObjectClass attributeClass);
void GUI_AVListToTextField(StatusList status, Widget text, AttrValue* const* values, int count);
// One value's text; NULL: "".
void GUI_AVToTextField(StatusList status, Widget text, const AttrValue* value);

// The first value as the spin box's position (job-retention-period 243 in
// hours), lowered to the spin box's maximum.
GuiResultCode GUI_DPAToSpinBoxSetValue(StatusList status, Widget spinBox, Query* query, const ObjectInstance* object,
                                       AttributeIdentifier attribute, ObjectClass attributeClass);
// The position from a value; NULL changes nothing.
void GUI_AVToSpinBoxSetValue(StatusList status, Widget spinBox, const AttrValue* value);
// The first value as the spin box's maximum (the position lowered to it).
GuiResultCode GUI_DPAToSpinBoxSetup(StatusList status, Widget spinBox, Query* query, const ObjectInstance* object,
                                    AttributeIdentifier attribute, ObjectClass attributeClass);

// Fills the combo box after its `fixed` leading items with the texts of
// all values, sorted; a failed read empties it.
GuiResultCode GUI_DPAToComboBox(StatusList status, Widget comboBox, Query* query, const ObjectInstance* object,
                                AttributeIdentifier attribute, ObjectClass attributeClass, int fixed);
// The fill alone.  The combo box adopts the malloc'd values array and the
// values (values without a text are deleted and get no item, so that every
// item after the fixed ones stands for its value).  Without values and
// fixed items it shows one blank item and goes insensitive.
void GUI_AVListToComboBoxSetup(StatusList status, Widget comboBox, AttrValue** values, int count, int fixed);
// Selects the item of the first stored value equal to `value` (without the
// selection callbacks); no equal value: the last fixed item, or the last
// item when there are none.  1, or 23 without stored values.
GuiResultCode GUI_AVToComboBoxSetValue(StatusList status, Widget comboBox, const AttrValue* value);
// The same with the object's first value; 1, 2, 3, 4 or 23.
GuiResultCode GUI_DPAToComboBoxSetValue(StatusList status, Widget comboBox, Query* query,
                                        const ObjectInstance* object, AttributeIdentifier attribute,
                                        ObjectClass attributeClass);
// The 1-based index among the stored values of the object's first value of
// the attribute; -1 when there is none (callers add their fixed items).
int FindMatchingOID(StatusList status, Query* query, const ObjectInstance* object, AttributeIdentifier attribute,
                    Widget comboBox);

// The first value's text as the label string of a label or GuiIcon.
GuiResultCode GUI_DPAToLabel(StatusList status, Widget label, Query* query, const ObjectInstance* object,
                             AttributeIdentifier attribute, ObjectClass attributeClass);
// NULL: an empty label.
void GUI_AVToLabel(StatusList status, Widget label, const AttrValue* value);

// Fills a list with the texts of all values (no sorting, no selection); a
// failed read empties it.
GuiResultCode GUI_DPAToList(StatusList status, Widget list, Query* query, const ObjectInstance* object,
                            AttributeIdentifier attribute, ObjectClass attributeClass);
// The fill alone; the list adopts the values array as GUI_AVListToComboBoxSetup.
void GUI_AVListToListSetup(StatusList status, Widget list, AttrValue** values, int count);

// A boolean as the toggle's state, with its value-changed callbacks; a
// failed read or no value switches it off.
GuiResultCode GUI_DPAToToggleButton(StatusList status, Widget toggle, Query* query, const ObjectInstance* object,
                                    AttributeIdentifier attribute, ObjectClass attributeClass);

// Sets the toggles of a row-column: sides (349), plex-supported (689),
// sides-supported and sides-ready (678, 679), or by the first value's
// syntax a boolean (the first toggle) or a cardinal n (toggle n; n kept in
// the row-column's XmNuserData).
GuiResultCode GUI_DPAToRowColSetValue(StatusList status, Widget rowColumn, Query* query, const ObjectInstance* object,
                                      AttributeIdentifier attribute, ObjectClass attributeClass);
// Makes the toggles of a sides (678, 679) or plex (689) row-column
// sensitive by the supported values; 4 for other attributes.
GuiResultCode GUI_DPAToRowColSetup(StatusList status, Widget rowColumn, Query* query, const ObjectInstance* object,
                                   AttributeIdentifier attribute, ObjectClass attributeClass);

// The first value (a real) times 100 as the scale's value.
GuiResultCode GUI_DPAToScale(StatusList status, Widget scale, Query* query, const ObjectInstance* object,
                             AttributeIdentifier attribute, ObjectClass attributeClass);
// Sets the named resource (XmNvalue, XmNminimum or XmNmaximum) to the real
// value times 100; NULL changes nothing.
void GUI_AVToScale(StatusList status, Widget scale, const char* resource, const AttrValue* value);

// ---- reading back -------------------------------------------------------------------

// A new value of the wanted syntax from the widget (the caller deletes it);
// *value is NULL first.  1 made (a list may give 1 and no value); 3 a widget
// class not handled; 4 nothing selected or an empty text; 13 no value can
// be made; 14 a combo box's fixed item is chosen.
GuiResultCode GUI_WidgetToDPAType(StatusList status, Widget widget, ValueSyntax syntax, AttrValue** value);

// ---- the values behind combo boxes and lists -----------------------------------------

// Deletes each value, the array and the record; NULL does nothing.
void GUI_FreeObjectData(StatusList status, WidgetValueData* data);
// Lets `to` share the record of `from` (only one of them may free it).
void GUI_CopyWidgetSetup(Widget from, Widget to);

// ---- combo-box helpers ---------------------------------------------------------------

// Sorts the items after the fixed ones by their wide-character texts (code
// order), keeping the stored values in step; after any change the first
// item is selected.
void DtComboBoxSort(Widget comboBox);
// Selects the item at a 1-based position (0: the last item) without the
// selection callbacks; a position outside the list changes nothing.
void DtComboBoxSelectPos(Widget comboBox, int position);
// A new XtMalloc'd text of the selected item in *text; unchanged when
// nothing is selected.
void DtComboBoxGetSelectedItem(Widget comboBox, char** text);
// Removes every item after the first n.
void DtComboBoxDeleteAllAfter(Widget comboBox, int n);

// Activate and losing-focus callback of a spin box's text field (client
// data: the spin box): a typed number within the limits becomes the
// position, anything else is replaced by the position in force; the
// value-changed callbacks run when the typed number differs from the
// former position.
void GUI_SpinBoxActivate(Widget widget, XtPointer clientData, XtPointer callData);
