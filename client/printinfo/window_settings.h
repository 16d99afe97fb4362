// The window modules' settings as the tool-state file keeps them: the
// values restored at start-up, replaced by a window when it is left.
#pragma once

// Domain window.
extern unsigned char ToolBar;       // tool bar shown
extern unsigned char StatusWindow;  // message area shown
extern int DefaultTab;              // 1 "Printers", 2 "Submitted Jobs"
extern int DomainPrinterViewMethod, DomainPrinterSortMethod, DomainPrinterFilterMethod;
extern char* DomainPrinterFilterName;  // malloc'd, or NULL
extern int DomainPrinterFilterStatus;
extern int DomainJobViewMethod, DomainJobSortMethod, DomainJobFilterMethod;
extern char* DomainJobFilterName;   // malloc'd, or NULL
extern int DomainJobFilterStatus;
extern char* DomainJobFilterOwner;  // malloc'd login name, or NULL

// Printer window.
extern unsigned char PrinterStatusWindow, PrinterToolBar;
extern int PrinterDefaultTab, PrinterDeviceTabView, PrinterDeviceTabSort;
extern int PrinterJobTabView, PrinterJobTabSort, PrinterJobTabFilterMethod, PrinterJobTabFilterStatus;
extern char* PrinterJobTabFilterName;   // malloc'd, or NULL
extern char* PrinterJobTabFilterOwner;  // malloc'd, or NULL (":" the current user)

// Job window.
extern unsigned char JobStatusWindow;
extern int JobDefaultTab;

// Readers of one key shared by the modules: a present key replaces the
// value; a number outside [low, high] is ignored, so that a damaged file
// leaves the defaults.
void restoreFlag(const char* key, unsigned char* flag);
void restoreNumber(const char* key, int* number, int low, int high);
void restoreText(const char* key, char** text);
// Replaces *text by a copy of value (NULL frees it).
void replaceText(char** text, const char* value);
// The login name of the effective user, malloc'd, or NULL.
char* effectiveLoginName();
