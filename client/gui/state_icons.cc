// The state picture of a print object: from its state, enabled flag,
// message and (for logical printers) whether it is the default printer.
#include "gui_motif.h"

#include "GuiIcon.h"
#include "gui_desktop.h"
#include "gui_look.h"
#include "gui_query.h"
#include "gui_values.h"

#include <cstdlib>
#include <cstring>

#include "value_helpers_private.h"

namespace {

// Chooses a picture file name for an object by a fixed order of precedence: disabled, then
// message, then idle, then the state table. GUI_GetStateIcon fetches the attributes by query and
// GUI_UpdateIconState takes them from a finished request; both pass them to
// GUI_GetStateIconFromAttributes, which calls pictureFor and returns the name in a heap buffer.
// GUI_UpdateIconState applies and frees that buffer itself, while callers of the other two have to
// free it.
constexpr char kStop[] = "stop.t.pm";
constexpr char kHeld[] = "held.t.pm";
constexpr char kCaution[] = "caut.t.pm";
constexpr char kBusy[] = "busy.t.pm";
constexpr char kIdle[] = "idle.s.pm";
constexpr char kDefault[] = "dflt.t.pm";
constexpr AttributeIdentifier kIdleState = 263;

// kIdleState has no row because pictureFor handles it earlier, where the default printer has to be
// told apart.
constexpr struct {
  AttributeIdentifier state;
  const char* picture;
} kStatePictures[] = {
    {108, kIdle},
    {110, kStop}, {113, kStop}, {114, kStop}, {267, kStop},
    {115, kHeld}, {255, kHeld}, {256, kHeld}, {266, kHeld},
    {112, kBusy}, {260, kBusy}, {264, kBusy}, {270, kBusy}, {3032, kBusy},
    {109, kCaution}, {111, kCaution}, {249, kCaution}, {262, kCaution}, {265, kCaution},
    {268, kCaution}, {269, kCaution},
};

constexpr AttributeIdentifier kEnabled = 869;
constexpr AttributeIdentifier kPrinterName = 649;
constexpr AttributeIdentifier kPrinterMessage = 721;
constexpr int kStatusSortKey = 4;

// The range test relies on the kinds from KIND_SERVER to KIND_JOB being consecutive in ObjectKind.
bool hasPicture(ObjectKind kind) { return (kind >= KIND_SERVER && kind <= KIND_JOB) || kind == KIND_SUPERVISOR; }

const char* pictureFor(StatusList status, const ObjectInstance* object, const AttrValue* state,
                       const AttrValue* enabled, const AttrValue* message, const AttrValue* printerName) {
  // Stays 0 for a missing or unreadable state; 0 has no row, so the fallback at the end applies.
  AttributeIdentifier identifier = 0;
  if (state && CC_AVGetIdentifier(status, state, &identifier) != PS_OK) identifier = 0;
  bool hasMessage = false;
  if (message) {
    char* text = nullptr;
    // An empty text does not count as a message, so it does not bring up the caution picture.
    hasMessage = GUI_DPAToText(status, message, &text) == 0 && text && *text;
    std::free(text);
  }
  // A missing enabled value counts as enabled: only a False says disabled.
  int truth = 1;
  if (object->kind != KIND_JOB && enabled && CC_AVGetBoolean(status, enabled, &truth) == PS_OK && !truth)
    return kStop;
  // Ranks above the state but below disabled: an enabled printer in state 260 shows caution while
  // it has a message and busy without one, and a disabled one shows stop either way.
  if (hasMessage) return kCaution;
  if (identifier == kIdleState)
    return object->kind == KIND_LOGICAL_PRINTER && GUI_IsDefaultPrinter(status, printerName) ? kDefault : kIdle;
  for (const auto& row : kStatePictures)
    if (row.state == identifier) return row.picture;
  // A state without a row is shown as idle for a job and as caution for other kinds.
  return object->kind == KIND_JOB ? kIdle : kCaution;
}

char* pictureBuffer(const char* picture) {
  // The zeroed buffer and the copy limit of one less than its size keep the name terminated,
  // however long it is. It comes from calloc, so it must be released with free.
  auto* buffer = static_cast<char*>(std::calloc(STATE_ICON_NAME_SIZE, 1));
  if (buffer) std::strncpy(buffer, picture, STATE_ICON_NAME_SIZE - 1);
  return buffer;
}

}  // namespace

int GUI_GetStateIconFromAttributes(StatusList status, const ObjectInstance* object, void* /*unused*/,
                                    const AttrValue* state, const AttrValue* enabled, const AttrValue* message,
                                    const AttrValue* printerName, char** fileName) {
  // This return leaves *fileName untouched, so a caller that tests the pointer instead of the
  // result has to set it to NULL first.
  if (!object || !fileName || !hasPicture(object->kind)) return 0;
  *fileName = pictureBuffer(pictureFor(status, object, state, enabled, message, printerName));
  return *fileName ? 1 : 0;
}

void GUI_GetStateIcon(StatusList status, Query* query, const ObjectInstance* object, void* unused, ObjectKind kind,
                      char** fileName) {
  if (!object || !fileName || !hasPicture(kind)) return;
  const ObjectClass readClass = object->objectClass;
  const auto read = [&](AttributeIdentifier attribute) {
    AttrValue* value = nullptr;
    GUI_QueryToAV(status, query, object, readClass, attribute, &value);
    return OwnedValue(value);
  };
  OwnedValue state = read(GetSortAttribute(kStatusSortKey, kind));
  // Only attributes that matter for the kind are queried; the rest are passed on as NULL, which
  // pictureFor reads as enabled, no message or no printer name.
  OwnedValue enabled = kind != KIND_JOB ? read(kEnabled) : nullptr;
  OwnedValue name = kind == KIND_LOGICAL_PRINTER ? read(kPrinterName) : nullptr;
  OwnedValue message = kind == KIND_PHYSICAL_PRINTER ? read(kPrinterMessage) : nullptr;
  // The picture follows the kind asked for, whatever the instance says.
  ObjectInstance asKind = *object;
  // Changed on a local copy, because the caller's instance is const and its own kind may differ.
  asKind.kind = kind;
  GUI_GetStateIconFromAttributes(status, &asKind, unused, state.get(), enabled.get(), message.get(), name.get(),
                                 fileName);
}

void GUI_UpdateIconState(Widget icon, AttributeIdentifier stateAttribute, AttributeIdentifier enabledAttribute,
                         AttributeIdentifier nameAttribute, const ObjectInstance* object, RequestHandle request) {
  if (!icon || !object || !request) return;
  StatusList status = GuiStatus ? *GuiStatus : nullptr;
  const auto read = [&](AttributeIdentifier attribute) {
    AttrValue* value = nullptr;
    // An attribute of 0 means the caller has none to offer, and its value stays NULL.
    if (attribute > 0)
      GUI_DPAToAV(status, request, nullptr, object->objectClass, GROUP_OBJECT, attribute, &value);
    return OwnedValue(value);
  };
  OwnedValue state = read(stateAttribute);
  OwnedValue enabled = read(enabledAttribute);
  OwnedValue name = read(nameAttribute);
  OwnedValue message = object->kind == KIND_PHYSICAL_PRINTER ? read(kPrinterMessage) : nullptr;
  // Must start as NULL: for a kind without a picture the call below does not write it, and the
  // icon then keeps its present state.
  char* picture = nullptr;
  GUI_GetStateIconFromAttributes(status, object, nullptr, state.get(), enabled.get(), message.get(), name.get(), &picture);
  if (!picture) return;
  SetIconState(icon, picture);
  std::free(picture);
}
