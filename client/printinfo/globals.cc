// The globals of spoolview that every module and the client GUI library
// read, and the program's catalogue texts.
#include "spoolview.h"

DtbAppResourceRec dtb_app_resource_rec = {nullptr, 150, 15, 10, False, 3};
nl_catd Dtb_project_catd = reinterpret_cast<nl_catd>(-1);
nl_catd Gui_msg_catd = reinterpret_cast<nl_catd>(-1);
StatusList* GuiStatus = nullptr;
char* printerDir = nullptr;
const char* version = "1.2-06";
unsigned char SaveToolStateValue = 0;

const char* catText(int set, int number, const char* builtIn) {
  if (Dtb_project_catd == reinterpret_cast<nl_catd>(-1)) return builtIn;
  return catgets(Dtb_project_catd, set, number, builtIn);
}

XmString catXmString(int set, int number, const char* builtIn) {
  return XmStringCreateLocalized(const_cast<char*>(catText(set, number, builtIn)));
}
