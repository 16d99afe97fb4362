// The "Choose File(s) to Print" dialog: a file selection box whose work
// area holds the ordered list of chosen files and its buttons (Add,
// Delete, the reorder arrows), the file list's multiple selection, the
// selection text's Enter, and the directory changes that move the process's
// current directory along.
#include "file_chooser.h"

#include <Xm/ArrowB.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WorkArea.h"
#include "busy.h"
#include "gui_icon_display.h"
#include "gui_look.h"
#include "gui_registry.h"
#include "gui_strings.h"
#include "lp_widgets.h"

DtbLptoolFileSelnInfo dtb_lptool_file_seln;

namespace {

constexpr int SET = 3;            // the main window's catalogue set
constexpr int BUTTON_COLUMN = 120;  // the width kept right of the icon list for its buttons
constexpr int LIST_HEIGHT = 130;    // the icon list: about six files, and room for its buttons
constexpr short TEXT_COLUMNS = 60;  // the texts, and with them the dialog, wide enough for long names

Widget child(Widget fileSelectionBox, unsigned char which) { return XmFileSelectionBoxGetChild(fileSelectionBox, which); }

Widget selectionText(DtbLptoolFileSelnInfo* r) { return child(r->file_seln, XmDIALOG_TEXT); }
Widget fileList(DtbLptoolFileSelnInfo* r) { return child(r->file_seln, XmDIALOG_LIST); }
Widget iconArea(DtbLptoolFileSelnInfo* r) { return get_FS_widget(r->file_seln, "workAreaSW"); }

Widget pushButton(Widget parent, const char* name, int number, const char* english) {
  return LpPushButton(parent, name, SET, number, english);
}

Widget label(Widget parent, const char* name, int number, const char* english) {
  return LpLabel(parent, name, SET, number, english);
}

// The dialog's directory as a text; "" when it has none.
std::string dialogDirectory(DtbLptoolFileSelnInfo* r) {
  XmString directory = nullptr;
  XtVaGetValues(r->file_seln, XmNdirectory, &directory, nullptr);
  char* text = directory ? GUI_XmStringToCString(directory) : nullptr;
  std::string result = text ? text : "";
  XtFree(text);
  XmStringFree(directory);
  return result;
}

// A list item as an absolute name: items hold the dialog's directory
// unless the toolkit shows base names only.
std::string itemName(DtbLptoolFileSelnInfo* r, XmString item) {
  char* text = GUI_XmStringToCString(item);
  std::string name = text ? text : "";
  XtFree(text);
  if (!name.empty() && name[0] != '/') {
    std::string directory = dialogDirectory(r);
    if (!directory.empty() && directory.back() != '/') directory += '/';
    name = directory + name;
  }
  return name;
}

void setTextEditable(Widget text, Widget colourSource, bool editable) {
  Pixel background = 0;
  XtVaGetValues(colourSource, XmNbackground, &background, nullptr);
  XtVaSetValues(text, XmNeditable, editable, XmNcursorPositionVisible, editable, XmNbackground, background, nullptr);
}

// ---- the selection text and the file list -------------------------------------------

// Walks the typed names with the icon maker; false (after the message)
// when one of them cannot be opened, the icons made before it staying.
bool addTypedNames(DtbLptoolFileSelnInfo* r) {
  wchar_t* typed = XmTextFieldGetStringWcs(selectionText(r));
  char* refused = nullptr;
  const int result = IterateFiles(typed, CreateFileBrowserIcon, iconArea(r), &refused);
  XtFree(reinterpret_cast<char*>(typed));
  if (result != 0) {
    display_invldfilemsg(refused ? refused : "");
    std::free(refused);
    return false;
  }
  XmTextFieldSetString(selectionText(r), const_cast<char*>(""));
  XmListDeselectAllItems(fileList(r));
  return true;
}

bool selectionTextEmpty(DtbLptoolFileSelnInfo* r) {
  char* text = XmTextFieldGetString(selectionText(r));
  const bool empty = !text || !*text;
  XtFree(text);
  return empty;
}

void addPressed(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbLptoolFileSelnInfo*>(clientData);
  if (!selectionTextEmpty(r)) {
    addTypedNames(r);
  } else {
    Widget list = fileList(r);
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNselectedItems, &items, XmNselectedItemCount, &count, nullptr);
    // The list's own table changes as items are deselected: take the names first.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(itemName(r, items[i]));
    for (std::string& name : names) CreateFileBrowserIcon(name.data(), iconArea(r));
    XmListDeselectAllItems(list);
    XmTextFieldSetString(selectionText(r), const_cast<char*>(""));
    setTextEditable(selectionText(r), list, true);
  }
  XtSetSensitive(get_FS_widget(r->file_seln, "lpadd_button"), False);
}

// Enter in the selection text adds its names (it never presses OK).
void enterAction(Widget, XEvent*, String*, Cardinal*) {
  DtbLptoolFileSelnInfo* r = &dtb_lptool_file_seln;
  if (!r->initialized || selectionTextEmpty(r)) return;
  if (addTypedNames(r)) XtSetSensitive(get_FS_widget(r->file_seln, "lpadd_button"), False);
}

// Two or more chosen items are added from the list, not from the text,
// which shows so by going blank and read-only on the list's surround.
void listSelectionChanged(Widget list, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbLptoolFileSelnInfo*>(clientData);
  int count = 0;
  XmStringTable items = nullptr;
  XtVaGetValues(list, XmNselectedItemCount, &count, XmNselectedItems, &items, nullptr);
  Widget text = selectionText(r);
  if (count >= 2) {
    XmTextFieldSetString(text, const_cast<char*>(""));
    setTextEditable(text, XtParent(XtParent(list)), false);
  } else {
    const std::string name = count == 1 ? itemName(r, items[0]) : std::string();
    XmTextFieldSetString(text, const_cast<char*>(name.c_str()));
    setTextEditable(text, list, true);
  }
  fixup_buttons(r, count == 0 ? FS_NOTHING_CHOSEN : FS_FILES_CHOSEN);
}

// Typing: a directory (ending in "/") cannot be added, anything else may be.
void selectionTyped(Widget text, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbLptoolFileSelnInfo*>(clientData);
  Boolean editable = True;
  XtVaGetValues(text, XmNeditable, &editable, nullptr);
  if (!editable) return;  // the list's own update of the text
  char* typed = XmTextFieldGetString(text);
  const std::string value = typed ? typed : "";
  XtFree(typed);
  fixup_buttons(r, !value.empty() && value.back() == '/' ? FS_NOTHING_CHOSEN : FS_FILES_CHOSEN);
}

// The process follows the dialog into its directory, so that relative
// names in the files field mean what the user sees here.
void directoryChanged(Widget, XtPointer clientData, XtPointer) {
  const std::string directory = dialogDirectory(static_cast<DtbLptoolFileSelnInfo*>(clientData));
  if (!directory.empty() && chdir(directory.c_str()) != 0) {
    // The dialog lists a folder that cannot be entered: keep the old one.
  }
}

void helpPressed(Widget, XtPointer, XtPointer) { dtb_show_help_volume_info(nullptr, "spoolsend", "pdhmultiple"); }

void unmapped(Widget, XtPointer, XtPointer) { _DtTurnOffHourGlass(dtb_get_toplevel_widget()); }

// ---- building -----------------------------------------------------------------------

void buildListArea(DtbLptoolFileSelnInfo* r) {
  Widget form = XtVaCreateManagedWidget("lpftp_form", xmFormWidgetClass, r->file_seln, nullptr);
  Widget title = label(form, "lpftp_label", 136, "Files to Print");
  XtVaSetValues(title, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);

  Arg areaArgs[] = {{const_cast<char*>(XmNverticalSpace), 1}, {const_cast<char*>(XmNhorizontalSpace), 4},
                    {const_cast<char*>(XmNalignment), XmALIGNMENT_BEGINNING}};
  Widget area = createIconDisplay(form, areaArgs, XtNumber(areaArgs));
  Widget window = XtParent(XtParent(area));  // the area sits in the scrolled window's clip window
  XtVaSetValues(window, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, title, XmNtopOffset, 4, XmNleftAttachment,
                XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, BUTTON_COLUMN, XmNheight,
                LIST_HEIGHT, nullptr);
  // The list looks like the text it is typed into.
  Pixel background = 0;
  XtVaGetValues(selectionText(r), XmNbackground, &background, nullptr);
  XtVaSetValues(area, XmNbackground, background, XmNuserData, nullptr, nullptr);
  XtVaSetValues(window, XmNbackground, background, nullptr);
  Widget clip = nullptr;
  XtVaGetValues(window, XmNclipWindow, &clip, nullptr);
  if (clip) XtVaSetValues(clip, XmNbackground, background, nullptr);

  Widget add = pushButton(form, "lpadd_button", 133, "Add");
  Widget del = pushButton(form, "lpdel_button", 134, "Delete");
  Widget reorder = label(form, "lpprodem_label", 135, "Reorder");
  XtVaSetValues(reorder, XmNalignment, XmALIGNMENT_CENTER, nullptr);  // over the arrows
  Widget up = XtVaCreateManagedWidget("lppro_button", xmArrowButtonWidgetClass, form, XmNarrowDirection,
                                      XmARROW_UP, XmNwidth, 32, XmNheight, 28, nullptr);
  Widget down = XtVaCreateManagedWidget("lpdem_button", xmArrowButtonWidgetClass, form, XmNarrowDirection,
                                        XmARROW_DOWN, XmNwidth, 32, XmNheight, 28, nullptr);
  const int left = -(BUTTON_COLUMN - 12);
  for (Widget w : {add, del, reorder})
    XtVaSetValues(w, XmNleftAttachment, XmATTACH_OPPOSITE_FORM, XmNleftOffset, left, XmNrightAttachment,
                  XmATTACH_FORM, nullptr);
  XtVaSetValues(add, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, window, nullptr);
  XtVaSetValues(del, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, add, XmNtopOffset, 6, nullptr);
  XtVaSetValues(reorder, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, del, XmNtopOffset, 10, nullptr);
  // The arrows side by side, centred under "Reorder".
  XtVaSetValues(up, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, reorder, XmNtopOffset, 4, XmNrightAttachment,
                XmATTACH_FORM, XmNrightOffset, (BUTTON_COLUMN - 12) / 2, nullptr);
  XtVaSetValues(down, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, up, XmNleftAttachment,
                XmATTACH_WIDGET, XmNleftWidget, up, XmNleftOffset, 4, nullptr);
  for (Widget w : {add, del, reorder, up, down}) XtSetSensitive(w, False);

  XtAddCallback(add, XmNactivateCallback, addPressed, r);
  XtAddCallback(del, XmNactivateCallback, lpdel_pressed, r);
  XtAddCallback(up, XmNactivateCallback, lpmove_pressed, reinterpret_cast<XtPointer>(-1L));
  XtAddCallback(down, XmNactivateCallback, lpmove_pressed, reinterpret_cast<XtPointer>(1L));
}

void connectSelectionBox(DtbLptoolFileSelnInfo* r) {
  Widget list = fileList(r);
  XtVaSetValues(list, XmNselectionPolicy, XmMULTIPLE_SELECT, nullptr);
  // A double click chooses like a click; it never closes the dialog.
  XtRemoveAllCallbacks(list, XmNdefaultActionCallback);
  XtAddCallback(list, XmNmultipleSelectionCallback, listSelectionChanged, r);

  static XtActionsRec actions[] = {{const_cast<char*>("lpAddTypedFiles"), enterAction}};
  XtAppAddActions(XtWidgetToApplicationContext(r->file_seln), actions, XtNumber(actions));
  static char enterTranslations[] =
      "<Key>Return: lpAddTypedFiles()\n<Key>KP_Enter: lpAddTypedFiles()\n<Key>osfActivate: lpAddTypedFiles()";
  Widget text = selectionText(r);
  XtVaSetValues(text, XmNcolumns, TEXT_COLUMNS, nullptr);
  XtVaSetValues(child(r->file_seln, XmDIALOG_FILTER_TEXT), XmNcolumns, TEXT_COLUMNS, nullptr);
  XtOverrideTranslations(text, XtParseTranslationTable(enterTranslations));
  XtAddCallback(text, XmNvalueChangedCallback, selectionTyped, r);

  XtAddCallback(child(r->file_seln, XmDIALOG_DIR_LIST), XmNdefaultActionCallback, directoryChanged, r);
  XtAddCallback(r->file_seln, XmNapplyCallback, directoryChanged, r);
  XtAddCallback(r->file_seln, XmNhelpCallback, helpPressed, r);
  XtAddCallback(r->file_seln, XmNunmapCallback, unmapped, r);
  XtAddCallback(r->file_seln, XmNokCallback, lpset_file_textfield, r);
}

}  // namespace

void dtbLptoolFileSelnInfo_clear(DtbLptoolFileSelnInfo* record) { *record = DtbLptoolFileSelnInfo{}; }

int dtb_lptool_file_seln_initialize(DtbLptoolFileSelnInfo* r, Widget parent) {
  if (r->initialized) return 0;
  Arg args[] = {{const_cast<char*>(XmNautoUnmanage), True}};
  r->file_seln = XmCreateFileSelectionDialog(parent, const_cast<char*>("dtb_lptool_file_seln"), args, XtNumber(args));
  if (!r->file_seln) return -1;
  r->initialized = True;
  r->file_seln_shell = XtParent(r->file_seln);
  XtVaSetValues(r->file_seln_shell, XmNtitle, LpText(SET, 138, "Choose File(s) to Print"), nullptr);
  buildListArea(r);
  connectSelectionBox(r);
  return 0;
}

Widget get_FS_widget(Widget fileSelectionBox, const char* name) {
  Widget form = fileSelectionBox ? XtNameToWidget(fileSelectionBox, "lpftp_form") : nullptr;
  if (!form) return nullptr;
  if (std::string(name) == "workAreaSW") {
    Widget window = XtNameToWidget(form, "workAreaSW");
    return window ? XtNameToWidget(window, "*workArea") : nullptr;
  }
  return XtNameToWidget(form, name);
}

void display_invldfilemsg(const char* name) { LpShowBadFile(name); }

void lpopen_filesel(Widget, XtPointer clientData, XtPointer) {
  auto* main = static_cast<DtbLptoolMainwindowInfo*>(clientData);
  _DtTurnOnHourGlass(dtb_get_toplevel_widget());
  DtbLptoolFileSelnInfo* r = &dtb_lptool_file_seln;
  if (dtb_lptool_file_seln_initialize(r, main->mainwindow) != 0) {
    _DtTurnOffHourGlass(dtb_get_toplevel_widget());
    return;
  }
  XtManageChild(r->file_seln);
}

void fixup_buttons(DtbLptoolFileSelnInfo* r, int mode) {
  Widget add = get_FS_widget(r->file_seln, "lpadd_button");
  Widget del = get_FS_widget(r->file_seln, "lpdel_button");
  Widget reorder = get_FS_widget(r->file_seln, "lpprodem_label");
  Widget up = get_FS_widget(r->file_seln, "lppro_button");
  Widget down = get_FS_widget(r->file_seln, "lpdem_button");
  Widget area = iconArea(r);
  XtSetSensitive(add, mode == FS_FILES_CHOSEN);
  for (Widget w : {del, reorder, up, down}) XtSetSensitive(w, mode == FS_ICON_SELECTED);
  XtPointer selected = nullptr;
  XtVaGetValues(area, XmNuserData, &selected, nullptr);
  if (mode == FS_ICON_SELECTED) {
    XtPointer data = nullptr;
    if (selected) XtVaGetValues(static_cast<Widget>(selected), XmNuserData, &data, nullptr);
    if (auto* file = static_cast<ChosenFile*>(data)) {
      if (!file->mayMoveUp) XtSetSensitive(up, False);
      if (!file->mayMoveDown) XtSetSensitive(down, False);
    }
    return;
  }
  if (selected) UnselectObject(static_cast<Widget>(selected));
  XtVaSetValues(area, XmNuserData, nullptr, nullptr);
}
