// The library's message record for a list query that failed: the warning
// "Communication Failure" with the one button "Continue", and the filling
// of such warnings.
#include "gui_messages.h"

#include "failure_records_private.h"
#include "gui_values.h"

DtbMessageData dtb_query_failed;

namespace {

// Library texts of tavelin.cat set 2.
constexpr int kLibraryTextSet = 2;

}  // namespace

XmString guiLibraryText(int number, const char* builtIn) {
  return XmStringCreateLocalized(catgets(Gui_msg_catd, kLibraryTextSet, number, const_cast<char*>(builtIn)));
}

void guiFillContinueWarning(DtbMessageData* record, int titleNumber, const char* title, int messageNumber,
                            const char* message) {
  if (!record || record->initialized) return;
  *record = DtbMessageData{};
  record->type = DTB_MESSAGE_WARNING;
  record->title = guiLibraryText(titleNumber, title);
  record->message = guiLibraryText(messageNumber, message);
  record->action2_label = guiLibraryText(14, "Continue");
  record->cancel_button = False;
  record->help_button = True;
  record->help_text = nullptr;
  record->help_volume = "";
  record->help_locationID = "";
  record->default_button = DTB_ACTION2_BUTTON;
  record->initialized = True;
}

int dtb_query_failed_initialize(DtbMessageData* record) {
  guiFillContinueWarning(record, 12, "Communication Failure", 13, "Server not responding");
  return 0;
}
