// The desktop actions of a printer: print on it ("Print" with PDPRINTER set
// for the call) and open its window ("spoolview" with its name).
#include "gui_desktop.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "busy.h"
#include "desktop_actions_private.h"
#include "desktop.h"
#include "value_helpers_private.h"

namespace {

// The busy cursor over the widget's shell for the life of the object.
class BusyCursor {
 public:
  explicit BusyCursor(Widget widget) : widget_(widget) {
    if (widget_) _DtTurnOnHourGlass(widget_);
  }
  ~BusyCursor() {
    if (widget_) _DtTurnOffHourGlass(widget_);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Widget widget_;
};

struct HostName {
  char* name = GuiGetLocalHostName();
  ~HostName() { XtFree(name); }
};

}  // namespace

ScopedPrinterVariable::ScopedPrinterVariable(const std::string& printer) {
  // setenv keeps its own copies, so the entries stay valid however long the
  // name is.
  const char* current = std::getenv("PDPRINTER");
  hadValue_ = current != nullptr;
  former_ = current ? current : "";
  setenv("PDPRINTER", printer.c_str(), 1);
}

ScopedPrinterVariable::~ScopedPrinterVariable() { setenv("PDPRINTER", hadValue_ ? former_.c_str() : "", 1); }

void GUI_InvokePrintDtAction(StatusList status, const ObjectInstance* printer, Widget widget) {
  if (!printer) return;
  const std::optional<std::string> name = identificationName(status, printer->identification);
  if (!name) return;
  BusyCursor busy(widget);
  ScopedPrinterVariable printerVariable(*name);
  HostName host;
  DtActionInvoke(widget, "Print", nullptr, 0, nullptr, host.name, nullptr, True, nullptr, nullptr);
}

void GUI_InvokePrintInfoDtAction(const char* printerName, Widget widget) {
  if (!printerName) return;
  BusyCursor busy(widget);
  std::string copy = printerName;
  DtActionArg argument{};
  argument.argClass = DtACTION_FILE;
  argument.u.file.name = copy.data();
  HostName host;
  DtActionInvoke(widget, "spoolview", &argument, 1, nullptr, host.name, nullptr, True, nullptr, nullptr);
}
