// The File Settings dialog of one document of a job of several documents:
// the document's image, layout and output settings against what the job's
// printer offers.  "Ok" records the changed settings in the job window's
// pending list, which the window's Save sends; the dialog itself never
// talks to the service.
#include "gui_motif.h"  // before the other X headers

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <string>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_registry.h"
#include "gui_settings.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "job.h"
#include "job_private.h"
#include "printvalue.h"
#include "spoolview.h"
#include "window_helpers.h"

using namespace jobui;

namespace {

// Class codes passed along with the queries: kPrinter goes with the printer's query and kDocument
// with the job's.
constexpr ObjectClass kPrinter = 2, kDocument = 15;

StatusList status() { return *GuiStatus; }

// Finds the record from any widget inside the dialog by climbing to the child of the dialog shell,
// which is doc_dialog_form with the record in its XmNuserData. Other widgets use XmNuserData for
// other things, such as the category numbers, so only that form may be asked. The widget must lie
// beneath a dialog shell.
DtbJobDocDialogInfo* dialogOf(Widget w) {
  while (w && !XmIsDialogShell(XtParent(w))) w = XtParent(w);
  DtbJobDocDialogInfo* dialog = nullptr;
  if (w) XtVaGetValues(w, XmNuserData, &dialog, nullptr);
  return dialog;
}

// The Cancel button's XmNuserData serves as the dialog's flag for unsaved edits: 1 after an edit,
// null once the dialog has been shown afresh. Cancel reads it to decide whether to ask first.
void touch(DtbJobDocDialogInfo* d) {
  XtVaSetValues(d->dscancel_button, XmNuserData, reinterpret_cast<XtPointer>(1L), nullptr);
}

bool touched(DtbJobDocDialogInfo* d) {
  long flag = 0;
  XtVaGetValues(d->dscancel_button, XmNuserData, &flag, nullptr);
  return flag == 1;
}

// Common callback for user edits. The client data is the marker widget of the setting, which
// doc_ok_button_cb later checks to see what to record. It also enables Ok and notes the edit for
// Cancel.
void settingChanged(Widget w, XtPointer marker, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  // In a radio box one click makes two callbacks, for the toggle going off and for the one coming
  // on. The first is dropped here, as the second reports the same change. XmIsToggleButton has to
  // be tested first, because scales and combo boxes pass a different structure.
  if (XmIsToggleButton(w) && cb && !cb->set && XmIsRowColumn(XtParent(w))) {
    unsigned char radio = False;
    XtVaGetValues(XtParent(w), XmNradioBehavior, &radio, nullptr);
    if (radio) return;
  }
  DtbJobDocDialogInfo* d = dialogOf(w);
  if (!d) return;
  job_setMarker(static_cast<Widget>(marker), true);
  XtSetSensitive(d->dsok_button, True);
  touch(d);
}

// The client data is the index 0 to 3 of the sides choice, carried in the pointer itself. Only the
// toggle that comes on changes the picture, not the one it replaces.
void sidesPictureCB(Widget w, XtPointer item, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  DtbJobDocDialogInfo* d = dialogOf(w);
  if (d && cb && cb->set)
    dtb_set_label_from_image_file(d->pages.sidesChoice_label, sidesPicture(static_cast<int>(reinterpret_cast<long>(item))));
}

// Keeps one Rotated toggle usable, the one that belongs to the chosen orientation. The client data
// is non-null for Portrait and null for Landscape.
void orientationChosen(Widget w, XtPointer portrait, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  DtbJobDocDialogInfo* d = dialogOf(w);
  if (!d || !cb || !cb->set) return;
  Widget keep = portrait ? d->pages.port_Rotated_item : d->pages.land_Rotated_item;
  Widget other = portrait ? d->pages.land_Rotated_item : d->pages.port_Rotated_item;
  XtSetSensitive(other, False);
  // The final True lets the toggle's own callbacks run if this switches it off, so listeners see
  // the change as if the user had made it.
  XmToggleButtonSetState(other, False, True);
  XtSetSensitive(keep, True);
  dtb_set_label_from_image_file(d->pages.orientation_pic, portrait ? "1up.m.pm" : "landscape.m.pm");
}

// The shift toggle calls settingChanged from here instead of having it registered separately, so
// the controls are enabled or greyed before the edit is noted.
void arm_doc_imageShift(Widget toggle, XtPointer, XtPointer callData) {
  DtbJobDocDialogInfo* d = dialogOf(toggle);
  if (!d) return;
  XtSetSensitive(d->pages.imageShift_group, XmToggleButtonGetState(toggle));
  settingChanged(toggle, d->pages.shiftChanged_line, callData);
}

void doc_category_selected_cb(Widget button, XtPointer dialog, XtPointer) {
  auto* d = static_cast<DtbJobDocDialogInfo*>(dialog);
  long category = 4;
  XtVaGetValues(button, XmNuserData, &category, nullptr);
  Widget pages[3] = {d->pages.image, d->pages.layout, d->pages.output};
  for (Widget page : pages) XtUnmanageChild(page);
  // Categories 4, 5 and 6 map to entries 0, 1 and 2, so 5 shows the layout page. Any other number
  // would leave all three pages hidden. The pages were all unmanaged first, so no more than one is
  // shown.
  if (category >= 4 && category <= 6) XtManageChild(pages[category - 4]);
  for (Widget b : {d->doc_image_button, d->doc_layout_button, d->doc_output_button})
    XtVaSetValues(b, XmNshadowThickness, b == button ? 3 : 2, nullptr);
}

// The pending entry of a document, or NULL.
DocSettings* GetStoredSettings(DtbJobJobmainInfo* window, const ObjectInstance* document) {
  // Entries are matched by the contents of the document's identity, not by pointer, since each
  // entry holds its own copy of it.
  for (DocSettings* e = job_pendingSettings(window); e; e = e->next)
    if (API__CompareObjectInstance(status(), e->document, document) == 0) return e;
  return nullptr;
}

// Puts the entry at the front of the window's list. The old head must be read into next before
// XmNuserData is overwritten, or the earlier entries would be lost. The caller first checks that
// the document has no entry yet.
void StoreSettings(DocSettings* entry, DtbJobJobmainInfo* window) {
  entry->next = job_pendingSettings(window);
  XtVaSetValues(window->settings_controlpane, XmNuserData, entry, nullptr);
}

// Deletes the old value and takes over the new one, so the caller must not delete what it passed.
// A null value turns the field back into one with nothing pending.
void replaceValue(AttrValue** field, AttrValue* value) {
  CC_AVDel(status(), *field);
  *field = value;
}

// Returns the combo box's choice as a value that the caller owns. A fixed item or a failed
// conversion gives a sentinel instead of null, because null in an entry would mean that the
// setting was not changed at all.
AttrValue* comboValue(Widget combo, ValueSyntax syntax) {
  AttrValue* value = nullptr;
  if (GUI_WidgetToDPAType(status(), combo, syntax, &value) == GUI_FIXED_ITEM || !value) {
    CC_AVDel(status(), value);
    value = nullptr;
    // The no-value sentinels that the job window's Save sends without a value.
    if (syntax == SYNTAX_DOC_FORMAT) {
      // The three branches exist because the sentinel must have the same syntax as a real value of
      // that setting. Media and input tray, for instance, end in the last branch with the text
      // NULL.
      CC_AVCreateDocFormat(status(), &value, 488, nullptr, nullptr);
    } else if (syntax == SYNTAX_FINISHING) {
      AttrValue *name = nullptr, *nameOrOid = nullptr;
      CC_AVCreateSimpleName(status(), &name, 5, "NULL", 4);
      CC_AVCreateNameOrOID(status(), &nameOrOid, name);
      CC_AVCreateFinishing(status(), &value, 0, nameOrOid);
      // The two parts were needed only to build the finishing value, so they are released here and
      // value alone is returned.
      CC_AVDel(status(), name);
      CC_AVDel(status(), nameOrOid);
    } else {
      GUI_TextToDPA(status(), "NULL", &value, SYNTAX_NAME_OR_OID);
    }
  }
  return value;
}

// Unmanaging the form takes its dialog shell down. Dropping the popup entry means the icon's
// callback no longer finds this dialog for the document and builds a new one next time.
void closeDialog(DtbJobDocDialogInfo* d) {
  XtUnmanageChild(d->doc_dialog_form);
  if (d->objectRef) DeleteActivePopup(status(), d->objectRef->document);
}

// Records the marked settings in the document's entry, creating it if needed, and closes the
// dialog. Settings without a marker keep what an earlier Ok stored, so several visits to the
// dialog add up. Nothing is sent from here.
void doc_ok_button_cb(Widget, XtPointer dialog, XtPointer) {
  auto* d = static_cast<DtbJobDocDialogInfo*>(dialog);
  DtbJobJobmainInfo* window = d->objectRef->window;
  DocSettings* e = GetStoredSettings(window, d->objectRef->document);
  if (!e) {
    // calloc leaves all value pointers null, which stands for a setting with nothing pending. The
    // entry is a plain C structure in that respect, so it must be released with free.
    e = static_cast<DocSettings*>(std::calloc(1, sizeof(DocSettings)));
    if (!e) return;
    API__CopyObjectInstance(status(), &e->document, d->objectRef->document);
    StoreSettings(e, window);
  }
  DocumentPageWidgets& p = d->pages;
  // Tests a marker and clears it in one step, so each marked setting is taken once.
  auto taken = [](Widget marker) {
    if (!job_markerSet(marker)) return false;
    job_setMarker(marker, false);
    return true;
  };
  if (taken(p.copiesChanged_line)) {
    AttrValue* copies = nullptr;
    GUI_WidgetToDPAType(status(), p.copies_spinbox, SYNTAX_CARDINAL, &copies);
    replaceValue(&e->copies, copies);
  }
  // One radio box yields two values, so sides and plex are replaced together and cannot come from
  // different choices.
  if (taken(p.sidesChanged_line)) {
    AttrValue *sides = nullptr, *plex = nullptr;
    GUI_SidesWidgetGetDPAValue(status(), p.sides_radiobox, &sides, &plex);
    replaceValue(&e->sides, sides);
    replaceValue(&e->plex, plex);
  }
  e->imageShift = XmToggleButtonGetState(p.shift_label) ? 1 : 0;
  if (taken(p.shiftChanged_line)) {
    if (!e->imageShift) {
      XtVaSetValues(p.xshift_scale, XmNvalue, 0, nullptr);
      XtVaSetValues(p.yshift_scale, XmNvalue, 0, nullptr);
    }
    for (int axis = 0; axis < 2; ++axis) {
      Widget scale = axis == 0 ? p.xshift_scale : p.yshift_scale;
      if (!XtIsSensitive(scale)) continue;
      AttrValue* shift = nullptr;
      GUI_WidgetToDPAType(status(), scale, SYNTAX_REAL, &shift);
      replaceValue(axis == 0 ? &e->xShift : &e->yShift, shift);
    }
  }
  // In these four lines the marker is tested before comboValue runs. An untouched combo box
  // therefore adds no sentinel to the entry.
  if (taken(p.mediaChanged_line)) replaceValue(&e->media, comboValue(p.media_combobox, SYNTAX_NAME_OR_OID));
  if (taken(p.docFormatChanged_line)) replaceValue(&e->docFormat, comboValue(p.docFormat_combobox, SYNTAX_DOC_FORMAT));
  if (taken(p.inputTrayChanged_line)) replaceValue(&e->inputTray, comboValue(p.inputTray_combobox, SYNTAX_NAME_OR_OID));
  if (taken(p.finishingChanged_line)) replaceValue(&e->finishing, comboValue(p.finishing_combobox, SYNTAX_FINISHING));
  if (taken(p.numberUpChanged_line)) {
    AttrValue* numberUp = nullptr;
    GUI_NumberUpWidgetGetValue(status(), p.numberUp_radiobox, &numberUp);
    replaceValue(&e->numberUp, numberUp);
  }
  if (taken(p.orientationChanged_line)) {
    AttrValue* orientation = nullptr;
    GUI_OrientationWidgetGetValue(status(), p.orientation_group, &orientation);
    replaceValue(&e->orientation, orientation);
  }
  // Makes the job window's Save available, which is what sends the entry recorded here.
  XtSetSensitive(window->Save_item, True);
  closeDialog(d);
}

// Serves the Cancel button and the window manager's Close. With edits made it asks first, and any
// answer but the first action leaves the dialog open and unchanged. Entries from an earlier Ok are
// not touched.
void doc_cancel_button_cb(Widget, XtPointer dialog, XtPointer) {
  auto* d = static_cast<DtbJobDocDialogInfo*>(dialog);
  if (touched(d)) {
    job_initialize_messages();
    if (dtb_show_modal_message(d->dtb_job_doc_dialog, &dtb_job_cancel_message, nullptr, nullptr, nullptr) !=
        DTB_ANSWER_ACTION1)
      return;
  }
  closeDialog(d);
}

// Shows a pending entry's values over the server's, their markers set.
void SetupDocValues(DtbJobDocDialogInfo* d, const DocSettings* e) {
  DocumentPageWidgets& p = d->pages;
  auto mark = [](Widget marker) { job_setMarker(marker, true); };
  // A null field means nothing is pending, so the value already read from the server stays on
  // display. Otherwise the marker is set along with the value, and a later Ok takes the setting
  // again.
  if (e->copies) { GUI_AVToSpinBoxSetValue(status(), p.copies_spinbox, e->copies); mark(p.copiesChanged_line); }
  // Either value is enough to mark the setting, but both are passed, as one radio box stands for
  // the pair.
  if (e->sides || e->plex) { GUI_AVToSidesSetValue(status(), p.sides_radiobox, e->sides, e->plex); mark(p.sidesChanged_line); }
  // The four combo boxes differ only in value, widget and marker, so one table drives them. A new
  // combo setting needs a row here and a matching line in doc_ok_button_cb.
  const struct { AttrValue* value; Widget combo, marker; } combos[] = {
      {e->docFormat, p.docFormat_combobox, p.docFormatChanged_line},
      {e->inputTray, p.inputTray_combobox, p.inputTrayChanged_line},
      {e->finishing, p.finishing_combobox, p.finishingChanged_line},
      {e->media, p.media_combobox, p.mediaChanged_line}};
  for (const auto& c : combos)
    if (c.value) { GUI_AVToComboBoxSetValue(status(), c.combo, c.value); mark(c.marker); }
  if (e->numberUp) { GUI_NumberUpWidgetSetValue(status(), p.numberUp_radiobox, e->numberUp); mark(p.numberUpChanged_line); }
  if (e->orientation) { GUI_OrientationWidgetSetValue(status(), p.orientation_group, e->orientation); mark(p.orientationChanged_line); }
  if (e->xShift) GUI_AVToScale(status(), p.xshift_scale, XmNvalue, e->xShift);
  if (e->yShift) GUI_AVToScale(status(), p.yshift_scale, XmNvalue, e->yShift);
  // False sets the toggle without running arm_doc_imageShift, so showing stored values is not
  // taken for an edit. The group's sensitivity, which that callback would have set, is set by hand
  // on the next line.
  XmToggleButtonSetState(p.shift_label, e->imageShift, False);
  XtSetSensitive(p.imageShift_group, e->imageShift);
  if (e->xShift || e->yShift) mark(p.shiftChanged_line);
}

// Tries two attributes in order and returns the first that gives text. If neither does, or the
// window has no object pointer, the result is the word document, so the title always has a second
// half.
std::string documentName(DtbJobJobmainInfo* window, const ObjectInstance* document) {
  JobObjectPointer* p = job_objectPointer(window);
  for (AttributeIdentifier attribute : {320, 1074}) {
    AttrValue* value = nullptr;
    char* text = nullptr;
    if (p) GUI_QueryToAV(status(), p->jobQuery, document, kDocument, attribute, &value);
    if (value) GUI_DPAToText(status(), value, &text);
    // The value is finished with as soon as its text is made, whether or not that text turns out
    // to be usable.
    CC_AVDel(status(), value);
    if (text && *text) {
      // Copied before the C string is freed; the result does not depend on the buffer.
      std::string name = text;
      std::free(text);
      return name;
    }
    std::free(text);
  }
  return "document";
}

// The identification as text, or an empty string when no text comes back, so the title can be
// joined without a null test.
std::string jobText(const ObjectInstance* job) {
  char* text = nullptr;
  GUI_DPAToText(status(), job->identification, &text);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// Runs whenever the dialog pops up. It sets the title, lays pending values over those loaded when
// the dialog was built, opens the Image page and finally clears the edit flag.
void doc_show_CB(Widget, XtPointer dialog, XtPointer) {
  auto* d = static_cast<DtbJobDocDialogInfo*>(dialog);
  DtbJobJobmainInfo* window = d->objectRef->window;
  // For a job shown as 12 and a document named report the title reads "12 : report".
  const std::string title = jobText(window->objectRef) + " : " + documentName(window, d->objectRef->document);
  XtVaSetValues(d->dtb_job_doc_dialog, XmNtitle, title.c_str(), nullptr);
  if (const DocSettings* e = GetStoredSettings(window, d->objectRef->document)) SetupDocValues(d, e);
  // Called directly with the Image button, so the button's frame and the visible page agree just
  // as after a click.
  doc_category_selected_cb(d->doc_image_button, d, nullptr);
  const bool none = !XtIsSensitive(d->pages.xshift_scale) && !XtIsSensitive(d->pages.yshift_scale);
  XtSetSensitive(d->pages.shift_label, !none);
  XtSetSensitive(d->pages.imageShift_group, XmToggleButtonGetState(d->pages.shift_label));
  // The orientation is read from the server again, its marker cleared.
  JobObjectPointer* p = job_objectPointer(window);
  // The choices the printer offers are set up first and the document's current one selected
  // afterwards. Without a printer query the first step is left out and the current value is still
  // shown.
  if (p && p->printerQuery) {
    AVList values = nullptr;
    int count = 0;
    GUI_QueryToAVList(status(), p->printerQuery, p->printer, kPrinter, 685, &values, &count);
    GUI_OrientationWidgetSetup(status(), d->pages.orientation_group, values, count);
    GUI_FreeAVList(status(), values, count);
  }
  if (p) {
    AttrValue* current = nullptr;
    GUI_QueryToAV(status(), p->jobQuery, d->objectRef->document, kDocument, 508, &current);
    if (current) GUI_OrientationWidgetSetValue(status(), d->pages.orientation_group, current);
    CC_AVDel(status(), current);
  }
  // Filling in the toggles is not an edit. With the marker off, Ok leaves the entry's orientation
  // as it is unless the user changes it.
  job_setMarker(d->pages.orientationChanged_line, false);
  // Cleared last, so that nothing done while filling the pages counts as an edit and Cancel does
  // not ask without cause.
  XtVaSetValues(d->dscancel_button, XmNuserData, nullptr, nullptr);
}

// Runs when the shell is destroyed and frees what the record owns: its copy of the document's
// identity, the reference and the record itself. No callback may use the record after this.
void destroyDialog(Widget, XtPointer dialog, XtPointer) {
  auto* d = static_cast<DtbJobDocDialogInfo*>(dialog);
  if (d->objectRef) {
    // After a close, a newer dialog may be registered for the same document. Comparing with this
    // record keeps the old one's destruction from removing the newer entry.
    if (GetPopupData(status(), d->objectRef->document) == d) DeleteActivePopup(status(), d->objectRef->document);
    API__FreeObjectInstance(status(), d->objectRef->document);
    delete d->objectRef;
  }
  delete d;
}

// Connects the page widgets to their markers. The widgets must exist, so it comes after
// buildDocumentPages. Xt runs callbacks in the order they were added, and that order counts where
// a widget has two.
void connect(DtbJobDocDialogInfo* d) {
  DocumentPageWidgets& p = d->pages;
  auto on = [](Widget w, const char* name, Widget marker) { XtAddCallback(w, name, settingChanged, marker); };
  for (int i = 0; i < 4; ++i) {
    on(p.sides_items[i], XmNvalueChangedCallback, p.sidesChanged_line);
    XtAddCallback(p.sides_items[i], XmNvalueChangedCallback, sidesPictureCB, reinterpret_cast<XtPointer>(static_cast<long>(i)));
  }
  for (Widget scale : {p.xshift_scale, p.yshift_scale}) {
    on(scale, XmNvalueChangedCallback, p.shiftChanged_line);
    // The drag callback reports the shift while the slider is still moving, so Ok is enabled
    // before the button is released.
    on(scale, XmNdragCallback, p.shiftChanged_line);
  }
  // Not connected through the on helper, because arm_doc_imageShift calls settingChanged itself
  // and the edit would otherwise be noted twice.
  XtAddCallback(p.shift_label, XmNvalueChangedCallback, arm_doc_imageShift, d);
  // Added before the loop below, so the Rotated toggles are already adjusted when settingChanged
  // runs for the same click.
  XtAddCallback(p.Portrait_item, XmNvalueChangedCallback, orientationChosen, reinterpret_cast<XtPointer>(1L));
  XtAddCallback(p.Landscape_item, XmNvalueChangedCallback, orientationChosen, nullptr);
  for (Widget w : {p.Portrait_item, p.Landscape_item, p.port_Rotated_item, p.land_Rotated_item})
    on(w, XmNvalueChangedCallback, p.orientationChanged_line);
  for (Widget item : p.numberUp_items) on(item, XmNvalueChangedCallback, p.numberUpChanged_line);
  on(p.inputTray_combobox, XmNselectionCallback, p.inputTrayChanged_line);
  on(p.finishing_combobox, XmNselectionCallback, p.finishingChanged_line);
  on(p.media_combobox, XmNselectionCallback, p.mediaChanged_line);
  on(p.docFormat_combobox, XmNselectionCallback, p.docFormatChanged_line);
  on(p.copies_spinbox, XmNvalueChangedCallback, p.copiesChanged_line);
}

// The category travels in the button's XmNuserData, from where doc_category_selected_cb reads it.
// It must be 4, 5 or 6 to have a page.
Widget categoryButton(DtbJobDocDialogInfo* d, const char* name, int number, const char* builtIn, long category) {
  XmString s = xmText(number, builtIn);
  Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, d->doc_settings_group, XmNlabelString, s,
                                     XmNuserData, reinterpret_cast<XtPointer>(category), XmNmarginWidth, 3,
                                     XmNmarginHeight, 3, nullptr);
  // The widget keeps its own copy of the label string, so this one can go.
  XmStringFree(s);
  XtAddCallback(b, XmNactivateCallback, doc_category_selected_cb, d);
  return b;
}

// The left and right arguments are positions on the panel's base of 100. Ok covers 40 to 62 and
// Cancel 70 to 92, which leaves the left part to the job icon.
Widget panelButton(Widget panel, const char* name, int number, const char* builtIn, int left, int right) {
  XmString s = xmText(number, builtIn);
  Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, panel, XmNlabelString, s, XmNleftAttachment,
                                     XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment,
                                     XmATTACH_POSITION, XmNrightPosition, right, XmNtopAttachment, XmATTACH_FORM,
                                     XmNtopOffset, 8, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 8,
                                     nullptr);
  XmStringFree(s);
  return b;
}

}  // namespace

// Builds the dialog below parent without showing it. The result is 0 in each case, also for a null
// or already built record. The caller must have filled in objectRef before the dialog is shown,
// since doc_show_CB reads it unchecked.
int dtb_job_doc_dialog_initialize(DtbJobDocDialogInfo* d, Widget parent) {
  if (!d || d->initialized) return 0;
  d->initialized = True;
  XmString title = xmText(115, "File Settings");
  d->dtb_job_doc_dialog = XtVaCreatePopupShell("dtb_job_doc_dialog", xmDialogShellWidgetClass, parent,
                                               XmNallowShellResize, True, XmNdeleteResponse, XmDO_NOTHING,
                                               XmNtitle, jobui::text(115, "File Settings"), nullptr);
  XmStringFree(title);
  // The record is stored on this form because dialogOf looks for it there. The form stays
  // unmanaged until the icon's callback shows it.
  d->doc_dialog_form = XtVaCreateWidget("doc_dialog_form", xmFormWidgetClass, d->dtb_job_doc_dialog, XmNuserData, d,
                                        XmNautoUnmanage, False, nullptr);
  d->doc_settings_controlpane_frame = XtVaCreateManagedWidget(
      "doc_settings_controlpane_frame", xmFrameWidgetClass, d->doc_dialog_form, XmNtopAttachment, XmATTACH_FORM,
      XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNtopOffset, 8, XmNleftOffset, 8,
      XmNrightOffset, 8, nullptr);
  d->doc_settings_controlpane = XtVaCreateManagedWidget("doc_settings_controlpane", xmFormWidgetClass,
                                                        d->doc_settings_controlpane_frame, nullptr);
  categoryColumns(d->doc_settings_controlpane, "doc_", &d->doc_settings_group, &d->doc_settings_separator,
                  &d->doc_settings_layers);
  d->doc_image_button = categoryButton(d, "doc_image_button", 205, "Image", 4);
  d->doc_layout_button = categoryButton(d, "doc_layout_button", 206, "Layout", 5);
  d->doc_output_button = categoryButton(d, "doc_output_button", 207, "Output", 6);
  buildDocumentPages(d->doc_settings_layers, "doc_", true, &d->pages);

  d->doc_dialog_button_panel = XtVaCreateManagedWidget(
      "doc_dialog_button_panel", xmFormWidgetClass, d->doc_dialog_form, XmNfractionBase, 100, XmNtopAttachment,
      XmATTACH_WIDGET, XmNtopWidget, d->doc_settings_controlpane_frame, XmNleftAttachment, XmATTACH_FORM,
      XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
  d->dsjob_icon = XtVaCreateManagedWidget("dsjob_icon", xmLabelWidgetClass, d->doc_dialog_button_panel,
                                          XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 12, XmNtopAttachment,
                                          XmATTACH_FORM, XmNtopOffset, 4, XmNbottomAttachment, XmATTACH_FORM,
                                          XmNbottomOffset, 4, nullptr);
  GUI_RecreateLabelAsIcon(&d->dsjob_icon, "job.m.pm");
  d->dsok_button = panelButton(d->doc_dialog_button_panel, "dsok_button", 116, "Ok", 40, 62);
  // Ok stays greyed until settingChanged enables it, so it cannot be used on a dialog without
  // edits.
  XtSetSensitive(d->dsok_button, False);
  d->dscancel_button = panelButton(d->doc_dialog_button_panel, "dscancel_button", 106, "Cancel", 70, 92);
  XtVaSetValues(d->dscancel_button, XmNuserData, nullptr, nullptr);

  XtAddCallback(d->dtb_job_doc_dialog, XmNpopupCallback, doc_show_CB, d);
  XtAddCallback(d->dtb_job_doc_dialog, XmNdestroyCallback, destroyDialog, d);
  XtAddCallback(d->dsok_button, XmNactivateCallback, doc_ok_button_cb, d);
  XtAddCallback(d->dscancel_button, XmNactivateCallback, doc_cancel_button_cb, d);
  connect(d);
  return 0;
}

// Opens the dialog of the document whose identity the icon carries in its XmNuserData. A dialog
// that is still registered is shown again with its edits; otherwise one is built, filled and
// registered. Without a window or a document nothing happens.
void PDDocsIconActivateCallback(Widget icon, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  ObjectInstance* document = nullptr;
  XtVaGetValues(icon, XmNuserData, &document, nullptr);
  if (!w || !document) return;
  auto* d = static_cast<DtbJobDocDialogInfo*>(GetPopupData(status(), document));
  if (!d) {
    d = new DtbJobDocDialogInfo{};
    // The reference points to the window but gets its own copy of the document's identity, which
    // destroyDialog frees.
    d->objectRef = new DocDialogRef{w, nullptr};
    API__CopyObjectInstance(status(), &d->objectRef->document, document);
    dtb_job_doc_dialog_initialize(d, icon);
    // Offered and current values, filled while the dialog is built.
    JobObjectPointer* p = job_objectPointer(w);
    job_fillDocumentPages(p, &d->pages, document);
    // Sets a general upper limit first; the printer's own attribute is consulted next, if there is
    // a printer query.
    dtw_SpinBoxSetMaximum(d->pages.copies_spinbox, 9999);
    if (p && p->printerQuery)
      GUI_DPAToSpinBoxSetup(status(), d->pages.copies_spinbox, p->printerQuery, p->printer, 681, kPrinter);
    // If there is no job data or the document's copies cannot be read, the spin box starts at 1.
    if (!p || GUI_DPAToSpinBoxSetValue(status(), d->pages.copies_spinbox, p->jobQuery, document, 352, kDocument) !=
                  GUI_SUCCESS)
      dtw_SpinBoxSetPosition(d->pages.copies_spinbox, 1);
    // The position was set by the program here, so the marker is cleared and Ok will not record
    // the copies unless the user changes them.
    job_setMarker(d->pages.copiesChanged_line, false);
    AddActivePopup(status(), document, d, nullptr, KIND_DOCUMENT);
    Atom deleteWindow = XmInternAtom(XtDisplay(d->dtb_job_doc_dialog), const_cast<char*>("WM_DELETE_WINDOW"), False);
    // The shell ignores the window manager's Close by itself, so this callback makes it act like
    // Cancel, including the question about unsaved edits.
    XmAddWMProtocolCallback(d->dtb_job_doc_dialog, deleteWindow, doc_cancel_button_cb, d);
  }
  // Managing the form pops up its dialog shell, which triggers doc_show_CB. For a form that is
  // already managed the call changes nothing, so edits in progress remain.
  XtManageChild(d->doc_dialog_form);
  ShowWindow(d->dtb_job_doc_dialog);
}
