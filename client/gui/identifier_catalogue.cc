// Display texts of attribute and value identifiers: set 1 of the shared
// catalogue tavelin.cat (message number = identifier) with the built-in
// texts as defaults, then the print service's own names.
#include <cstdlib>
#include <cstring>
#include <nl_types.h>

#include "gui_values.h"
#include "printreq.h"
#include "spoolbase.h"
#include "value_helpers_private.h"

namespace {

constexpr int kIdentifierTextSet = 1;
constexpr const char* kMissingMessage = "missing message";

}  // namespace

int GUI_StateToText(AttributeIdentifier identifier, char** text) {
  if (!text) return PS_BAD_ARGUMENT;
  // catgets gives the default for a catalogue that could not be opened.
  const char* found = catgets(Gui_msg_catd, kIdentifierTextSet, identifier, GUI_shoidToText(identifier));
  *text = copyText(found ? found : kMissingMessage);
  if (!*text) return PS_NO_MEMORY;
  if (std::strcmp(*text, kMissingMessage) != 0) return PS_OK;

  char* named = nullptr;
  const int result = GUI_LookupIdentifier(identifier, &named);
  if (result != PS_OK || !named) return result;
  std::free(*text);
  *text = named;
  return PS_OK;
}

int GUI_LookupIdentifier(AttributeIdentifier identifier, char** text) {
  if (!text) return PS_BAD_ARGUMENT;
  *text = nullptr;
  RequestHandle scratch = nullptr;
  int result = DPAOpenRequest(&scratch, REQUEST_SET, nullptr);
  if (result != PS_OK) return result;
  AttrValue* value = nullptr;
  result = CC_AVCreateIdentifier(CC_GetRequestStatusList(scratch), &value, identifier);
  if (result == PS_OK) {
    OwnedValue owned(value);
    result = Identifier2Str(value, text);
    if (result != PS_OK) {
      std::free(*text);
      *text = nullptr;
    }
  }
  DPACloseRequest(scratch);
  return result;
}
