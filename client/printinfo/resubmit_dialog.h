// "Choose New Printer": moves the selected jobs (or queues) to another
// printer of the same server, one resubmit request per selected entry.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dtb.h"
#include "gui_objects.h"

struct DtbResubmitResubmitDialogInfo {
  unsigned char initialized;
  Widget dialog;
  Widget dialog_shellform;
  Widget panedwin;
  Widget work_form;  // user data: the head of the opener's SelectionList
  Widget button_panel;
  Widget ctrl_pane;
  Widget printer_list_scrolledwin;
  Widget printer_list;  // user data: the WidgetValueData of the names listed
  Widget info_text;
  Widget from_label;
  Widget from_picture;
  Widget to_label;  // user data: the opener's message area
  Widget from_name_textfield;
  Widget ok_button, cancel_button, help_button;
};

extern DtbResubmitResubmitDialogInfo dtb_resubmit_resubmit_dialog;
extern DtbMessageData dtb_resubmit_choose_printer;
extern DtbMessageData dtb_resubmit_needpause;

void dtbResubmitResubmitDialogInfo_clear(DtbResubmitResubmitDialogInfo* record);
int dtb_resubmit_resubmit_dialog_initialize(DtbResubmitResubmitDialogInfo* record, Widget parent);
int dtb_resubmit_choose_printer_initialize(DtbMessageData* record);
int dtb_resubmit_needpause_initialize(DtbMessageData* record);

// Opens the dialog for the selection kept on selectionMenu's user data;
// errors of the moves go to messageArea.
void ShowResubmitDialog(Widget parent, Widget selectionMenu, Widget messageArea);
// OK, and a double click in the printer list.
void resubmit_ok_cb(Widget widget, XtPointer record, XtPointer callData);
// 1 when the queue is paused and disabled, or was made so after asking.
int checkQueueState(Widget parent, const ObjectInstance* queue);
void resubmit_printer_list_CB1(Widget list, XtPointer record, XtPointer callData);
void resubmit_cancel_dialog_button_CB1(Widget button, XtPointer record, XtPointer callData);
void resubmit_resubmit_dialog_CB1(Widget shell, XtPointer record, XtPointer callData);
