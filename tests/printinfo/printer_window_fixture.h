// Printer windows built in the test's own process on Xvfb, against the CUPS
// sandbox: opening and closing them, their tabs and job rows driven by real
// pointer and key input, and what the servers say of their printers and jobs.
#pragma once

#include "domain_window_fixture.h"

#include <cups/cups.h>

#include <string>
#include <vector>

#include "printer.h"
#include "printer_private.h"

namespace tavelin::test {

// "127.0.0.1:port" of a sandbox server.
std::string hostOf(const std::string& server);
// Stops or starts a printer's output on the server (its jobs then wait).
void setPrinterStopped(const std::string& server, const std::string& printer, bool stopped);

// An instance of a logical printer with the user's rights on it; the
// caller frees it.
ObjectInstance* printerInstance(const std::string& server, const std::string& name);
// Opens the printer's window as a double click on its entry does, and
// waits until it is on the screen.
DtbPrinterPrintermainInfo* openPrinter(const std::string& server, const std::string& name);
// Closes it as Printer > Close does.
void closePrinter(DtbPrinterPrintermainInfo* record);

std::string labelText(Widget label);
std::string textOf(Widget text);

// A real click on a tab of the window.
void clickTab(DtbPrinterPrintermainInfo* record, int tab);
// True once the job list has a state and no load runs.
bool jobsLoaded(DtbPrinterPrintermainInfo* record);
// The job row whose id column reads "server:id", or NULL.
Widget jobRow(DtbPrinterPrintermainInfo* record, const std::string& server, int id);
// Selects one job row with a real click.
void selectRow(Widget row);
// Adds a row to the selection with a Ctrl click.
void extendSelection(Widget row);
// A menu item chosen with the pointer: the cascade, then the item once the
// menu is up.
void chooseItem(Widget cascade, Widget item);
// The tool bar's button at a position of the tool bar (TOOLBAR_REFRESH, ...).
Widget toolbarButton(DtbPrinterPrintermainInfo* record, long position);
// Chooses an item of the window's "Selected" menu with the keyboard: the
// first Down reaches Properties, each of `downs` further Downs one active
// item on.
void chooseSelected(DtbPrinterPrintermainInfo* record, int downs);

// One integer or boolean attribute of a printer or of one of its jobs as
// the scheduler has it (-1 when absent).
int ippInteger(const std::string& server, ipp_op_t operation, const char* uri, const char* attribute, int jobId = 0);
int jobState(const std::string& server, const std::string& printer, int id);

}  // namespace tavelin::test
