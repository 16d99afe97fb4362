// Whether a printer named at start-up ("-d", PDPRINTER, LPDEST) can take
// jobs: the name service must know it as a logical printer.
#include "spoolsend.h"

#include <string>

#include "spoolbase.h"

int validate_printer(const char* name) {
  NSObject* object = nullptr;
  const bool found = NS_GetObject(0, name, 0, &object) == 0 && object;
  // Jobs go to logical printers: a device, a queue or a server of that name
  // is not a printer to submit to.
  const bool accepted = found && object->objectClass == NS_CLASS_LOGICAL_PRINTER;
  if (found) NS_FreeObject(object);
  if (accepted) return 1;

  const std::string format = LpText(3, 140, "Error - \"%s\" is not\nthe name of a valid printer");
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, "%s") == 0) {
      text += name;
      ++i;
    } else {
      text += format[i];
    }
  }
  XmString message = LpXmString(text.c_str());
  dtb_show_message(dtb_get_toplevel_widget(), &dtb_lptool_invalid_printer_message, message, nullptr);
  XmStringFree(message);
  return 0;
}
