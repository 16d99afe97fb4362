// How the rows' objects travel in a drag: a logical printer as its printer
// file, every other object as the text "kind:server:object", and the way
// back from that text to an object.
#include "gui_dnd.h"
#include "gui_dnd_private.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop_paths_private.h"
#include "gui_values.h"
#include "printvalue.h"
#include "value_helpers_private.h"

namespace {

// A missing value, a failed conversion and an empty text all give nullopt, so callers can join the
// result into a path or a drag text without testing for emptiness.
std::optional<std::string> valueText(StatusList status, const AttrValue* value) {
  char* text = nullptr;
  if (!value || GUI_DPAToText(status, value, &text) != PS_OK || !text) return std::nullopt;
  OwnedText owned(text);
  if (!*text) return std::nullopt;
  return std::string(text);
}

// The text of `field` of a "kind:server:object" text; the object is the
// rest after the second colon.
std::optional<std::string> field(const std::string& text, int number) {
  size_t start = 0;
  // Each pass steps over one colon. In "4:srv:a:b", field 0 is "4", field 1 is "srv" and field 2
  // is "a:b", because the last field is not cut at later colons.
  for (int i = 0; i < number; ++i) {
    const size_t colon = text.find(':', start);
    if (colon == std::string::npos) return std::nullopt;
    start = colon + 1;
  }
  const size_t end = number < 2 ? text.find(':', start) : std::string::npos;
  // The kind and the server must be closed by a colon: "4:srv" has no field 1.
  if (number < 2 && end == std::string::npos) return std::nullopt;
  std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (value.empty()) return std::nullopt;
  return value;
}

// The whole text must be a number: "4x" stops at the x and is refused, as is a text without
// digits. A number too big for long comes back as LONG_MAX or LONG_MIN and fails the range test.
bool parseKind(const std::string& text, ObjectKind* kind) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end || number < KIND_SERVER || number > KIND_SUPERVISOR) return false;
  *kind = static_cast<ObjectKind>(number);
  return true;
}

// The convert reason's delivery of the one dragged object.
void deliver(Widget widget, DtDndConvertCallbackStruct* call) {
  ObjectInstance* object = nullptr;
  XtVaGetValues(widget, XmNuserData, &object, nullptr);
  DtDndContext* data = call->dragData;
  // Only item 0 is filled below, which matches the single item that startDrag announces.
  if (!object || !data || data->numItems < 1) {
    call->status = DtDND_FAILURE;
    return;
  }
  StatusList status = *GuiStatus;
  if (data->protocol == DtDND_FILENAME_TRANSFER) {
    // The copy comes from the Xt allocator because freeDeliveredItems releases it with XtFree when
    // the drag finishes.
    if (const auto file = dndPrinterFile(status, object)) data->data.files[0] = XtNewString(file->c_str());
    else call->status = DtDND_FAILURE;
  } else if (data->protocol == DtDND_BUFFER_TRANSFER) {
    if (const auto text = dndObjectText(status, object)) {
      // The ending NUL travels with the text, so "0:a:b" is sent as 6 bytes.
      const auto size = static_cast<Cardinal>(text->size() + 1);
      char* bytes = XtMalloc(size);
      std::memcpy(bytes, text->c_str(), size);
      data->data.buffers[0] = DtDndBuffer{bytes, static_cast<int>(size), nullptr};
    } else {
      call->status = DtDND_FAILURE;
    }
  }
}

}  // namespace

// Writes the form that BufferToObject reads back, with the kind as a decimal number. Both names
// are required, since an empty field would be refused on the way back.
std::optional<std::string> dndObjectText(StatusList status, const ObjectInstance* object) {
  if (!object) return std::nullopt;
  const auto server = valueText(status, object->server);
  const auto identification = valueText(status, object->identification);
  if (!server || !identification) return std::nullopt;
  return std::to_string(object->kind) + ":" + *server + ":" + *identification;
}

// A printer named lp1 gives <home>/.dt/.Printers/lp1_Print. Only the path is built; whether the
// file exists is not checked.
std::optional<std::string> dndPrinterFile(StatusList status, const ObjectInstance* printer) {
  if (!printer) return std::nullopt;
  const auto name = valueText(status, printer->identification);
  if (!name) return std::nullopt;
  return guiPrintersDirectory() + "/" + *name + "_Print";
}

// Returns NULL for any text that does not split into three filled fields with a kind in range.
// Otherwise the values are built step by step, each only if the one before succeeded.
ObjectInstance* BufferToObject(const char* buffer) {
  if (!buffer) return nullptr;
  const std::string text = buffer;
  const auto kindText = field(text, 0), server = field(text, 1), identification = field(text, 2);
  ObjectKind kind = 0;
  if (!kindText || !server || !identification || !parseKind(*kindText, &kind)) return nullptr;
  StatusList status = *GuiStatus;
  AttrValue* serverValue = nullptr;
  AttrValue* inner = nullptr;
  AttrValue* identificationValue = nullptr;
  // The lengths are passed as uint16_t, so a name above 65535 bytes is refused before the casts
  // could shorten it.
  bool made = server->size() <= UINT16_MAX && identification->size() <= UINT16_MAX &&
              CC_AVCreateSimpleName(status, &serverValue, 5, server->c_str(),
                                    static_cast<uint16_t>(server->size())) == PS_OK;
  if (made)
    made = (kind == KIND_JOB ? CC_AVCreateJobIdentifier(status, &inner, identification->c_str())
                             : CC_AVCreateSimpleName(status, &inner, 5, identification->c_str(),
                                                     static_cast<uint16_t>(identification->size()))) == PS_OK;
  if (made) made = CC_AVCreateObjIdentification(status, &identificationValue, inner) == PS_OK;
  // The inner name is released here whether or not the identification could be made from it.
  if (inner) CC_AVDel(status, inner);
  ObjectInstance* object = nullptr;
  if (made) {
    object = API__CreateObjectInstance(status, kind, serverValue, identificationValue, 0);
  } else {
    // After a failure the values made so far are still held here; those never made are null and
    // skipped.
    if (serverValue) CC_AVDel(status, serverValue);
    if (identificationValue) CC_AVDel(status, identificationValue);
  }
  return object;
}

// Acts on DND_CONVERT alone; the start, finish and delete reasons need nothing from a row.
void drag_CB(Widget widget, DndCallbackReason reason, XtPointer, XtPointer callData) {
  if (reason != DND_CONVERT || !callData) return;
  deliver(widget, static_cast<DtDndConvertCallbackStruct*>(callData));
}
