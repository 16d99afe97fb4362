// The Files page of the "Print Job Details" dialog: one icon per file of a
// job of two or more files, remade at every popup, and "Edit File
// Attributes..." (button and popup menu item) that opens the File Settings
// dialog of the icon last selected.
#include "details.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "file_settings.h"
#include "gui_registry.h"
#include "lp_widgets.h"

namespace {

// Shows the job's files as selectable icons and opens the settings of the selected one.
// setup_doc_controlpane builds the page once; details_refresh_files then counts the files at each
// popup, drops the old selection and has GetDocs call CreateFileIcon per file. The selection is a
// linked list in the button's XmNuserData, written by DocIconArmCallback and read by
// openDoc_activate_cb. The button and the menu item share one callback and are made sensitive
// together.
constexpr int SET = 4;  // the details dialog's catalogue set

// Null when the page has not been built. The scrolled window, not the area, is what the record
// keeps, so the area is reached through the window's XmNuserData.
Widget fileArea(DtbDetailsDtlDialogInfo* r) {
  XtPointer area = nullptr;
  if (r->docTable_controlpane) XtVaGetValues(r->docTable_controlpane, XmNuserData, &area, nullptr);
  return static_cast<Widget>(area);
}

// Forgets the selection without touching its icons, which may be on their way out.
void forgetSelection(DtbDetailsDtlDialogInfo* r) {
  XtPointer head = nullptr;
  XtVaGetValues(r->openDoc_button, XmNuserData, &head, nullptr);
  for (auto* node = static_cast<SelectionList*>(head); node;) {
    // The node is owned until the end of the turn, so its next pointer is read before it is
    // deleted. The nodes must therefore come from new.
    std::unique_ptr<SelectionList> owned(node);
    node = node->next;
  }
  // Without this the button would keep a pointer to freed nodes.
  XtVaSetValues(r->openDoc_button, XmNuserData, nullptr, nullptr);
}

void selectionGone(Widget button, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // During event dispatch Xt puts off destroy callbacks, so the record may already be cleared or
  // hold a newer dialog's button. The comparison keeps this callback from touching either.
  if (r->openDoc_button == button) forgetSelection(r);
}

void setEditSensitive(DtbDetailsDtlDialogInfo* r, bool sensitive) {
  XtSetSensitive(r->openDoc_button, sensitive);
  XtSetSensitive(r->Edit_File_Attributes_item, sensitive);
}

}  // namespace

// The button is made first because the scrolled window's bottom edge is attached to it. The page
// form must already be in the record.
void setup_doc_controlpane(DtbDetailsDtlDialogInfo* r) {
  Widget pageForm = r->files_controlpane;
  XmString text = LpXmText(SET, 134, "Edit File Attributes...");
  r->openDoc_button = XtVaCreateManagedWidget("openDoc_button", xmPushButtonWidgetClass, pageForm, XmNlabelString,
                                              text, XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                              XmATTACH_FORM, XmNuserData, nullptr, nullptr);
  XtAddCallback(r->openDoc_button, XmNactivateCallback, openDoc_activate_cb, r);
  // The list belongs to the button, so it is freed when the button is destroyed.
  XtAddCallback(r->openDoc_button, XmNdestroyCallback, selectionGone, r);

  // The icons lie on the select colour of the page's background.
  Colormap colormap = 0;
  Pixel background = 0, foreground = 0;
  XtVaGetValues(pageForm, XmNcolormap, &colormap, XmNbackground, &background, XmNforeground, &foreground, nullptr);
  // The background serves as the starting value until XmGetColors supplies the select colour.
  Pixel select = background;
  XmGetColors(XtScreen(pageForm), colormap, background, nullptr, nullptr, nullptr, &select);
  Arg args[] = {{const_cast<char*>(XmNmarginWidth), 5},
                {const_cast<char*>(XmNalignment), XmALIGNMENT_BEGINNING},
                {const_cast<char*>(XmNverticalSpace), 2},
                {const_cast<char*>(XmNbackground), static_cast<XtArgVal>(select)},
                {const_cast<char*>(XmNforeground), static_cast<XtArgVal>(foreground)}};
  Widget area = GuiCreateScrolledWorkArea(pageForm, const_cast<char*>("files"), args, XtNumber(args));
  Widget window = XtParent(XtParent(area));  // the area sits in the scrolled window's clip window
  XtVaSetValues(window, XmNbackground, select, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget,
                r->openDoc_button, XmNbottomOffset, 10, nullptr);
  Widget clip = nullptr;
  XtVaGetValues(window, XmNclipWindow, &clip, nullptr);
  if (clip) XtVaSetValues(clip, XmNbackground, select, nullptr);
  XtVaSetValues(area, XmNuserData, nullptr, nullptr);
  XtManageChild(area);
  r->docTable_controlpane = window;
  // This is the link fileArea follows from the window to the icons' parent.
  XtVaSetValues(window, XmNuserData, area, nullptr);

  r->docTable_menu = XmCreatePopupMenu(area, const_cast<char*>("docTable_controlpane_docTable_menu"), nullptr, 0);
  r->Edit_File_Attributes_item = XtVaCreateManagedWidget("Edit_File_Attributes_item", xmPushButtonWidgetClass,
                                                         r->docTable_menu, XmNlabelString, text, nullptr);
  // Both widgets have taken the label by now, since Motif copies a compound string set as a
  // resource.
  XmStringFree(text);
  XtAddCallback(r->Edit_File_Attributes_item, XmNactivateCallback, openDoc_activate_cb, r);
  dtb_popup_menu_register(r->docTable_menu, area);
  // Nothing is selected yet, so there is nothing to edit.
  setEditSensitive(r, false);
}

// Two files bring the Files button up and the icons in; with one file or none the button is
// hidden, and an open Files page gives way to category 4, Image.
void details_refresh_files(DtbDetailsDtlDialogInfo* r) {
  wchar_t* list = LpReadFileList();
  int count = 0;
  IterateFiles(list, CountFiles, &count, nullptr);
  XtFree(reinterpret_cast<char*>(list));
  // Done before GetDocs makes new icons, so that no node still refers to an icon of the last
  // popup.
  forgetSelection(r);
  // Index 7 is category 8, Files.
  Widget filesButton = r->category_button[7];
  if (count >= 2) {
    XtManageChild(filesButton);
    GetDocs(fileArea(r), CreateFileIcon);
  } else {
    XtUnmanageChild(filesButton);
    // A page left open for an earlier list of files is not shown for this one.
    if (XtIsManaged(r->files_controlpane)) details_choose_category(r, 4);
  }
  setEditSensitive(r, false);
}

int CreateFileIcon(char* name, void* argument) {
  // The icon gets its own copy of the name, because the caller's string need not outlive this
  // call; destroy_icon_cb frees it.
  Widget icon = LpFileIcon(static_cast<Widget>(argument), name, "doc.m.pm", strdup(name));
  XtAddCallback(icon, XmNdoubleClickCallback, LPDocsIconActivateCallback, nullptr);
  // The iteration hands over just the name and the area, so the record is taken from the global.
  XtAddCallback(icon, XmNsingleClickCallback, DocIconArmCallback, &dtb_details_dtl_dialog);
  XtAddCallback(icon, XmNdestroyCallback, destroy_icon_cb, nullptr);
  return 0;
}

void destroy_icon_cb(Widget icon, XtPointer, XtPointer) {
  XtPointer name = nullptr;
  XtVaGetValues(icon, XmNuserData, &name, nullptr);
  // The name was made by strdup, hence free and not XtFree. Clearing XmNuserData afterwards leaves
  // no pointer to it.
  std::free(name);
  XtVaSetValues(icon, XmNuserData, nullptr, nullptr);
}

void DocIconArmCallback(Widget icon, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  SetNewSelectedTableItem(r->openDoc_button, icon, False);
  // Judged from the count after the change, so a click that leaves nothing selected disables
  // editing again.
  setEditSensitive(r, SelectedItemCount(r->openDoc_button) >= 1);
}

void openDoc_activate_cb(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // Calls the icon's own double-click callback, so the button, the menu and a double click open
  // the same dialog. Without a selection nothing happens.
  if (Widget icon = GetLastSelectedWidget(r->openDoc_button)) LPDocsIconActivateCallback(icon, nullptr, nullptr);
}
