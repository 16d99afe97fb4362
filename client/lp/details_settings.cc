// The "Print Job Details" dialog's settings: filled from what the chosen
// printer supports and from its initial-value job and document, kept
// between uses, written into the one print request on OK and put back on
// Cancel.
#include "details.h"

#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_settings.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "printvalue.h"

namespace {

StatusList status() { return *GuiStatus; }

// A combo box of the dialog: the attribute it sends, the printer's choices
// and where its default comes from.
struct ComboField {
  // A pointer to member, so that one constant table serves whichever dialog record is combined
  // with it as r->*widget.
  Widget DtbDetailsDtlDialogInfo::*widget;
  AttributeIdentifier attribute;
  ObjectClass requestClass;
  ValueSyntax syntax;
  // The printer attribute that lists the choices, as opposed to the one above that carries the
  // chosen value in the request.
  AttributeIdentifier supported;
  bool fromJob;  // the default is the initial-value job's, else the document's
  ValueSyntax convertTo;  // the syntax the printer's values are kept in; 0: as they come
};

// In the order the request receives them (the output bin goes separately).
const ComboField kCombos[] = {
    {&DtbDetailsDtlDialogInfo::documentSheets_combobox, 166, CLASS_JOB, SYNTAX_NAME_OR_OID, 674, true, 0},
    {&DtbDetailsDtlDialogInfo::requestedDevice_combobox, 245, CLASS_JOB, SYNTAX_SIMPLE_NAME, 655, true,
     SYNTAX_SIMPLE_NAME},
    {&DtbDetailsDtlDialogInfo::inputTray_combobox, 431, CLASS_DOCUMENT, SYNTAX_NAME_OR_OID, 667, false, 0},
    {&DtbDetailsDtlDialogInfo::docFormat_combobox, 451, CLASS_DOCUMENT, SYNTAX_DOC_FORMAT, 682, false, 0},
    {&DtbDetailsDtlDialogInfo::finishing_combobox, 1072, CLASS_DOCUMENT, SYNTAX_FINISHING, 663, false,
     SYNTAX_FINISHING},
    {&DtbDetailsDtlDialogInfo::media_combobox, 430, CLASS_DOCUMENT, SYNTAX_NAME_OR_OID, 661, false, 0},
};

// ---- the kept settings ----------------------------------------------------------

constexpr int kComboCount = static_cast<int>(std::size(kCombos));
// Indexed like kCombos. The strings are owned here: keepItem frees the old one when it replaces
// it, and details_destroy_cb frees the rest.
XmString Prev_combo[kComboCount];  // the committed item of each combo box
XmString Prev_outputBin;
std::string Prev_jobComment;
// Null while there is neither a default nor a committed choice. The value is owned here and
// deleted before it is replaced, as is Prev_numberUp.
AttrValue* Prev_orient;
AttrValue* Prev_numberUp;
// Index of the set toggle in the sides radio box, or -1 when none is set.
int Prev_sides = -1;
// In hours; dtl_saveSettings multiplies it by 3600 for the request.
int Prev_retentionPeriod;
Boolean Prev_shiftlabel;
// Both shifts are kept as raw scale readings, in hundredths of a millimetre.
int Prev_xshift;
int Prev_yshift;
// Tells details_show_cb that the setup done at the first showing is over; cleared when the dialog
// is destroyed.
Boolean DetailsShown;

XmString selectedItem(Widget combo) {
  XmString item = nullptr;
  XtVaGetValues(combo, XmNselectedItem, &item, nullptr);  // a copy
  return item;
}

// Frees the previous string before taking the new copy, so the slot must hold null or a string
// that belongs to it.
void keepItem(XmString* kept, Widget combo) {
  XmStringFree(*kept);
  *kept = selectedItem(combo);
}

void selectKept(Widget combo, XmString kept) {
  if (kept) DtComboBoxSelectItem(combo, kept);
}

// The mark is an integer stored as a pointer in the form's XmNuserData: 0 reads back as null,
// meaning unchanged, and anything else as changed.
void setChangeMark(DtbDetailsDtlDialogInfo* r, intptr_t mark) {
  XtVaSetValues(r->dtl_dialog_form, XmNuserData, reinterpret_cast<XtPointer>(mark), nullptr);
}

bool changeMark(DtbDetailsDtlDialogInfo* r) {
  XtPointer mark = nullptr;
  XtVaGetValues(r->dtl_dialog_form, XmNuserData, &mark, nullptr);
  return mark != nullptr;
}

// The list is the widget's own array, not a copy: callers must not free it.
WidgetList childrenOf(Widget w, Cardinal* count) {
  WidgetList children = nullptr;
  XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, count, nullptr);
  return children;
}

// Returns the index of the first set toggle among the first four children, so with just the third
// one on the result is 2.
int setSidesToggle(Widget sidesBox) {
  Cardinal count = 0;
  WidgetList toggles = childrenOf(sidesBox, &count);
  for (Cardinal i = 0; i < count && i < 4; ++i)
    if (XmToggleButtonGetState(toggles[i])) return static_cast<int>(i);
  return -1;
}

// Gives an empty string when the attribute is absent or cannot be turned into text. The text is
// copied into the result before its buffer is freed.
std::string valueText(Query* query, ObjectInstance* object, AttributeIdentifier attribute) {
  AttrValue* value = nullptr;
  GUI_QueryToAV(status(), query, object, CLASS_ANY, attribute, &value);
  char* text = nullptr;
  std::string result;
  if (value && GUI_DPAToText(status(), value, &text) == PS_OK && text) result = text;
  std::free(text);
  CC_AVDel(status(), value);
  return result;
}

void fillPrinterFields(DtbDetailsDtlDialogInfo* r) {
  if (printerData) {
    // Joins two attributes with a colon: "a" and "b" give "a:b", and a missing second part leaves
    // "a:".
    const std::string name = valueText(printerData->printerQuery, printerData->printer, 125) + ":" +
                             valueText(printerData->printerQuery, printerData->printer, 649);
    XmTextFieldSetString(r->printerName_textfield, const_cast<char*>(name.c_str()));
    GUI_DPAToWidgetType(status(), r->description_textpane, printerData->printerQuery, printerData->printer, 105,
                        CLASS_PRINTER);
  }
  // Done with or without printer data, so neither field can ever be typed into.
  for (Widget field : {r->printerName_textfield, r->description_textpane}) {
    XtVaSetValues(field, XmNeditable, False, XmNcursorPositionVisible, False, XmNshadowThickness, 0, nullptr);
    GUI_setBackgroundColor(field);
  }
}

// Fills a combo box with the printer's supported values, kept in the
// syntax they are sent in.
void fillChoices(Widget combo, AttributeIdentifier supported, ValueSyntax convertTo) {
  if (!printerData || !printerData->printerQuery) return;
  GUI_DPAToComboBox(status(), combo, printerData->printerQuery, printerData->printer, supported, CLASS_PRINTER, 1);
  if (!convertTo) return;
  XtPointer data = nullptr;
  // The values behind the items are reached through the combo box's XmNuserData, so the conversion
  // has to follow the filling above.
  XtVaGetValues(combo, XmNuserData, &data, nullptr);
  GUI_ConvertDatatypes(status(), static_cast<WidgetValueData*>(data), convertTo);
}

// The default is settled in steps, each overriding the one before: the first item, then the
// initial-value object's choice, and for the document format finally the one derived from the
// first file name.
void fillCombo(DtbDetailsDtlDialogInfo* r, const ComboField& field, XmString* kept) {
  Widget combo = r->*field.widget;
  fillChoices(combo, field.supported, field.convertTo);
  Query* query = printerData ? (field.fromJob ? printerData->ivJobQuery : printerData->ivDocQuery) : nullptr;
  ObjectInstance* object = printerData ? (field.fromJob ? printerData->ivJob : printerData->ivDoc) : nullptr;
  DtComboBoxSelectPos(combo, 1);
  if (query) {
    const int index = FindMatchingOID(status(), query, object, field.attribute, combo);
    // The index counts from 0 and combo positions from 1, so index 2 selects position 3. Index 0
    // needs no action because position 1 is already selected, and a negative result leaves that
    // fallback in place.
    if (index > 0) DtComboBoxSelectPos(combo, index + 1);
  }
  if (field.attribute == 451 && dtlp_filename && dtlp_filename[0]) SetDocFormatFromFile(combo, dtlp_filename[0]);
  XtVaSetValues(combo, XmNwidth, 200, nullptr);
  // Taken last, so that Cancel returns to the default actually shown.
  keepItem(kept, combo);
}

// Handled apart from kCombos because the bin is one component of a results profile: its default
// must be taken out of attribute 1059 first, and sendOutputBin wraps the choice up again.
void fillOutputBin(DtbDetailsDtlDialogInfo* r) {
  Widget combo = r->outputBin_combobox;
  fillChoices(combo, 670, SYNTAX_NAME_OR_OID);
  DtComboBoxSelectPos(combo, 1);
  if (printerData && printerData->ivJobQuery) {
    AttrValue* profile = nullptr;
    GUI_QueryToAV(status(), printerData->ivJobQuery, printerData->ivJob, CLASS_INITIAL_JOB, 1059, &profile);
    AttrValue* bin = nullptr;
    if (profile && CC_AVGetResultsProfile(status(), profile, nullptr, nullptr, nullptr, nullptr, &bin) == PS_OK &&
        bin)
      GUI_AVToComboBoxSetValue(status(), combo, bin);
    CC_AVDel(status(), bin);
    CC_AVDel(status(), profile);
  }
  XtVaSetValues(combo, XmNwidth, 200, nullptr);
  if (printerData) keepItem(&Prev_outputBin, combo);
}

// The number-up choices the printer offers, and its default shown.
void fillNumberUp(DtbDetailsDtlDialogInfo* r) {
  if (!printerData) return;
  AVList layouts = nullptr;
  int count = 0;
  GUI_QueryToAVList(status(), printerData->printerQuery, printerData->printer, CLASS_PRINTER, 690, &layouts, &count);
  // Only a successful setup goes on to look up a default; otherwise Prev_numberUp stays as it was.
  const bool ready = GUI_NumberUpWidgetSetup(status(), r->numberUp_radiobox, layouts, count) == GUI_SUCCESS;
  GUI_FreeAVList(status(), layouts, count);
  if (ready && printerData->ivDocQuery) {
    AttrValue* value = nullptr;
    GUI_QueryToAV(status(), printerData->ivDocQuery, printerData->ivDoc, CLASS_INITIAL_DOCUMENT, 355, &value);
    CC_AVDel(status(), Prev_numberUp);
    // Takes over the queried value itself rather than a copy, which is why it is not deleted here.
    // A null result leaves nothing for ResetDetails to restore.
    Prev_numberUp = value;
    if (value) GUI_NumberUpWidgetSetValue(status(), r->numberUp_radiobox, value);
  }
}

void fillRetention(DtbDetailsDtlDialogInfo* r) {
  // Starts from 0 so that a printer without a default does not inherit an earlier reading; the
  // kept value is then read back from the spin box.
  dtw_SpinBoxSetPosition(r->retentionPeriod_spinbox, 0);
  if (printerData && printerData->ivJobQuery)
    GUI_DPAToWidgetType(status(), r->retentionPeriod_spinbox, printerData->ivJobQuery, printerData->ivJob, 243,
                        CLASS_INITIAL_JOB);
  Prev_retentionPeriod = dtw_SpinBoxPosition(r->retentionPeriod_spinbox);
}

// A scale follows the printer's shift range (in hundredths of a
// millimetre) and shows the initial-value document's shift; false when
// the printer has no range, which leaves the scale insensitive.
bool fillShiftScale(DtbDetailsDtlDialogInfo* r, Widget scale, AttributeIdentifier range,
                    AttributeIdentifier shift) {
  XtSetSensitive(scale, False);
  bool ranged = false;
  if (printerData) {
    AttrValue* value = nullptr;
    GUI_QueryToAV(status(), printerData->printerQuery, printerData->printer, CLASS_PRINTER, range, &value);
    double low = 0, high = 0;
    // An empty or reversed range counts as none, and the scale stays insensitive.
    if (value && CC_AVGetRealRange(status(), value, &low, &high) == PS_OK && low < high) {
      // The scale works in integers: a range of -5.0 to 12.5 mm becomes -500 to 1250, with
      // anything finer than a hundredth cut off.
      XtVaSetValues(scale, XmNminimum, static_cast<int>(low * 100), XmNmaximum, static_cast<int>(high * 100),
                    nullptr);
      XtSetSensitive(scale, True);
      ranged = true;
    }
    CC_AVDel(status(), value);
  }
  // A range was found only if printerData exists, so it needs no second test here.
  if (ranged && printerData->ivDocQuery) {
    AttrValue* value = nullptr;
    GUI_QueryToAV(status(), printerData->ivDocQuery, printerData->ivDoc, CLASS_INITIAL_DOCUMENT, shift, &value);
    double number = 0;
    if (value && CC_AVGetReal(status(), value, &number) == PS_OK) {
      int minimum = 0, maximum = 0;
      XtVaGetValues(scale, XmNminimum, &minimum, XmNmaximum, &maximum, nullptr);
      // The default may lie outside the printer's range: with limits of 0 and 1000, a shift of
      // 12.5 mm gives 1250 and is held at 1000.
      XmScaleSetValue(scale, std::clamp(static_cast<int>(number * 100), minimum, maximum));
      // A default for either scale is enough to switch the shift on. No callback is notified, so
      // the group's sensitivity is set by hand on the next line.
      XmToggleButtonSetState(r->imageShift_toggle, True, False);
      XtSetSensitive(r->imageShift_group, True);
    }
    CC_AVDel(status(), value);
  }
  return ranged;
}

void fillImageShift(DtbDetailsDtlDialogInfo* r) {
  // The two results are kept in variables instead of being joined in one || expression, which
  // would skip the y scale whenever x has a range.
  const bool xRanged = fillShiftScale(r, r->xshift_scale, 691, 363);
  XmScaleGetValue(r->xshift_scale, &Prev_xshift);
  const bool yRanged = fillShiftScale(r, r->yshift_scale, 692, 364);
  if (!xRanged && !yRanged) {
    XtSetSensitive(r->imageShift_toggle, False);
    XtSetSensitive(r->imageShift_group, False);
  }
  XmScaleGetValue(r->yshift_scale, &Prev_yshift);
  // Read after both scales are filled, since either of them may have switched the toggle on.
  Prev_shiftlabel = XmToggleButtonGetState(r->imageShift_toggle);
}

// Off: both shifts go without a value; on: each scale's reading in millimetres.
void sendImageShift(DtbDetailsDtlDialogInfo* r) {
  Prev_shiftlabel = XmToggleButtonGetState(r->imageShift_toggle);
  if (!Prev_shiftlabel) {
    AddAttribute(subHandle, nullptr, SYNTAX_REAL, 363, CLASS_DOCUMENT);
    AddAttribute(subHandle, nullptr, SYNTAX_REAL, 364, CLASS_DOCUMENT);
    return;
  }
  const struct {
    Widget scale;
    AttributeIdentifier attribute;
  } shifts[] = {{r->xshift_scale, 363}, {r->yshift_scale, 364}};
  for (const auto& shift : shifts) {
    int hundredths = 0;
    XmScaleGetValue(shift.scale, &hundredths);
    AttrValue* value = nullptr;
    // Dividing by 100.0 rather than 100 keeps the fraction: a reading of 1250 is sent as 12.5.
    if (CC_AVCreateReal(status(), &value, hundredths / 100.0) == PS_OK)
      AddAttribute(subHandle, value, SYNTAX_REAL, shift.attribute, CLASS_DOCUMENT);
  }
}

void setupSides(DtbDetailsDtlDialogInfo* r) {
  if (printerData) {
    AVList sides = nullptr, plex = nullptr;
    int sidesCount = 0, plexCount = 0;
    GUI_QueryToAVList(status(), printerData->printerQuery, printerData->printer, CLASS_PRINTER, 678, &sides,
                      &sidesCount);
    GUI_QueryToAVList(status(), printerData->printerQuery, printerData->printer, CLASS_PRINTER, 689, &plex,
                      &plexCount);
    GUI_AVListToSidesSetup(status(), r->sides_radiobox, sides, sidesCount, plex, plexCount);
    GUI_FreeAVList(status(), sides, sidesCount);
    GUI_FreeAVList(status(), plex, plexCount);
  }
  AttrValue* sides = nullptr;
  AttrValue* plex = nullptr;
  // Values already in an open request take precedence over the printer's initial-value document,
  // which is consulted only when there is no request yet.
  if (subHandle) {
    GUI_DPAToAV(status(), subHandle, nullptr, CLASS_DOCUMENT, GROUP_REQUEST, 349, &sides);
    GUI_DPAToAV(status(), subHandle, nullptr, CLASS_DOCUMENT, GROUP_REQUEST, 359, &plex);
    GUI_AVToSidesSetValue(status(), r->sides_radiobox, sides, plex);
  } else if (printerData && printerData->ivDocQuery) {
    GUI_QueryToAV(status(), printerData->ivDocQuery, printerData->ivDoc, CLASS_INITIAL_DOCUMENT, 349, &sides);
    GUI_QueryToAV(status(), printerData->ivDocQuery, printerData->ivDoc, CLASS_INITIAL_DOCUMENT, 359, &plex);
    GUI_AVToSidesSetValue(status(), r->sides_radiobox, sides, plex);
  }
  CC_AVDel(status(), sides);
  CC_AVDel(status(), plex);
  // Read back from the toggles, so it records what the radio box really shows, or -1 if nothing
  // was set.
  Prev_sides = setSidesToggle(r->sides_radiobox);
}

void setupOrientation(DtbDetailsDtlDialogInfo* r) {
  if (printerData && printerData->printerQuery) {
    AVList supported = nullptr;
    int count = 0;
    GUI_QueryToAVList(status(), printerData->printerQuery, printerData->printer, CLASS_PRINTER, 685, &supported,
                      &count);
    GUI_OrientationWidgetSetup(status(), r->orientation_group, supported, count);
    GUI_FreeAVList(status(), supported, count);
  }
  // The printer's default is fetched only when no orientation is kept, so a committed choice
  // survives. The fetched value goes straight into Prev_orient, which then owns it.
  if (!Prev_orient && printerData && printerData->ivDocQuery)
    GUI_QueryToAV(status(), printerData->ivDocQuery, printerData->ivDoc, CLASS_INITIAL_DOCUMENT, 508, &Prev_orient);
  if (Prev_orient) GUI_OrientationWidgetSetValue(status(), r->orientation_group, Prev_orient);
  // Without a default the group keeps its initial choice, Portrait.
  AttrValue* shown = nullptr;
  if (GUI_OrientationWidgetGetValue(status(), r->orientation_group, &shown) == 4) {
    Cardinal count = 0;
    WidgetList choices = childrenOf(r->orientation_radiobox, &count);
    // An insensitive first choice is left alone. Setting it with notification runs its callbacks
    // as a click would.
    if (count > 0 && XtIsSensitive(choices[0])) XmToggleButtonSetState(choices[0], True, True);
  }
  CC_AVDel(status(), shown);
}

void setTitle(DtbDetailsDtlDialogInfo* r) {
  char* job = XmTextFieldGetString(dtb_lptool_mainwindow.lpjobName_textfield);
  const std::string title = std::string(LpText(3, 132, "Print Job Details: ")) + (job ? job : "");
  XtFree(job);
  XtVaSetValues(r->dtl_dialog, XmNtitle, title.c_str(), nullptr);
}

// Sends one attribute: its value, or none for a fixed item (result 14).
void sendField(Widget widget, ValueSyntax syntax, AttributeIdentifier attribute, ObjectClass requestClass) {
  AttrValue* value = nullptr;
  const GuiResultCode result = GUI_WidgetToDPAType(status(), widget, syntax, &value);
  if (result == GUI_SUCCESS && value)
    AddAttribute(subHandle, value, syntax, attribute, requestClass);
  else if (result == GUI_FIXED_ITEM)
    AddAttribute(subHandle, nullptr, syntax, attribute, requestClass);
  else
    CC_AVDel(status(), value);
}

void sendOutputBin(DtbDetailsDtlDialogInfo* r) {
  AttrValue* bin = nullptr;
  const GuiResultCode result = GUI_WidgetToDPAType(status(), r->outputBin_combobox, SYNTAX_NAME_OR_OID, &bin);
  // A fixed item also produces a profile, whereas sendField sends such an item without a value.
  // The bin is deleted here in either case, while the profile goes to AddAttribute.
  if (result == GUI_SUCCESS || result == GUI_FIXED_ITEM) {
    AttrValue* profile = nullptr;
    if (CC_AVCreateResultsProfile(status(), &profile, nullptr, nullptr, nullptr, nullptr, bin) == PS_OK)
      AddAttribute(subHandle, profile, SYNTAX_RESULTS_PROFILE, 1059, CLASS_JOB);
  }
  CC_AVDel(status(), bin);
}

// One toggle stands for a pair of attributes, so both are sent together or neither is.
void sendSides(DtbDetailsDtlDialogInfo* r) {
  Prev_sides = setSidesToggle(r->sides_radiobox);
  AttrValue* sides = nullptr;
  AttrValue* plex = nullptr;
  if (GUI_SidesWidgetGetDPAValue(status(), r->sides_radiobox, &sides, &plex) == GUI_SUCCESS) {
    AddAttribute(subHandle, sides, SYNTAX_SIDES, 349, CLASS_DOCUMENT);
    AddAttribute(subHandle, plex, SYNTAX_IDENTIFIER, 359, CLASS_DOCUMENT);
  } else {
    CC_AVDel(status(), sides);
    CC_AVDel(status(), plex);
  }
}

// Keeps a copy of the group's value and sends the value itself.
void sendKept(AttrValue** kept, AttrValue* value, ValueSyntax syntax, AttributeIdentifier attribute) {
  CC_AVDel(status(), *kept);
  *kept = nullptr;
  // The old kept value is already gone at this point, so a null value both clears the setting and
  // sends nothing.
  if (!value) return;
  // The copy is made before the original is handed over to the request, so the kept value stays
  // under this dialog's control.
  CC_AVCopy(status(), value, kept);
  AddAttribute(subHandle, value, syntax, attribute, CLASS_DOCUMENT);
}

}  // namespace

// Fills the widgets and records their defaults as the kept settings. Sides and orientation are
// absent here because details_show_cb sets them up at the first showing.
void details_fill(DtbDetailsDtlDialogInfo* r) {
  fillPrinterFields(r);
  XmTextSetString(r->jobComment_textpane, const_cast<char*>(""));
  Prev_jobComment.clear();
  for (int i = 0; i < kComboCount; ++i) fillCombo(r, kCombos[i], &Prev_combo[i]);
  fillOutputBin(r);
  fillNumberUp(r);
  fillRetention(r);
  fillImageShift(r);
}

// Has the shape of an Xt callback so that it can be attached to widgets directly; clientData must
// be the dialog record.
void dtltouched(Widget, XtPointer clientData, XtPointer) {
  setChangeMark(static_cast<DtbDetailsDtlDialogInfo*>(clientData), 1);
}

void details_show_cb(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  if (!DetailsShown) {
    setupSides(r);
    setupOrientation(r);
    details_first_devices(r);
    XtVaSetValues(r->dtl_dialog_shellform, XmNdialogStyle, XmDIALOG_PRIMARY_APPLICATION_MODAL, nullptr);
    details_choose_category(r, 4);
    DetailsShown = True;
  }
  // Has to follow the first-time setup, because it restores the Prev_sides and Prev_orient values
  // which that setup determines.
  ResetDetails(r);
  details_refresh_files(r);
  setTitle(r);
}

// Puts the kept settings back into the widgets. Both Cancel and every showing rely on it, and it
// does nothing before the dialog is initialized.
void ResetDetails(DtbDetailsDtlDialogInfo* r) {
  if (!r->initialized) return;
  XmTextSetString(r->jobComment_textpane, const_cast<char*>(Prev_jobComment.c_str()));
  // Set without notification, so the sensitivity of the shift group is brought into line
  // separately.
  XmToggleButtonSetState(r->imageShift_toggle, Prev_shiftlabel, False);
  XtSetSensitive(r->imageShift_group, Prev_shiftlabel);
  XmScaleSetValue(r->xshift_scale, Prev_xshift);
  XmScaleSetValue(r->yshift_scale, Prev_yshift);
  for (int i = 0; i < kComboCount; ++i) selectKept(r->*kCombos[i].widget, Prev_combo[i]);
  selectKept(r->outputBin_combobox, Prev_outputBin);
  dtw_SpinBoxSetPosition(r->retentionPeriod_spinbox, Prev_retentionPeriod);
  details_restore_print_after(r);

  Cardinal count = 0;
  WidgetList sides = childrenOf(r->sides_radiobox, &count);
  // The first toggle serves as a starting point. A kept index of 2 then turns on the third toggle,
  // an index beyond the last child leaves the first one on, and -1 switches the first off again so
  // that none is set.
  XmToggleButtonSetState(sides[0], True, True);
  if (Prev_sides >= 0 && static_cast<Cardinal>(Prev_sides) < count)
    XmToggleButtonSetState(sides[Prev_sides], True, True);
  else if (Prev_sides < 0)
    XmToggleButtonSetState(sides[0], False, False);

  if (Prev_orient) GUI_OrientationWidgetSetValue(status(), r->orientation_group, Prev_orient);
  if (Prev_numberUp) GUI_NumberUpWidgetSetValue(status(), r->numberUp_radiobox, Prev_numberUp);
  // Must stay last: restoring the widgets above can run callbacks that mark the dialog as changed.
  setChangeMark(r, 0);
}

void dtlok(Widget widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // A refusal leaves the dialog open with its edits untouched and nothing written to the request.
  if (!details_print_after_confirmed(r, widget)) return;
  XtUnmanageChild(r->dtl_dialog_shellform);
  dtl_saveSettings(r);
  setChangeMark(r, 0);
}

void dtlcancel(Widget widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  if (changeMark(r)) {
    // Any answer but 1 returns to the dialog with the edits still in place; 1 discards them by
    // restoring the kept settings.
    if (dtb_show_modal_message(widget, &dtb_lptool_dtlcancel_message, nullptr, nullptr, nullptr) != 1) return;
    XtUnmanageChild(r->dtl_dialog_shellform);
    ResetDetails(r);
    return;
  }
  XtUnmanageChild(r->dtl_dialog_shellform);
}

// First records what the widgets show, so that later showings and Cancel return to it, then writes
// the attributes into the request. Print-after, sides, orientation, number-up and the shift toggle
// are recorded as they are sent.
void dtl_saveSettings(DtbDetailsDtlDialogInfo* r) {
  if (!r->initialized) return;
  // The request is opened once and reused, so a second OK writes into the same one.
  if (!subHandle && CC_OpenRequest(&subHandle, REQUEST_PRINT, nullptr) != PS_OK) LpInternalError(subHandle);

  for (int i = 0; i < kComboCount; ++i) keepItem(&Prev_combo[i], r->*kCombos[i].widget);
  keepItem(&Prev_outputBin, r->outputBin_combobox);
  char* comment = XmTextGetString(r->jobComment_textpane);
  Prev_jobComment = comment ? comment : "";
  XtFree(comment);
  Prev_retentionPeriod = dtw_SpinBoxPosition(r->retentionPeriod_spinbox);
  // With the toggle off the earlier kept readings stay, and the next reset returns the scales to
  // them.
  if (XmToggleButtonGetState(r->imageShift_toggle)) {
    XmScaleGetValue(r->xshift_scale, &Prev_xshift);
    XmScaleGetValue(r->yshift_scale, &Prev_yshift);
  }

  sendField(r->documentSheets_combobox, SYNTAX_NAME_OR_OID, 166, CLASS_JOB);
  AttrValue* text = nullptr;
  if (GUI_WidgetToDPAType(status(), r->jobComment_textpane, SYNTAX_MESSAGE, &text) == GUI_SUCCESS && text)
    AddAttribute(subHandle, text, SYNTAX_MESSAGE, 135, CLASS_JOB);
  else
    CC_AVDel(status(), text);
  sendField(r->requestedDevice_combobox, SYNTAX_SIMPLE_NAME, 245, CLASS_JOB);
  details_send_print_after(r);

  AttrValue* retention = nullptr;
  // Hours become seconds: 24 gives 86400. The long constant makes the multiplication run in long.
  if (CC_AVCreateDeltaTime(status(), &retention, 3600L * Prev_retentionPeriod) == PS_OK)
    AddAttribute(subHandle, retention, SYNTAX_DELTA_TIME, 243, CLASS_JOB);
  AttrValue* one = nullptr;
  // No widget stands behind this attribute; it is sent as 1 on each save.
  if (CC_AVCreateCardinal(status(), &one, 1) == PS_OK) AddAttribute(subHandle, one, SYNTAX_CARDINAL, 352, CLASS_DOCUMENT);

  sendSides(r);
  AttrValue* orientation = nullptr;
  if (GUI_OrientationWidgetGetValue(status(), r->orientation_group, &orientation) != GUI_SUCCESS) {
    CC_AVDel(status(), orientation);
    orientation = nullptr;
  }
  sendKept(&Prev_orient, orientation, SYNTAX_IDENTIFIER, 508);
  AttrValue* numberUp = nullptr;
  if (GUI_NumberUpWidgetGetValue(status(), r->numberUp_radiobox, &numberUp) != GUI_SUCCESS) {
    CC_AVDel(status(), numberUp);
    numberUp = nullptr;
  }
  sendKept(&Prev_numberUp, numberUp, SYNTAX_CARDINAL_OR_NAME_OR_OID, 355);
  sendOutputBin(r);
  // Starts at 2 because entries 0 and 1 were sent by name above, around the comment. Reordering
  // kCombos or adding to its front means adjusting this start and those calls.
  for (int i = 2; i < kComboCount; ++i)
    sendField(r->*kCombos[i].widget, kCombos[i].syntax, kCombos[i].attribute, kCombos[i].requestClass);
  sendImageShift(r);
}

// Returns the file's state to its initial values so that a rebuilt dialog starts afresh. The
// pointers are cleared as well as freed, because the next details_fill releases whatever they
// hold, and clearing DetailsShown makes the first-time setup run again.
void details_destroy_cb(Widget, XtPointer, XtPointer) {
  for (XmString& kept : Prev_combo) {
    XmStringFree(kept);
    kept = nullptr;
  }
  XmStringFree(Prev_outputBin);
  Prev_outputBin = nullptr;
  Prev_jobComment.clear();
  CC_AVDel(status(), Prev_orient);
  CC_AVDel(status(), Prev_numberUp);
  Prev_orient = Prev_numberUp = nullptr;
  Prev_sides = -1;
  Prev_retentionPeriod = 0;
  Prev_shiftlabel = False;
  Prev_xshift = Prev_yshift = 0;
  DetailsShown = False;
  details_forget_print_after();
}
