// Opening an object's window from a list, and refreshing the windows and
// lists that an operation changed.
#include "gui_motif.h"  // before the other X headers

#include <vector>

#include "busy.h"
#include "domain.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "job.h"
#include "printer.h"
#include "spoolview.h"
#include "window_helpers.h"

namespace {

ObjectInstance* instanceOf(Widget item) {
  ObjectInstance* instance = nullptr;
  if (item) XtVaGetValues(item, XmNuserData, &instance, nullptr);
  return instance;
}

Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

// The shell field comes first after the initialised flag in every window
// record of the program.
struct WindowRecordHead {
  Boolean initialized;
  Widget shell;
};

// Raises the object's window when one is open; false when none is.
bool raiseOpenWindow(const ObjectInstance* instance) {
  auto* head = static_cast<WindowRecordHead*>(GetPopupData(*GuiStatus, instance));
  if (!head) return false;
  ShowWindow(head->shell);
  return true;
}

}  // namespace

void DomainPrinterIconActivateCallback(Widget label, XtPointer, XtPointer) {
  ObjectInstance* instance = instanceOf(label);
  if (!instance || !(instance->privilege & PRIVILEGE_VIEW)) return;
  Widget shell = shellOf(label);
  _DtTurnOnHourGlass(shell);
  printer_openWindow(instance);
  _DtTurnOffHourGlass(shell);
}

void PSJobsIconActivateCallback(Widget label, XtPointer, XtPointer) {
  ObjectInstance* instance = instanceOf(label);
  if (!instance) return;
  if (!(instance->privilege & (PRIVILEGE_OPERATE | PRIVILEGE_OWNER))) {
    dtb_show_message(shellOf(label), &dtb_domain_not_allowed_message, nullptr, nullptr);
    return;
  }
  Widget shell = shellOf(label);
  _DtTurnOnHourGlass(shell);
  if (!raiseOpenWindow(instance)) OpenJobWindow(instance);
  _DtTurnOffHourGlass(shell);
}

void DelayedUpdate(XtPointer data, XtIntervalId*) {
  Widget item = static_cast<Widget>(data);
  SelectionList* node = nullptr;
  if (item) XtVaGetValues(XtParent(item), XmNuserData, &node, nullptr);
  // The refresh of the last entry reloads the list, which frees the
  // selection and its rows: work on copies of the objects.
  std::vector<ObjectInstance*> objects;
  for (; node; node = node->next) {
    ObjectInstance* copy = nullptr;
    if (ObjectInstance* instance = instanceOf(node->item); instance &&
        API__CopyObjectInstance(*GuiStatus, &copy, instance) == 0 && copy)
      objects.push_back(copy);
  }
  for (size_t i = 0; i < objects.size(); ++i)
    UpdateSystemDisplays(objects[i], objects[i]->kind, i + 1 == objects.size());
  for (ObjectInstance* copy : objects) API__FreeObjectInstance(*GuiStatus, copy);
}

void UpdateSystemDisplays(ObjectInstance* instance, ObjectKind kind, Boolean refresh) {
  if (!instance) return;
  if (kind == KIND_LOGICAL_PRINTER || kind == KIND_JOB) {
    if (auto* head = static_cast<WindowRecordHead*>(GetPopupData(*GuiStatus, instance)); head && head->shell) {
      XtPopdown(head->shell);
      XtDestroyWidget(head->shell);
    }
  }
  if ((kind == KIND_PHYSICAL_PRINTER || kind == KIND_JOB) && refresh) printer_refreshAllJobLists(kind);
  if (kind != KIND_DOCUMENT && refresh) domain_refresh(&dtb_domain_domainmain, 2, &kind);
}
