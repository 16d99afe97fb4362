// The domain module's message records, shared by every window of the
// program: built once from the catalogue's set 4.
#include "domain.h"
#include "spoolview.h"

// Eleven global records, each with an initialize function of its own that describes one message
// and hands it to fill, which does the catalogue lookups. The seven plain "could not" warnings go
// through failure, which supplies the parts they share; the other four spell out their whole
// description. domain_initialize_messages runs all eleven, and the initialized flag in each record
// makes a repeated call harmless. To change a wording, edit the text in the initialize function:
// the records hold only what fill derived from it.
DtbMessageData dtb_domain_not_allowed_message;
DtbMessageData dtb_domain_cancel_multiple_confirm;
DtbMessageData dtb_domain_disable_failed;
DtbMessageData dtb_domain_enable_failed;
DtbMessageData dtb_domain_pause_failed;
DtbMessageData dtb_domain_resume_failed;
DtbMessageData dtb_domain_promote_failed;
DtbMessageData dtb_domain_cancel_job_failed;
DtbMessageData dtb_domain_save_failed;
DtbMessageData dtb_domain_job_not_found_message;
DtbMessageData dtb_domain_generic_message;

namespace {

// A message number in set 4 together with the English text that is handed to the lookup beside it.
// For buttons and help text, number 0 means there is none and no lookup is made; title and message
// are looked up without that test, so they need a real number.
struct Text {
  int number;
  const char* builtIn;
};

// One message record as the table of the domain module describes it.
struct MessageSpec {
  // One of the DTB_MESSAGE_ values; it is copied unchanged into the record.
  unsigned char type;
  Text title, message;
  Text action1, action2;  // number 0: no such button
  bool cancel, help;
  Text helpText;
  // Null and "" mean the same here: the help has no place in a volume.
  const char* helpLocation;
  // Has to name a button that the message really has: where action1 is kNone, the descriptions
  // below choose DTB_ACTION2_BUTTON.
  DtbDefaultButton defaultButton;
};

constexpr Text kNone{0, nullptr};
// Shared by the warnings below, so that number 123 and its text stay the same in all of them.
constexpr Text kContinue{123, "Continue"};

// Turns a description into a finished record. A null record, or one already filled, is left alone.
// The result is 0 in either case, so a caller cannot tell from it whether anything was done.
int fill(DtbMessageData* record, const MessageSpec& spec) {
  if (!record || record->initialized) return 0;
  *record = DtbMessageData{};
  // Set after the clearing above, which wipes the flag along with the other fields.
  record->initialized = True;
  record->type = spec.type;
  record->title = catXmString(4, spec.title.number, spec.title.builtIn);
  record->message = catXmString(4, spec.message.number, spec.message.builtIn);
  // With number 0 the label keeps the empty value from the clearing, and that is how a record says
  // it lacks this button.
  if (spec.action1.number) record->action1_label = catXmString(4, spec.action1.number, spec.action1.builtIn);
  if (spec.action2.number) record->action2_label = catXmString(4, spec.action2.number, spec.action2.builtIn);
  record->cancel_button = spec.cancel;
  record->help_button = spec.help;
  if (spec.helpText.number) record->help_text = catText(4, spec.helpText.number, spec.helpText.builtIn);
  // The volume follows from the location: "ihpause" gives "spoolview", while null or "" gives an
  // empty volume, so a volume is never named without a place in it.
  record->help_volume = spec.helpLocation && *spec.helpLocation ? "spoolview" : "";
  // Null becomes "", so this field holds a valid string in every filled record.
  record->help_locationID = spec.helpLocation ? spec.helpLocation : "";
  record->default_button = spec.defaultButton;
  return 0;
}

// A warning with the one button "Continue" and Help.
MessageSpec failure(Text title, Text message, Text help, const char* location) {
  // "Continue" sits in the second action slot and the first stays empty, hence the second is the
  // default button. Help is on for each of these warnings, so callers pass both a help text and a
  // location.
  return {DTB_MESSAGE_WARNING, title, message, kNone, kContinue, false, true, help, location, DTB_ACTION2_BUTTON};
}

}  // namespace

// The one message here without a Help button. That is why it does not use failure; its missing
// help text and null location leave the help fields empty.
int dtb_domain_not_allowed_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_WARNING, {169, "Insufficient Privileges"},
                       {170, "You do not have the needed access rights\nto view the properties of this job"},
                       kNone, kContinue, false, false, kNone, nullptr, DTB_ACTION2_BUTTON});
}

// The only record with both action buttons, and the only one whose default is the first: "Yes" is
// action 1 and "No" is action 2. "No" is the way out, so the separate cancel button is off.
int dtb_domain_cancel_multiple_confirm_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_QUESTION, {58, "Cancel Job Confirmation"},
                       {168, "Do you really want to cancel the selected job(s)?"}, {60, "Yes"}, {61, "No"}, false,
                       true, {171, "Answering Yes will delete the job(s) from the printer."}, "ihcancel",
                       DTB_ACTION1_BUTTON});
}

// Disable and enable share the help location "ihenablepr" but have help texts of their own, 159
// and 160.
int dtb_domain_disable_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({135, "Disable Failed"}, {122, "Could not disable this object"},
                              {159, "This object could not be disabled.  Permissions may need to be set by the "
                                    "Administrator, or this may be an inappropriate state for this object."},
                              "ihenablepr"));
}

int dtb_domain_enable_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({124, "Enable Failed"}, {125, "Could not enable this object"},
                              {160, "This object could not be enabled.  Permissions may need to be set by the "
                                    "Administrator, or this may be an inappropriate state for this object."},
                              "ihenablepr"));
}

// Pause and resume likewise share one location, "ihpause", with texts 161 and 162.
int dtb_domain_pause_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({126, "Pause Failed"}, {127, "Could not pause this object"},
                              {161, "This object could not be paused.  Permissions may need to be set by the "
                                    "Administrator, or this may be an inappropriate state for this object."},
                              "ihpause"));
}

int dtb_domain_resume_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({128, "Resume Failed"}, {129, "Could not resume this object"},
                              {162, "This object could not be resumed.  Permissions may need to be set by the "
                                    "Administrator, or this may be an inappropriate state for this object."},
                              "ihpause"));
}

// Unlike the four warnings above, the help names only permissions as a cause, not the state of the
// object.
int dtb_domain_promote_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({130, "Promote Job Failed"}, {131, "Could not promote this job"},
                              {173, "This object could not be promoted.  Permissions may need to be set by the "
                                    "Administrator."},
                              "ihpromote"));
}

// Opens the same help location as the confirmation for cancelling jobs, "ihcancel".
int dtb_domain_cancel_job_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({132, "Cancel Job Failed"}, {133, "Could not cancel this job"},
                              {164, "This job could not be deleted from the printer.  Permissions may need to be "
                                    "set by the Administrator."},
                              "ihcancel"));
}

int dtb_domain_save_failed_initialize(DtbMessageData* record) {
  return fill(record, failure({138, "Save Failed"}, {137, "Could not save the changes."},
                              {172, "Settings could not be saved for the job.  Permissions may need to be set by "
                                    "the Administrator."},
                              "CGFBDBAE"));
}

// The only record with the cancel button on: beside "Retry" in the second slot, it gives the user
// a way to leave without trying again.
int dtb_domain_job_not_found_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_ERROR, {146, "Job Not Found"}, {147, "Job Not Found on Server"}, kNone,
                       {148, "Retry"}, true, true,
                       {166, "Specified job is not found at the server.  Its state may have changed.  Please "
                             "refresh."},
                       "CGFDIIHF", DTB_ACTION2_BUTTON});
}

// Help is on, but the location is "", so fill leaves the volume empty too and the help consists of
// text 167 alone.
int dtb_domain_generic_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_ERROR, {155, "Spoolview"}, {156, "internal error"}, kNone, {157, "Ok"}, false,
                       true,
                       {167, "An error occured within the spoolview tool.  Please contact the Administrator."}, "",
                       DTB_ACTION2_BUTTON});
}

// The order of the calls does not matter, since no record depends on another. A message added to
// this module needs a call here as well, or this function leaves its record unfilled.
void domain_initialize_messages() {
  dtb_domain_not_allowed_message_initialize(&dtb_domain_not_allowed_message);
  dtb_domain_cancel_multiple_confirm_initialize(&dtb_domain_cancel_multiple_confirm);
  dtb_domain_disable_failed_initialize(&dtb_domain_disable_failed);
  dtb_domain_enable_failed_initialize(&dtb_domain_enable_failed);
  dtb_domain_pause_failed_initialize(&dtb_domain_pause_failed);
  dtb_domain_resume_failed_initialize(&dtb_domain_resume_failed);
  dtb_domain_promote_failed_initialize(&dtb_domain_promote_failed);
  dtb_domain_cancel_job_failed_initialize(&dtb_domain_cancel_job_failed);
  dtb_domain_save_failed_initialize(&dtb_domain_save_failed);
  dtb_domain_job_not_found_message_initialize(&dtb_domain_job_not_found_message);
  dtb_domain_generic_message_initialize(&dtb_domain_generic_message);
}
