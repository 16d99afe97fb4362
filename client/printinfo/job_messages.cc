// The job module's three message records, built once from the catalogue's
// set 8; their help texts point into the administration tool's volume.
#include "job.h"
#include "spoolview.h"

// Holds the texts, buttons and help references of the job window's confirmation dialogs. Each
// initializer describes its dialog as a MessageSpec and passes it to fill, which loads the record
// on the first call and leaves it alone afterwards. job_initialize_messages prepares all three and
// can be called before every use.
DtbMessageData dtb_job_delete_confirm;
DtbMessageData dtb_job_unsaved;
DtbMessageData dtb_job_cancel_message;

namespace {

constexpr int kSet = 8;

// A catalogue number travels with its built-in text, and catXmString or catText receives both.
struct Text {
  int number;
  const char* builtIn;
};

// The initializers fill this by position, so a field inserted or moved here has to be matched in
// each of them.
struct MessageSpec {
  unsigned char type;
  Text title, message, action1, action2;
  bool cancel;
  Text helpText;
  const char* helpLocation;
  DtbDefaultButton defaultButton;
};

int fill(DtbMessageData* record, const MessageSpec& spec) {
  // The flag makes repeated calls cheap and keeps the strings of the first call in use. A null
  // record is ignored, and the result is 0 in every case.
  if (!record || record->initialized) return 0;
  *record = DtbMessageData{};
  record->initialized = True;
  record->type = spec.type;
  record->title = catXmString(kSet, spec.title.number, spec.title.builtIn);
  record->message = catXmString(kSet, spec.message.number, spec.message.builtIn);
  record->action1_label = catXmString(kSet, spec.action1.number, spec.action1.builtIn);
  record->action2_label = catXmString(kSet, spec.action2.number, spec.action2.builtIn);
  record->cancel_button = spec.cancel;
  record->help_button = True;
  record->help_text = catText(kSet, spec.helpText.number, spec.helpText.builtIn);
  record->help_volume = "spooladmin";
  record->help_locationID = spec.helpLocation;
  record->default_button = spec.defaultButton;
  return 0;
}

constexpr Text kYes{86, "Yes"}, kNo{87, "No"};

}  // namespace

int dtb_job_delete_confirm_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_QUESTION, {84, "Cancel Job Confirmation"},
                       {85, "Do you really want to cancel this job?"}, kYes, kNo, false,
                       {227, "Answering Yes will delete this job from the printer."}, "IHCANCEL", DTB_NONE});
}

// This dialog has a cancel button besides its two actions, so the user can return to the job
// without saving or discarding.
int dtb_job_unsaved_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_WARNING, {176, "Confirm Discard Changes"},
                       {177, "There are unsaved changes for this job.\nQuit without saving?"},
                       {224, "Save Changes"}, {178, "Discard Changes"}, true,
                       {230, "Answering Discard Changes will not save any changes made to the job."}, "CGFBDBAE",
                       DTB_NONE});
}

// Unlike the other two, this question preselects a button, the first action, Yes.
int dtb_job_cancel_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_QUESTION, {225, "Cancel Confirmation"},
                       {226, "Do you really wish to cancel\nand discard all your changes?"}, kYes, kNo, false,
                       {231, "Answering Yes will not save any changes made to the job."}, "CGFBDBAE",
                       DTB_ACTION1_BUTTON});
}

void job_initialize_messages() {
  dtb_job_delete_confirm_initialize(&dtb_job_delete_confirm);
  dtb_job_unsaved_initialize(&dtb_job_unsaved);
  dtb_job_cancel_message_initialize(&dtb_job_cancel_message);
}
