// What a "File Settings" dialog does: it opens once per file (a second
// opening raises the open one), shows the file's stored settings with their
// markers, keeps exactly the marked settings in the file's StoredSettings
// record on OK, and asks before Cancel throws changes away.  A dialog lives
// until it closes or its icon goes; its record goes with it.
#include "file_settings.h"

#include "details.h"

#include <Xm/Scale.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "dtwidget.h"
#include "gui_registry.h"
#include "gui_settings.h"
#include "gui_strings.h"
#include "gui_toolbar.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "printvalue.h"

namespace {

// Reads the pointer afresh at each use and does not test it. Code that can run while the program
// ends must check GuiStatus first, as dialogDestroyed does.
StatusList status() { return *GuiStatus; }

// Set while the dialog itself shows values: those are no user's changes.
bool Showing = false;

// The registry's key of a file's dialog: no server, the file's name as
// the identification of a document.
class DocumentKey {
 public:
  // A null path is keyed like an empty one. The same path text has to be used for adding, finding
  // and deleting a dialog's entry.
  explicit DocumentKey(const char* path) {
    instance_.objectClass = CLASS_DOCUMENT;
    CC_AVCreateDistNameStringText(status(), &instance_.identification, path ? path : "");
  }
  ~DocumentKey() { CC_AVDel(status(), instance_.identification); }
  // The destructor frees the identification, so a copied key would free it twice.
  DocumentKey(const DocumentKey&) = delete;
  DocumentKey& operator=(const DocumentKey&) = delete;
  const ObjectInstance* get() const { return &instance_; }

 private:
  ObjectInstance instance_{};
};

// Whether a marker is managed is the only record that its setting was changed. A marker that does
// not exist counts as unmarked.
bool isMarked(Widget marker) { return marker && XtIsManaged(marker); }

// The flag for unsaved changes sits in the Cancel button's XmNuserData, so each open dialog has
// its own. Any value but 0 makes Cancel ask first.
void setChangeFlag(DtbDocsetDocsetDialogInfo* r, intptr_t flag) {
  XtVaSetValues(r->doc_cancel_button, XmNuserData, reinterpret_cast<XtPointer>(flag), nullptr);
}

bool changeFlag(DtbDocsetDocsetDialogInfo* r) {
  XtPointer flag = nullptr;
  XtVaGetValues(r->doc_cancel_button, XmNuserData, &flag, nullptr);
  return flag != nullptr;
}

// Climbs from any widget of the dialog to its shell, whose first child carries the record in
// XmNuserData. Null means no shell was found, or a shell without children.
DtbDocsetDocsetDialogInfo* recordOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  if (!w) return nullptr;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  XtPointer record = nullptr;
  if (count > 0) XtVaGetValues(children[0], XmNuserData, &record, nullptr);
  return static_cast<DtbDocsetDocsetDialogInfo*>(record);
}

// The field takes over the new value and the old one is freed. A null value leaves the setting
// absent, and ReplaceDocsetValues then skips it.
void replaceValue(AttrValue** field, AttrValue* value) {
  CC_AVDel(status(), *field);
  *field = value;
}

// A combo box's choice; its fixed item gives the value that the
// submission sends as the attribute without a value.
AttrValue* comboValue(Widget combo, ValueSyntax syntax) {
  AttrValue* value = nullptr;
  const GuiResultCode read = GUI_WidgetToDPAType(status(), combo, syntax, &value);
  if (read == GUI_SUCCESS) return value;
  // A failed read may have left a partial value, which is dropped here. Only the fixed item goes
  // on to a substitute; other failures return null.
  CC_AVDel(status(), value);
  value = nullptr;
  if (read != GUI_FIXED_ITEM) return nullptr;
  if (syntax == SYNTAX_DOC_FORMAT) {
    CC_AVCreateDocFormat(status(), &value, 488, nullptr, nullptr);
  } else if (syntax == SYNTAX_FINISHING) {
    AttrValue *name = nullptr, *nameOrOid = nullptr;
    // The finishing value is built in steps: a simple name of 4 characters, a name-or-OID around
    // it, then the value itself. The two intermediates are freed below and only the result goes to
    // the caller.
    CC_AVCreateSimpleName(status(), &name, CODE_SET_DEFAULT, "NULL", 4);
    CC_AVCreateNameOrOID(status(), &nameOrOid, name);
    CC_AVCreateFinishing(status(), &value, 0, nameOrOid);
    CC_AVDel(status(), name);
    CC_AVDel(status(), nameOrOid);
  } else {
    GUI_TextToDPA(status(), "NULL", &value, syntax);
  }
  return value;
}

// The scale counts in hundredths: a position of 150 becomes the real 1.5.
AttrValue* realOf(Widget scale) {
  int hundredths = 0;
  XmScaleGetValue(scale, &hundredths);
  AttrValue* value = nullptr;
  CC_AVCreateReal(status(), &value, hundredths / 100.0);
  return value;
}

// The record of the file, made and put at the head of the list when it has none.
StoredSettings* settingsToKeep(const char* path) {
  if (StoredSettings* found = GetStoredSettings(path)) return found;
  // The zeroed record starts with every setting null and the image shift off, so only what
  // keepMarked fills in counts as stored.
  auto* made = reinterpret_cast<StoredSettings*>(XtCalloc(1, sizeof(StoredSettings)));
  wchar_t* wide = GUI_Str2Wide(path);
  // The length excludes the terminator, which the + 1 below adds. If the conversion fails, the
  // record gets an empty path instead of a null one.
  const size_t length = wide ? std::wcslen(wide) : 0;
  made->path = reinterpret_cast<wchar_t*>(XtMalloc(static_cast<Cardinal>((length + 1) * sizeof(wchar_t))));
  std::wmemcpy(made->path, wide ? wide : L"", length + 1);
  std::free(wide);
  StoreSettings(made);
  return made;
}

// Moves the marked settings from the widgets into the stored record. An unmarked setting keeps
// what the record held before. A marked one whose widget cannot be read is stored as null, which
// removes the earlier value.
void keepMarked(DtbDocsetDocsetDialogInfo* r, StoredSettings* kept) {
  if (isMarked(r->copiesChanged_line)) {
    AttrValue* copies = nullptr;
    if (GUI_WidgetToDPAType(status(), r->copies_spinbox, SYNTAX_CARDINAL, &copies) != GUI_SUCCESS) {
      CC_AVDel(status(), copies);
      copies = nullptr;
    }
    replaceValue(&kept->copyCount, copies);
  }
  if (isMarked(r->sidesChanged_line)) {
    // Sides and plex come from one widget under one marker, so they are replaced together, or both
    // cleared when the read fails.
    AttrValue *sides = nullptr, *plex = nullptr;
    if (GUI_SidesWidgetGetDPAValue(status(), r->sides_radiobox, &sides, &plex) != GUI_SUCCESS) {
      CC_AVDel(status(), sides);
      CC_AVDel(status(), plex);
      sides = plex = nullptr;
    }
    replaceValue(&kept->sides, sides);
    replaceValue(&kept->plex, plex);
  }
  // Copied without looking at a marker, and before the block below, which depends on the new
  // state.
  kept->imageShift = XmToggleButtonGetState(r->imageShift_toggle);
  if (isMarked(r->shiftChanged_line)) {
    // With the shift switched off, the scales go to 0 before they are read, so a scale that is
    // still sensitive is stored as 0.0. An insensitive scale leaves its stored shift untouched.
    if (!kept->imageShift) {
      XmScaleSetValue(r->xshift_scale, 0);
      XmScaleSetValue(r->yshift_scale, 0);
    }
    if (XtIsSensitive(r->xshift_scale)) replaceValue(&kept->xShift, realOf(r->xshift_scale));
    if (XtIsSensitive(r->yshift_scale)) replaceValue(&kept->yShift, realOf(r->yshift_scale));
  }
  // Each row ties a marker and a combo box to the syntax used for reading it and the member that
  // receives the value. A new combo box needs a row here and one in ReplaceDocsetValues.
  const struct {
    Widget marker, combo;
    ValueSyntax syntax;
    AttrValue* StoredSettings::*field;
  } combos[] = {{r->mediaChanged_line, r->media_combobox, SYNTAX_NAME_OR_OID, &StoredSettings::media},
                {r->docFormatChanged_line, r->docFormat_combobox, SYNTAX_DOC_FORMAT, &StoredSettings::documentFormat},
                {r->inputtrayChanged_line, r->inputTray_combobox, SYNTAX_NAME_OR_OID, &StoredSettings::inputTray},
                {r->finishingChanged_line, r->finishing_combobox, SYNTAX_FINISHING, &StoredSettings::finishing}};
  for (const auto& c : combos)
    if (isMarked(c.marker)) replaceValue(&(kept->*c.field), comboValue(c.combo, c.syntax));
  if (isMarked(r->numberupChanged_line)) {
    AttrValue* numberUp = nullptr;
    if (GUI_NumberUpWidgetGetValue(status(), r->numberUp_radiobox, &numberUp) != GUI_SUCCESS) {
      CC_AVDel(status(), numberUp);
      numberUp = nullptr;
    }
    replaceValue(&kept->numberUp, numberUp);
  }
  if (isMarked(r->orientationChanged_line)) {
    AttrValue* orientation = nullptr;
    if (GUI_OrientationWidgetGetValue(status(), r->orientation_group, &orientation) != GUI_SUCCESS) {
      CC_AVDel(status(), orientation);
      orientation = nullptr;
    }
    replaceValue(&kept->orientation, orientation);
  }
}

// Closing ends the dialog: its entry leaves the registry and its widgets
// (and with them the record) go.
void closeDialog(DtbDocsetDocsetDialogInfo* r) {
  XtUnmanageChild(r->docset_dialog_shellform);
  // The key is made while the dialog still exists, because docsetPath finds the path through the
  // dialog's parent.
  const DocumentKey key(docsetPath(r));
  // The entry is removed only when it belongs to this very record; one held by another dialog of
  // the same name stays.
  if (GetPopupData(status(), key.get()) == r) DeleteActivePopup(status(), key.get());
  // Destroying the dialog leads to dialogDestroyed, which frees the record, so r must not be used
  // after this.
  XtDestroyWidget(r->docset_dialog);
}

// Takes the record over and frees it on every way out, including the early return. It also runs
// when the dialog goes with its icon, without closeDialog, and so has to remove the registry entry
// itself.
void dialogDestroyed(Widget, XtPointer clientData, XtPointer) {
  std::unique_ptr<DtbDocsetDocsetDialogInfo> r(static_cast<DtbDocsetDocsetDialogInfo*>(clientData));
  if (!GuiStatus) return;  // the program is ending; the registry is gone
  // Xt calls the destroy callbacks of children before those of their parent, so the icon's path
  // can still be read here.
  const DocumentKey key(docsetPath(r.get()));
  if (GetPopupData(status(), key.get()) == r.get()) DeleteActivePopup(status(), key.get());
}

void manageMarker(Widget marker) {
  if (marker) XtManageChild(marker);
}

// A Rotated box is offered only where the details dialog offers it.
void doc_setup_orientrots(DtbDocsetDocsetDialogInfo* r) {
  DtbDetailsDtlDialogInfo* d = &dtb_details_dtl_dialog;
  // Without a details dialog there is nothing to compare with, and both boxes stay as they were
  // made. Otherwise boxes are only hidden here, never shown.
  if (!d->initialized) return;
  if (!XtIsManaged(d->port_rotate_checkbox)) XtUnmanageChild(r->port_rotate_checkbox);
  if (!XtIsManaged(d->land_rotate_checkbox)) XtUnmanageChild(r->land_rotate_checkbox);
}

}  // namespace

// The path belongs to the icon, the parent of the dialog shell, and is returned without a copy. It
// holds only as long as the icon keeps it.
const char* docsetPath(DtbDocsetDocsetDialogInfo* r) {
  if (!r || !r->docset_dialog) return nullptr;
  XtPointer path = nullptr;
  XtVaGetValues(XtParent(r->docset_dialog), XmNuserData, &path, nullptr);
  return static_cast<const char*>(path);
}

void doctouched(Widget w, XtPointer marker, XtPointer) {
  // Filling the widgets from a stored record can trigger this callback too. Without this test,
  // merely opening a dialog would count as a change.
  if (Showing) return;
  DtbDocsetDocsetDialogInfo* r = recordOf(w);
  if (!r) return;
  manageMarker(static_cast<Widget>(marker));
  XtSetSensitive(r->doc_ok_button, True);
  setChangeFlag(r, 1);
}

void doc_category_selected_cb(Widget button, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDocsetDocsetDialogInfo*>(clientData);
  // The settings group remembers the armed category button in its XmNuserData. That button is
  // released before the new one is armed, so one category shows as chosen.
  XtPointer armed = nullptr;
  XtVaGetValues(r->settings_group, XmNuserData, &armed, nullptr);
  if (armed) armButton(static_cast<Widget>(armed), r->settings_group, False);
  XtPointer number = nullptr;
  XtVaGetValues(button, XmNuserData, &number, nullptr);
  const Widget pages[] = {r->image_controlpane, r->layout_controlpane, r->output_controlpane};
  for (Widget p : pages) XtUnmanageChild(p);
  const auto category = reinterpret_cast<intptr_t>(number);
  // The button's number counts from 1: 2 manages pages[1], the layout page. A number outside 1 to
  // 3 leaves all three pages hidden.
  if (category >= 1 && category <= 3) XtManageChild(pages[category - 1]);
  armButton(button, r->settings_group, True);
  XtVaSetValues(r->settings_group, XmNuserData, button, nullptr);
}

// Shows only the settings the record holds; for the others the widgets keep what they were built
// with. Managing the markers also means that a later OK stores these settings again.
void ReplaceDocsetValues(DtbDocsetDocsetDialogInfo* r, const StoredSettings* s) {
  if (s->copyCount) {
    GUI_AVToSpinBoxSetValue(status(), r->copies_spinbox, s->copyCount);
    manageMarker(r->copiesChanged_line);
  }
  if (s->sides) {
    GUI_AVToSidesSetValue(status(), r->sides_radiobox, s->sides, s->plex);
    manageMarker(r->sidesChanged_line);
  }
  const struct {
    AttrValue* value;
    Widget combo, marker;
  } combos[] = {{s->documentFormat, r->docFormat_combobox, r->docFormatChanged_line},
                {s->inputTray, r->inputTray_combobox, r->inputtrayChanged_line},
                {s->finishing, r->finishing_combobox, r->finishingChanged_line},
                {s->media, r->media_combobox, r->mediaChanged_line}};
  for (const auto& c : combos) {
    if (!c.value) continue;
    GUI_AVToComboBoxSetValue(status(), c.combo, c.value);
    manageMarker(c.marker);
  }
  if (s->numberUp) {
    GUI_NumberUpWidgetSetValue(status(), r->numberUp_radiobox, s->numberUp);
    manageMarker(r->numberupChanged_line);
  }
  if (s->orientation) {
    GUI_OrientationWidgetSetValue(status(), r->orientation_group, s->orientation);
    manageMarker(r->orientationChanged_line);
  }
  if (s->xShift) GUI_AVToScale(status(), r->xshift_scale, XmNvalue, s->xShift);
  if (s->yShift) GUI_AVToScale(status(), r->yshift_scale, XmNvalue, s->yShift);
  // False keeps the toggle from notifying its callbacks, so the sensitivity of the shift group is
  // set by hand on the next line.
  XmToggleButtonSetState(r->imageShift_toggle, s->imageShift, False);
  XtSetSensitive(r->imageShift_group, s->imageShift);
  // Both shifts share one marker, so either of them is enough to show it.
  if (s->xShift || s->yShift) manageMarker(r->shiftChanged_line);
}

void doc_show_CB(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDocsetDocsetDialogInfo*>(clientData);
  const char* path = docsetPath(r);
  XtVaSetValues(r->docset_dialog, XmNtitle, path ? path : "", nullptr);
  // Showing is one flag for all dialogs, so it is set only around this filling and cleared
  // straight after.
  Showing = true;
  if (const StoredSettings* stored = path ? GetStoredSettings(path) : nullptr) ReplaceDocsetValues(r, stored);
  Showing = false;
  doc_setup_orientrots(r);
  // The dialog opens on the image page; this also records that button as the armed one.
  doc_category_selected_cb(r->image_button, r, nullptr);
  // Comes last, so that nothing done during the setup counts as a change and Cancel closes an
  // untouched dialog without asking.
  setChangeFlag(r, 0);
}

void docset_do_ok_op(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDocsetDocsetDialogInfo*>(clientData);
  // Without a path there is no record to write to; the dialog then closes with nothing stored.
  if (const char* path = docsetPath(r)) keepMarked(r, settingsToKeep(path));
  closeDialog(r);
}

void doccancel(Widget widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDocsetDocsetDialogInfo*>(clientData);
  // The question appears only when something changed. Any answer but the first action leaves the
  // dialog open with its values.
  if (changeFlag(r) &&
      dtb_show_modal_message(widget, &dtb_docset_doccancel_message, nullptr, nullptr, nullptr) != DTB_ANSWER_ACTION1)
    return;
  closeDialog(r);
}

void LPDocsIconActivateCallback(Widget icon, XtPointer, XtPointer) {
  XtPointer path = nullptr;
  XtVaGetValues(icon, XmNuserData, &path, nullptr);
  if (!path) return;
  const DocumentKey key(static_cast<const char*>(path));
  // An entry is a dialog on the screen (closing and destroying remove it).
  if (auto* open = static_cast<DtbDocsetDocsetDialogInfo*>(GetPopupData(status(), key.get()))) {
    // Raising needs an X window, which exists only once the shell is realized.
    if (XtIsRealized(open->docset_dialog)) XRaiseWindow(XtDisplay(open->docset_dialog), XtWindow(open->docset_dialog));
    return;
  }
  auto r = std::make_unique<DtbDocsetDocsetDialogInfo>();
  dtbDocsetDocsetDialogInfo_clear(r.get());
  // If the dialog cannot be built, the unique_ptr frees the record on return. No destroy callback
  // has been added by then, so it is not freed a second time.
  if (dtb_docset_docset_dialog_initialize(r.get(), icon) != 0) return;
  XtAddCallback(r->docset_dialog, XmNdestroyCallback, dialogDestroyed, r.get());
  DtbDocsetDocsetDialogInfo* made = r.release();  // the dialog's destroy callback frees it
  // Registered before it is shown, so a further activation of the icon finds this dialog and
  // raises it.
  AddActivePopup(status(), key.get(), made, nullptr, KIND_DOCUMENT);
  XtManageChild(made->docset_dialog_shellform);
  if (XtIsRealized(made->docset_dialog)) XRaiseWindow(XtDisplay(made->docset_dialog), XtWindow(made->docset_dialog));
}
