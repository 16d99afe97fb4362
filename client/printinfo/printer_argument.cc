// A printer named at start-up: checked in the name space and on its
// server before its window is opened; the reasons it cannot be shown end
// the program.
#include "gui_motif.h"  // before the other X headers

#include <cstdio>
#include <cstring>
#include <string>

#include "domain.h"
#include "gui_operations.h"
#include "printer.h"
#include "printvalue.h"
#include "spoolbase.h"
#include "spoolview.h"

namespace {

// The format filled with the printer's name.
std::string formatted(const char* format, const char* name) {
  const int size = std::snprintf(nullptr, 0, format, name);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  std::snprintf(text.data(), text.size() + 1, format, name);
  return text;
}

AttrValue* simpleName(const char* text) {
  AttrValue* value = nullptr;
  if (CC_AVCreateSimpleName(*GuiStatus, &value, 5, text, static_cast<uint16_t>(std::strlen(text))) != PS_OK)
    return nullptr;
  return value;
}

}  // namespace

void GetObjectInfo(const char* printerName, void** printerRecord) {
  if (printerRecord) *printerRecord = nullptr;
  const size_t length = std::strlen(printerName);
  if (length > 0xffff) DisplayErrorAndExit(formatted(catText(1, 29, "%s does not exist.\n"), printerName).c_str());

  AttrValue* identification = nullptr;
  AttrValue* name = simpleName(printerName);
  if (name) CC_AVCreateObjIdentification(*GuiStatus, &identification, name);
  if (name) CC_AVDel(*GuiStatus, name);
  ObjectInstance* printer =
      identification ? API__CreateObjectInstance(*GuiStatus, KIND_LOGICAL_PRINTER, nullptr, identification, 0)
                     : nullptr;
  if (!printer) DisplayErrorAndExit("Fatal error creating printer!\n");

  NSObject* object = nullptr;
  const int found = NS_GetObject(0, printerName, 0, &object);
  if (found != 0 || !object || object->objectClass == NS_CLASS_PHYSICAL_PRINTER)
    DisplayErrorAndExit(formatted(catText(1, 29, "%s does not exist.\n"), printerName).c_str());

  printer->server = object->serverName ? simpleName(object->serverName) : nullptr;
  if (!printer->server) DisplayErrorAndExit("Permission denied.\n");
  const int level = GetPrivilegeLevel(*GuiStatus, printer);
  if (level != 1 && level != 4)
    DisplayErrorAndExit(formatted(catText(1, 30, "%s is not responding.\n"), printerName).c_str());
  if (!printer->privilege)
    DisplayErrorAndExit(formatted(catText(1, 31, "Insufficient privileges for %s.\n"), printerName).c_str());
  if (GetPrivilegeLevel(*GuiStatus, printer) != 1 || !printer->privilege) DisplayErrorAndExit("Permission denied.\n");
  NS_FreeObject(object);

  // The printer's window is the program's window: no domain window.
  dtb_domain_domainmain.domainmain = nullptr;
  DtbPrinterPrintermainInfo* record = printer_openInToplevel(printer);
  if (printerRecord) *printerRecord = record;
}
