// The domain window's keys of the tool-state file and the module variables
// that hold them between the file and the window.
#include <cstdlib>

#include "gui_filters.h"
#include "spoolview.h"
#include "tool_state.h"
#include "window_settings.h"

// The values here are the defaults that hold until Domain_RestoreYourSelf reads the file;
// Domain_SaveYourSelf writes the current ones back. Both use the same key names, so a key must be
// changed in both places. The owner of the job filter has no key: it is worked out again at each
// restore from the filter method.
unsigned char ToolBar = 1;
unsigned char StatusWindow = 1;
int DefaultTab = 1;
int DomainPrinterViewMethod = 1;
int DomainPrinterSortMethod = 1;
int DomainPrinterFilterMethod = FILTER_FLAG_NONE;
char* DomainPrinterFilterName = nullptr;
int DomainPrinterFilterStatus = 0;
int DomainJobViewMethod = 3;
int DomainJobSortMethod = 3;
int DomainJobFilterMethod = FILTER_FLAG_ALL | FILTER_FLAG_OWNER;
char* DomainJobFilterName = nullptr;
int DomainJobFilterStatus = 0;
// Released with std::free on restore, so it may hold only null or a string from malloc.
char* DomainJobFilterOwner = nullptr;

namespace {

// The filter keys are written only when the list is filtered.
void saveFilter(const char* method, const char* status, const char* name, int flags, int state,
                const char* pattern) {
  // Written even for an unfiltered list, so that the file records that there is no filter.
  SaveNumber(method, flags);
  // The mask keeps the low three bits, for example 13 & 7 = 5, so higher bits have no say in
  // whether status and name are written.
  if ((flags & 7) == FILTER_FLAG_NONE) return;
  SaveNumber(status, state);
  if (pattern) Save(name, pattern);
}

}  // namespace

void Domain_SaveYourSelf() {
  SaveFlag("DomainToolBar", ToolBar);
  SaveFlag("DomainStatusWindow", StatusWindow);
  SaveFlag("SaveOnExit", SaveToolStateValue);
  SaveNumber("DomainTab", DefaultTab);
  SaveNumber("DomainPrinterTabView", DomainPrinterViewMethod);
  SaveNumber("DomainPrinterTabSort", DomainPrinterSortMethod);
  saveFilter("DomainPrinterTabFilterMethod", "DomainPrinterTabFilterStatus", "DomainPrinterTabFilterName",
             DomainPrinterFilterMethod, DomainPrinterFilterStatus, DomainPrinterFilterName);
  SaveNumber("DomainJobTabView", DomainJobViewMethod);
  SaveNumber("DomainJobTabSort", DomainJobSortMethod);
  saveFilter("DomainJobTabFilterMethod", "DomainJobTabFilterStatus", "DomainJobTabFilterName",
             DomainJobFilterMethod, DomainJobFilterStatus, DomainJobFilterName);
}

// Numbers are passed with their range: 1 to 2 for the tab, 1 to 3 for views, 1 to 6 for sort
// orders.
void Domain_RestoreYourSelf() {
  restoreFlag("DomainToolBar", &ToolBar);
  restoreFlag("DomainStatusWindow", &StatusWindow);
  restoreFlag("SaveOnExit", &SaveToolStateValue);
  restoreNumber("DomainTab", &DefaultTab, 1, 2);
  restoreNumber("DomainPrinterTabView", &DomainPrinterViewMethod, 1, 3);
  restoreNumber("DomainJobTabView", &DomainJobViewMethod, 1, 3);
  restoreNumber("DomainPrinterTabSort", &DomainPrinterSortMethod, 1, 6);
  restoreNumber("DomainJobTabSort", &DomainJobSortMethod, 1, 6);
  restoreNumber("DomainPrinterTabFilterMethod", &DomainPrinterFilterMethod, 0, 255);
  restoreText("DomainPrinterTabFilterName", &DomainPrinterFilterName);
  restoreNumber("DomainPrinterTabFilterStatus", &DomainPrinterFilterStatus, 0, 10);
  // Must be read before the owner is set at the end, which depends on this value.
  restoreNumber("DomainJobTabFilterMethod", &DomainJobFilterMethod, 0, 255);
  restoreText("DomainJobTabFilterName", &DomainJobFilterName);
  restoreNumber("DomainJobTabFilterStatus", &DomainJobFilterStatus, 0, 10);
  // Frees the name from an earlier restore; on the first call the pointer is null, which std::free
  // accepts.
  std::free(DomainJobFilterOwner);
  // Without the owner flag the name is null, so no owner from an earlier restore lingers.
  DomainJobFilterOwner = (DomainJobFilterMethod & FILTER_FLAG_OWNER) ? effectiveLoginName() : nullptr;
}
