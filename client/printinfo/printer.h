// The printer window: one window per printer the user opens, with its
// properties and devices, the default settings its initial-value job and
// document give to new jobs, and the jobs submitted to it.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dtb.h"
#include "gui_objects.h"

// Positions in the Printer menu.
enum PrinterItem { PRINTER_SAVE, PRINTER_PRINT, PRINTER_DISABLE, PRINTER_SEPARATOR, PRINTER_CLOSE };
// Positions in the Selected menu and in the job popup menu.
enum JobItem {
  JOB_SEPARATOR_TOP,
  JOB_PROPERTIES,
  JOB_PAUSE,
  JOB_RESUME,
  JOB_PROMOTE,
  JOB_RESUBMIT,
  JOB_SEPARATOR_CANCEL,
  JOB_CANCEL,
  JOB_ITEM_COUNT
};
// The last entry of the Help menu.
constexpr int PRINTER_HELP_ABOUT = 10;
// The window's tabs and the settings categories.
enum PrinterTab { PRINTER_TAB_PROPERTIES = 1, PRINTER_TAB_SETTINGS = 2, PRINTER_TAB_JOBS = 3 };
enum SettingsCategory {
  CATEGORY_PACKAGING = 1,
  CATEGORY_CONTROLS,
  CATEGORY_IMAGE,
  CATEGORY_LAYOUT,
  CATEGORY_OUTPUT,
  CATEGORY_COUNT = CATEGORY_OUTPUT
};

// The record of one printer window; the initialised flag and the shell
// come first, as in every window record of the program.
struct DtbPrinterPrintermainInfo {
  Boolean initialized;
  Widget printermain;  // the shell
  Widget mainwin;
  Widget printermain_form;
  Widget menubar;
  Widget menubar_Printer_item, menubar_Selected_item, menubar_View_item, menubar_Tools_item,
      menubar_Options_item, menubar_Help_item;
  Widget toolbar;
  Widget printermain_footer;
  Widget Printer_menu;
  Widget Printer_menu_items[5];
  Widget Selected_menu;
  Widget Selected_menu_items[JOB_ITEM_COUNT];
  // Icons, Tree, Details, separator, Sort, separator, Filter..., separator,
  // Refresh.
  Widget View_menu;
  Widget View_menu_items[9];
  Widget Sort_menu;
  Widget Tools_menu, Tools_menu_Event_Notification_item;
  Widget Options_menu, Options_menu_Tool_Bar_item, Options_menu_Status_Window_item;
  // Overview, separator, Table Of Contents, Tasks, Reference, Concepts, On
  // Item, separator, Using Help, separator, About (PRINTER_HELP_ABOUT).
  Widget Help_menu;
  Widget Help_menu_items[PRINTER_HELP_ABOUT + 1];
  Widget tabs;  // the tab set's page form
  // The window's printer: its own copy, stored by the opener.
  ObjectInstance* printer;

  // Tab 1: properties.
  Widget status_controlpane;
  Widget info_frame, info_frame_label, name_label, name_value, status_label, status_value;
  Widget assoc_frame, assoc_frame_label, spooler_label, spooler_value;
  Widget devices_label, devices;  // devices: the device icon area
  Widget description_separator, description_button, description_textpane;

  // Tab 2: default settings.
  Widget settings_controlpane, settings_form, settings_group, settings_separator, settings_layers;
  Widget category_buttons[CATEGORY_COUNT];
  Widget category_pages[CATEGORY_COUNT];
  // Packaging.
  Widget job_sheets_label, job_sheets, job_sheets_Changed_line;
  Widget document_sheets_label, document_sheets, document_sheets_Changed_line;
  Widget output_bin_label, output_bin, output_bin_Changed_line;
  // Controls.
  Widget retention_label, retention, retention_hours, retention_Changed_line;
  Widget requested_device_label, requested_device, requested_device_Changed_line;
  // Image.
  Widget sides_frame, sides_frame_label, sides, sides_picture, sides_Changed_line;
  Widget shift_frame, shift_toggle, shift_group, x_shift_label, x_shift, y_shift_label, y_shift;
  // Layout.
  Widget orientation_frame, orientation_frame_label, orientation, orientation_picture, orientation_radio,
      portrait, landscape, portrait_rotated, landscape_rotated, orientation_Changed_line;
  Widget layout_frame, layout_frame_label, number_up, number_up_Changed_line;
  // Output.
  Widget input_tray_label, input_tray, input_tray_Changed_line;
  Widget finishing_label, finishing, finishing_Changed_line;
  Widget media_label, media, media_Changed_line;
  Widget document_format_label, document_format, document_format_Changed_line;
  Widget copies_label, copies, copies_Changed_line;

  // Tab 3: submitted jobs.
  Widget jobs_controlpane, jobs_table_controlpane;
  Widget jobs_menu;
  Widget jobs_menu_items[JOB_ITEM_COUNT];

  // Footer.
  Widget footer_Message_menu, footer_Message_menu_Clear_Messages_item;
  Widget messageArea_scrolledwin, messageArea_textpane;
  Widget picture;  // a GuiIcon with the printer's state
};

// The unsaved-changes question of the module.
extern DtbMessageData dtb_printer_unsaved;

void dtbPrinterPrintermainInfo_clear(DtbPrinterPrintermainInfo* record);
// Builds the window once under parent (the record's shell unless it is
// set): 0, or -1 when a widget could not be made.
int dtb_printer_printermain_initialize(DtbPrinterPrintermainInfo* record, Widget parent);
int dtb_printer_unsaved_initialize(DtbMessageData* record);

// Opens the window of a printer (the instance is copied) under the toplevel
// shell, or raises it when one is open; its record.
DtbPrinterPrintermainInfo* printer_openWindow(const ObjectInstance* printer);
// Builds the window of a printer named at start-up in the toplevel shell;
// the record takes the instance.
DtbPrinterPrintermainInfo* printer_openInToplevel(ObjectInstance* printer);

// Flag 1: the properties, devices and default settings are read again;
// flag 2: the job list reloads when kind is NULL or points to a job, and
// the tool bar's action buttons follow the selection.
void printer_refresh(DtbPrinterPrintermainInfo* record, int flags, const ObjectKind* kind);
// Close (widget NULL when closing at exit).
void printer_File_menu_Close_item_CB1(Widget widget, XtPointer record, XtPointer callData);
void printer_File_menu_Disable_item_CB1(Widget item, XtPointer record, XtPointer callData);
void printer_settingsApply(Widget widget, XtPointer record, XtPointer callData);
// Reloads the job lists of every open printer window (after an operation
// on a job of kind).
void printer_refreshAllJobLists(ObjectKind kind);
// Closes every open printer window as at exit.
void printer_closeAll();
