// Application builder support: the toplevel and the program's own directory,
// message dialogs, help dispatch, pixmap labels, layout helpers, popup menus.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/Xm.h>

#include <string>

// ---- Toplevel and program directory -------------------------------------

// Keeps the application's toplevel shell for later look-ups.
void dtb_save_toplevel_widget(Widget toplevel);
// The shell kept by dtb_save_toplevel_widget, or NULL.
Widget dtb_get_toplevel_widget();

// Keeps the program name (argv[0]) and works out the program's directory
// from it, PATH and PWD; adds "<dir>/%B:<dir>/%B.pm" to XMICONSEARCHPATH so
// that images beside the program are found.  Call before loading images.
void dtb_save_command(const char* argv0);
// The program name kept by dtb_save_command ("" before).
const char* dtb_get_command();
// The program's directory (absolute, no trailing "/"), or NULL when it could
// not be found.  The string stays owned by the layer.
const char* dtb_get_exe_dir();

// ---- Message dialogs ----------------------------------------------------

// Which button of a message dialog is the default one.
enum DtbDefaultButton {
  DTB_ACTION1_BUTTON = 0,
  DTB_ACTION2_BUTTON = 1,
  DTB_ACTION3_BUTTON = 2,
  DTB_CANCEL_BUTTON = 3,
  DTB_NONE = 4,
};

// The answer of a modal message dialog.
enum MessageAnswer {
  DTB_ANSWER_NONE = 0,     // closed by the window manager or destroyed
  DTB_ANSWER_ACTION1 = 1,
  DTB_ANSWER_ACTION2 = 2,
  DTB_ANSWER_ACTION3 = 3,
  DTB_ANSWER_CANCEL = 4,
};

// Message types: the values of XmNdialogType.
enum DtbMessageType {
  DTB_MESSAGE_ERROR = XmDIALOG_ERROR,              // 1
  DTB_MESSAGE_INFORMATION = XmDIALOG_INFORMATION,  // 2
  DTB_MESSAGE_QUESTION = XmDIALOG_QUESTION,        // 4
  DTB_MESSAGE_WARNING = XmDIALOG_WARNING,          // 5
};

// The description of a message dialog.  A record cleared to zero has no
// actions, no buttons, no help and the first action as default.  The record
// keeps the strings; the dialogs copy what they show.  An action without a
// label has no button.  The callbacks run with the dialog's message box as
// widget, the callback's client data, and the push button's call data.
struct DtbMessageData {
  Boolean initialized;
  unsigned char type;  // DtbMessageType
  XmString title;
  XmString message;
  XmString action1_label;
  XtCallbackProc action1_callback;
  XtPointer action1_client_data;
  XmString action2_label;
  XtCallbackProc action2_callback;
  XtPointer action2_client_data;
  XmString action3_label;
  XtCallbackProc action3_callback;
  XtPointer action3_client_data;
  Boolean cancel_button;
  Boolean help_button;
  const char* help_text;        // quick help, or NULL
  const char* help_volume;      // volume for the help text's More..., or NULL
  const char* help_locationID;  // location in that volume, or NULL
  DtbDefaultButton default_button;
};

// The help of a widget or of one showing of a message: a short text and/or
// a volume and location.  Every field may be NULL.
struct DtbObjectHelpData {
  const char* help_text;
  const char* help_volume;
  const char* help_locationID;
};

// Shows a modeless message dialog under the shell of parent (the toplevel
// when parent is NULL).  message, when not NULL, replaces the record's text;
// help, when not NULL, replaces the record's help.  Any button but Help runs
// the record's callback of that button and destroys the dialog.  Returns the
// message box widget, or NULL when the record or parent is unusable.
Widget dtb_show_message(Widget parent, DtbMessageData* record, XmString message,
                        DtbObjectHelpData* help);

// The same dialog, application-modal: returns once it is answered, with the
// MessageAnswer (1-3 actions, 4 Cancel, 0 closed by the window manager).
// dialog_out, when not NULL, receives NULL (the dialog is destroyed on
// return).
int dtb_show_modal_message(Widget parent, DtbMessageData* record, XmString message,
                           DtbObjectHelpData* help, Widget* dialog_out);

// ---- Help ---------------------------------------------------------------

// XmNhelpCallback procedure: client data is a DtbObjectHelpData*.  With a
// help text shows quick help (with a way to the volume), otherwise the
// volume at the location.
void dtb_help_dispatch(Widget widget, XtPointer client_data, XtPointer call_data);
// Shows the help viewer at a topic of a volume, titled title (or the
// topic's title when NULL).
void dtb_show_help_volume_info(const char* title, const char* volume, const char* location);
// Lets the user pick a widget of the program with the question-mark cursor
// and runs the help callbacks of it or its nearest ancestor that has some.
void dtb_do_onitem_help();

// ---- Images -------------------------------------------------------------

// Loads the image file name (looked up along XMICONSEARCHPATH) into a pixmap
// in the widget's colours and depth; 0 and *pixmap_out set, or -1 (then
// *pixmap_out is XmUNSPECIFIED_PIXMAP).  The mask of the image is
// XmeGetMask(screen, the same name).  Pixmaps stay cached by Motif.
int dtb_cvt_image_file_to_pixmap(Widget widget, const char* name, Pixmap* pixmap_out);
// Makes a label, button or toggle show pixmaps (insensitive may be
// XmUNSPECIFIED_PIXMAP).  Returns 0, or -1 for a NULL widget.
int dtb_set_label_pixmaps(Widget widget, Pixmap label, Pixmap insensitive);
// Loads an image and shows it on a label, button or toggle; on a shell it
// becomes the window manager's icon.  0, or -1 when the image is missing.
int dtb_set_label_from_image_file(Widget widget, const char* name);

// ---- Layout -------------------------------------------------------------

enum DtbGroupType {
  DTB_GROUP_COLUMN,  // children one under the other
  DTB_GROUP_ROW,     // children side by side
};
enum DtbAlignment {
  DTB_ALIGN_BEGINNING,  // left edges (column) or top edges (row)
  DTB_ALIGN_CENTER,
  DTB_ALIGN_END,
  DTB_ALIGN_FILL,       // equal widths (column) or heights (row)
};
// Aligns the managed children of a form or row column group, in creation
// order, spacing pixels apart.  0, or -1 for a group of another class.
int dtb_children_align(Widget group, DtbGroupType type, DtbAlignment alignment, int spacing);

enum DtbCenterType {
  DTB_CENTER_HORIZONTAL = 1,
  DTB_CENTER_VERTICAL = 2,
  DTB_CENTER_BOTH = 3,
};
// Centres a child of a form in it (position attachments at 50 % with half
// its size as offset).  0, or -1 when the parent is no form.
int dtb_center(Widget child, DtbCenterType type);
// Takes the keyboard focus away from the sashes of a paned window.
void dtb_remove_sash_focus(Widget paned_window);

// ---- Dialog frames ------------------------------------------------------

// The parts of a dialog as the builder lays it out: a dialog shell, its
// form (which its buttons do not unmanage), and a paned window with the
// work form above the button panel (positions 0 to 100, not resized with
// the dialog).
struct DtbDialogFrame {
  Widget shell, shellform, panedwin, workForm, buttonPanel;
};
struct DtbDialogFrameSpec {
  const char* shellName;  // the form is named after it with "_shellform"
  const char* title;
  const char* panedName;
  const char* formName;
  const char* panelName;
  unsigned char deleteResponse;  // what the window manager's close does
  int paneSpacing;               // pixels between the panes; < 0 the paned window's own
};
// Builds the frame under parentShell; the form stays unmanaged (managing
// it shows the dialog).
DtbDialogFrame dtb_create_dialog_frame(Widget parentShell, const DtbDialogFrameSpec& spec);
// A managed push button of a button panel from position left to right,
// margin pixels from the panel's top and bottom.
Widget dtb_create_panel_button(Widget panel, const char* name, XmString label, int left, int right, int margin);

// ---- Popup menus --------------------------------------------------------

// Button 3 on widget, also over its children, posts the popup menu.
void dtb_popup_menu_register(Widget popup_menu, Widget widget);
