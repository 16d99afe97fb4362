// What a drop on a row does: a job or queue dropped on a logical printer is
// resubmitted to it, a file dropped on it is printed there through the
// desktop's actions, and a physical printer dropped on a queue becomes the
// queue's printer.  Refusals of the server are shown in warning dialogs.
#include "gui_dnd.h"
#include "gui_dnd_private.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "desktop.h"
#include "desktop_actions_private.h"
#include "desktop_paths_private.h"
#include "failure_records_private.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_values.h"
#include "printreq.h"
#include "printvalue.h"
#include "spoolbase.h"

DtbMessageData dtb_resubmit_failed;
DtbMessageData dtb_reassociate_failed;

namespace {

constexpr AttributeIdentifier kAssociatedQueue = 696;

struct InstanceDeleter {
  void operator()(ObjectInstance* object) const { API__FreeObjectInstance(*GuiStatus, object); }
};
using OwnedInstance = std::unique_ptr<ObjectInstance, InstanceDeleter>;

struct RequestCloser {
  void operator()(RequestHandle request) const {
    RequestHandle handle = request;
    CC_CloseRequest(&handle);
  }
};
using OwnedRequest = std::unique_ptr<std::remove_pointer_t<RequestHandle>, RequestCloser>;

struct DtsText {
  char* text;
  void (*release)(char*);
  ~DtsText() {
    if (text) release(text);
  }
};

std::string textOf(const AttrValue* value) {
  char* text = nullptr;
  if (value) GUI_DPAToText(*GuiStatus, value, &text);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// The object a dropped buffer names; its bytes need not end in a NUL.
OwnedInstance objectOfBuffer(const DtDndBuffer& buffer) {
  if (!buffer.bp || buffer.size <= 0) return nullptr;
  const std::string text(static_cast<const char*>(buffer.bp), static_cast<size_t>(buffer.size));
  return OwnedInstance(BufferToObject(text.c_str()));
}

// Moves a dropped job or queue to the printer; false after a refusal, which
// is shown over widget.
bool resubmitDropped(Widget widget, const ObjectInstance* printer, const DtDndBuffer& buffer) {
  OwnedInstance moved = objectOfBuffer(buffer);
  if (!moved || (moved->kind != KIND_QUEUE && moved->kind != KIND_JOB)) return false;
  RequestHandle handle = nullptr;
  const int result = GUI_Resubmit(*GuiStatus, printer, moved.get(), &handle);
  OwnedRequest request(handle);
  if (result == PS_OK) return true;
  if (request) GUI_DisplayErrors(widget, request.get(), dtb_resubmit_failed_init, &dtb_resubmit_failed);
  return false;
}

// Whether the printer's name alone names it in the name space: the
// printer's desktop action knows nothing but that name.
bool nameAloneNamesPrinter(const std::string& name, const std::string& server) {
  NSObject* found = nullptr;
  const bool same = NS_GetObject(NS_CLASS_PRINTERS, name.c_str(), 0, &found) == 0 && found &&
                    found->serverName && server == found->serverName;
  NS_FreeObject(found);
  return same;
}

// Prints a dropped file on the printer through the desktop: the action of
// the printer file's data type ("Print" when it names none), with PDPRINTER
// naming the printer for the call, so that "Print" too prints there and not
// on the default printer.  The desktop's actions know a printer by its name
// alone: a printer whose name another server's printer answers to first is
// not printed on (false), since the file would reach the other one.
bool printDropped(const ObjectInstance* printer, const std::string& name, const std::string& printerFile,
                  const char* file) {
  if (!nameAloneNamesPrinter(name, textOf(printer->server))) return false;
  std::string copy = file;
  DtActionArg argument{};
  argument.argClass = DtACTION_FILE;
  argument.u.file.name = copy.data();
  DtsText type{DtDtsFileToDataType(printerFile.c_str()), DtDtsFreeDataType};
  DtsText action{type.text ? DtDtsDataTypeToAttributeValue(type.text, "COPY_TO_ACTION", nullptr) : nullptr,
                 DtDtsFreeAttributeValue};
  ScopedPrinterVariable printerVariable(name);
  DtActionInvoke(dtb_get_toplevel_widget(), action.text ? action.text : "Print", &argument, 1, nullptr, nullptr,
                 nullptr, True, nullptr, nullptr);
  return true;
}

// A printer file of the suite: a printer dragged onto a printer, which
// would only print the little file that stands for it.
bool isPrinterFile(const std::string& file) {
  const std::string folder = guiPrintersDirectory() + "/";
  const std::string ending = "_Print";
  return file.size() > folder.size() + ending.size() && file.compare(0, folder.size(), folder) == 0 &&
         file.find('/', folder.size()) == std::string::npos &&
         file.compare(file.size() - ending.size(), ending.size(), ending) == 0;
}

ObjectInstance* rowObject(Widget widget) {
  ObjectInstance* object = nullptr;
  XtVaGetValues(widget, XmNuserData, &object, nullptr);
  return object;
}

}  // namespace

int dtb_resubmit_failed_init(DtbMessageData* record) {
  guiFillContinueWarning(record, 15, "Resumbit Failed", 12, "Communication Failure");
  return 0;
}

int dtb_reassociate_failed_init(DtbMessageData* record) {
  guiFillContinueWarning(record, 16, "Change Associated Queue Failed", 12, "Communication Failure");
  return 0;
}

void drop_CB(Widget widget, DndCallbackReason reason, XtPointer, XtPointer callData) {
  auto* call = static_cast<DtDndTransferCallbackStruct*>(callData);
  if (reason != DND_TRANSFER || !call || !call->dropData) return;
  const ObjectInstance* printer = rowObject(widget);
  const DtDndContext* data = call->dropData;
  if (!printer) {
    call->status = DtDND_FAILURE;
    return;
  }
  for (int i = 0; i < data->numItems; ++i) {
    if (data->protocol == DtDND_BUFFER_TRANSFER) {
      if (!resubmitDropped(widget, printer, data->data.buffers[i])) call->status = DtDND_FAILURE;
    } else if (data->protocol == DtDND_FILENAME_TRANSFER) {
      const std::string name = textOf(printer->identification);
      const auto printerFile = dndPrinterFile(*GuiStatus, printer);
      if (name.empty() || !printerFile) return;
      const char* file = data->data.files[i];
      if (!file || isPrinterFile(file)) {
        call->status = DtDND_FAILURE;
        continue;
      }
      if (!printDropped(printer, name, *printerFile, file)) call->status = DtDND_FAILURE;
    }
    // Texts are not taken.
  }
}

void queueDrop_CB(Widget widget, DndCallbackReason reason, XtPointer, XtPointer callData) {
  auto* call = static_cast<DtDndTransferCallbackStruct*>(callData);
  if (reason != DND_TRANSFER || !call || !call->dropData) return;
  const ObjectInstance* queue = rowObject(widget);
  const DtDndContext* data = call->dropData;
  for (int i = 0; i < data->numItems; ++i) {
    if (data->protocol == DtDND_FILENAME_TRANSFER) {
      call->status = DtDND_FAILURE;
    } else if (data->protocol == DtDND_BUFFER_TRANSFER) {
      OwnedInstance printer = objectOfBuffer(data->data.buffers[i]);
      const bool changed = printer && printer->kind == KIND_PHYSICAL_PRINTER &&
                           GUI_DndReAssociateQueue(widget, printer.get(), queue) == 1;
      call->status = changed ? DtDND_SUCCESS : DtDND_FAILURE;
    }
  }
}

int GUI_DndReAssociateQueue(Widget widget, const ObjectInstance* printer, const ObjectInstance* queue) {
  if (!printer || !queue || !queue->identification) return 3;
  // An enabled device is taken out of service for the change.
  const bool disabled = printer->kind == KIND_PHYSICAL_PRINTER && GUI_IsEnabled(*GuiStatus, printer) == 1;
  if (disabled) GUI_Op(*GuiStatus, printer, REQUEST_DISABLE, nullptr);

  RequestHandle handle = nullptr;
  int result = ModifyObject(&handle, printer);
  OwnedRequest request(handle);
  if (result == PS_OK) {
    AttrValue* value = nullptr;
    result = CC_AVCopy(CC_GetRequestStatusList(handle), queue->identification, &value);
    if (result == PS_OK)
      result = ModifyReplaceAttr(handle, kAssociatedQueue, CLASS_PRINTER, value, SYNTAX_OBJ_IDENTIFICATION);
    if (result == PS_OK) result = CC_SubmitRequest(handle);
  }
  if (result != PS_OK && request)
    GUI_DisplayErrors(widget, request.get(), dtb_reassociate_failed_init, &dtb_reassociate_failed);
  request.reset();
  // A failed change leaves the device out of service.
  if (result == PS_OK && disabled) GUI_Op(*GuiStatus, printer, REQUEST_ENABLE, nullptr);
  return result == PS_OK ? 1 : 3;
}
