// The local host name without its domain, and the user's default printer.
#include "gui_desktop.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gui_strings.h"
#include "gui_values.h"
#include "value_helpers_private.h"

namespace {

// The cache of the name, filled on first use.
constexpr size_t kHostNameSize = 257;
// Holds a usable name only once hostNameKnown is set; a failed lookup leaves that false, so the
// next call tries again.
char hostName[kHostNameSize];
bool hostNameKnown = false;

}  // namespace

char* GuiGetLocalHostName() {
  if (!hostNameKnown) {
    if (gethostname(hostName, kHostNameSize - 1) != 0) return nullptr;
    hostName[kHostNameSize - 1] = '\0';
    if (char* dot = const_cast<char*>(GUI_strchr(hostName, '.'))) *dot = '\0';
    hostNameKnown = true;
  }
  return XtNewString(hostName);
}

// PDPRINTER wins over LPDEST whenever it is set, even to an empty text. The comparison is exact,
// including case.
int GUI_IsDefaultPrinter(StatusList status, const AttrValue* printerName) {
  const char* wanted = std::getenv("PDPRINTER");
  if (!wanted) wanted = std::getenv("LPDEST");
  if (!wanted || !printerName) return 0;
  const std::optional<std::string> name = simpleNameText(status, printerName);
  if (name) return *name == wanted ? 1 : 0;
  char* text = nullptr;
  int same = 0;
  if (GUI_DPAToText(status, printerName, &text) == 0 && text) same = std::strcmp(text, wanted) == 0;
  std::free(text);
  return same;
}
