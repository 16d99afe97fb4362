// The library's message record for a list query that failed: the warning
// "Communication Failure" with the one button "Continue".
#include "gui_messages.h"

#include "gui_values.h"

DtbMessageData dtb_query_failed;

namespace {

// Library texts of tavelin.cat set 2.
constexpr int kLibraryTextSet = 2;

XmString libraryText(int number, const char* builtIn) {
  return XmStringCreateLocalized(catgets(Gui_msg_catd, kLibraryTextSet, number, const_cast<char*>(builtIn)));
}

}  // namespace

int dtb_query_failed_initialize(DtbMessageData* record) {
  if (!record || record->initialized) return 0;
  *record = DtbMessageData{};
  record->type = DTB_MESSAGE_WARNING;
  record->title = libraryText(12, "Communication Failure");
  record->message = libraryText(13, "Server not responding");
  record->action2_label = libraryText(14, "Continue");
  record->cancel_button = False;
  record->help_button = True;
  record->help_text = nullptr;
  record->help_volume = "";
  record->help_locationID = "";
  record->default_button = DTB_ACTION2_BUTTON;
  record->initialized = True;
  return 0;
}
