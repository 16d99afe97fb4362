// The main window's message records, filled once at start-up from the
// catalogue's set 3, and the catalogue look-ups of the program.
#include "spoolsend.h"

#include <nl_types.h>

// Looks up the program's catalogue texts and turns them into the message records that its dialogs
// show. A text goes from LpText through LpXmText and textOf into a record, and
// dtb_lptool_messages_initialize walks one table to fill them all. The catalogue has to be opened
// before that call, because the texts are fetched then and kept. While the descriptor is still -1,
// catgets hands back the English default, so the program works without a catalogue too.
nl_catd Dtb_project_catd = reinterpret_cast<nl_catd>(-1);

// The result belongs to the catalogue or is the english argument itself, so callers must neither
// free nor change it. It stays usable while the catalogue is open.
const char* LpText(int set, int number, const char* english) {
  return catgets(Dtb_project_catd, set, number, english);
}

// XmStringCreateLtoR turns each newline into a line break of the compound string, which the
// messages of several lines depend on. Null gives an empty string, and the caller frees the result
// with XmStringFree.
XmString LpXmString(const char* text) {
  return XmStringCreateLtoR(const_cast<char*>(text ? text : ""), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
}

// The caller owns the compound string and frees it, as pushButton and label do after creating
// their widgets.
XmString LpXmText(int set, int number, const char* english) { return LpXmString(LpText(set, number, english)); }

// As globals these records start zeroed, with initialized false and no texts. They are fit to show
// once dtb_lptool_messages_initialize has run.
DtbMessageData dtb_lptool_print_message;
DtbMessageData dtb_lptool_cancel_message;
DtbMessageData dtb_lptool_invalid_file_message;
DtbMessageData dtb_lptool_invalid_printer_message;
DtbMessageData dtb_lptool_file_reqd_message;
DtbMessageData dtb_lptool_internal_error_message;
DtbMessageData dtb_lptool_spooler_down_message;
DtbMessageData dtb_lptool_err_message;
DtbMessageData dtb_lptool_none_message;
DtbMessageData dtb_lptool_no_default_message;
DtbMessageData dtb_lptool_printer_down_message;
DtbMessageData dtb_lptool_state_message;
DtbMessageData dtb_lptool_submit_failed_message;
DtbMessageData dtb_lptool_dir_message;
DtbMessageData dtb_lptool_file_message;
DtbMessageData dtb_lptool_cant_rm_message;
DtbMessageData dtb_lptool_dtlcancel_message;
DtbMessageData dtb_lptool_confirm_message;
DtbMessageData dtb_lptool_no_printers_message;
DtbMessageData dtb_lptool_add_message;
DtbMessageData dtb_lptool_delete_message;
DtbMessageData dtb_lptool_reorder_message;
DtbMessageData dtb_lptool_ftp_message;
DtbMessageData dtb_lptool_dtlpatwarn_message;

namespace {

// A catalogue text of set 3; number 0 is no text.
struct Text {
  int number;
  // The fallback catgets returns when the catalogue or the message is absent.
  const char* english;
};
// Fills a place in a row that has no title, button or help text; textOf turns it into a null
// pointer.
constexpr Text NONE{0, nullptr};
constexpr Text TITLE{103, "Spoolsend"};
constexpr Text OK{23, "OK"};
constexpr Text YES{26, "Yes"};
constexpr Text NO{27, "No"};
constexpr Text CONTINUE{30, "Continue"};
constexpr Text EXIT{33, "Exit"};

// The constant description of one record. Title, message and button labels become compound
// strings, while the help text stays a plain C string.
struct MessageRow {
  // Each row names its target, so the order of the rows does not matter.
  DtbMessageData* record;
  DtbMessageType type;
  Text title;
  Text message;
  Text action1;
  Text action2;
  // Set apart from the two actions, because a message may have both kinds: the one about the print
  // time offers Continue and Cancel.
  bool cancelButton;
  Text helpText;
  const char* helpVolume;
  const char* helpLocation;
};

// The place of a button matters, since callers compare the answer by number. Questions put Yes
// first and No second: lpcancel goes on at 1, lpinit_printer turns back at 2. Messages with
// Continue or Exit have it as the second action and leave the first empty. Texts are stored as
// they stand, so the %s in the invalid printer message is still unfilled in its record.
const MessageRow messageRows[] = {
    {&dtb_lptool_print_message, DTB_MESSAGE_INFORMATION, {21, "Print Status"}, {104, "Job Submitted Successfully"},
     OK, NONE, false, NONE, nullptr, nullptr},
    {&dtb_lptool_cancel_message, DTB_MESSAGE_QUESTION, {24, "Cancel Job Confirmation"},
     {25, "Do you really want to cancel this job?"}, YES, NO, false,
     {162, "Answering Yes will prevent the job from being sent to the printer and the tool will exit."}, "spoolsend",
     "pdhprint"},
    {&dtb_lptool_invalid_file_message, DTB_MESSAGE_ERROR, TITLE, {144, "Error - Invalid file"}, NONE, CONTINUE, false,
     {145, "The file entered for printing does not exist."}, "spoolsend", "pdhmultiple"},
    {&dtb_lptool_invalid_printer_message, DTB_MESSAGE_ERROR, TITLE,
     {140, "Error - \"%s\" is not\nthe name of a valid printer"}, NONE, CONTINUE, false,
     {163, "The printer specified on the command line or using the PDPRINTER environment variable does not exist."},
     "spoolsend", "pdhprintsub"},
    {&dtb_lptool_file_reqd_message, DTB_MESSAGE_ERROR, TITLE, {147, "Error - file name is required"}, NONE, CONTINUE,
     false, {148, "A file name must be entered in the File(s) to Print field."}, "spoolsend", "pdhmultiple"},
    {&dtb_lptool_internal_error_message, DTB_MESSAGE_ERROR, TITLE, {95, "Error - Internal error occured"}, NONE, EXIT,
     false,
     {150, "An unspecified error occurred internal to the Spoolsend application.  Exit the application and contact the "
           "Administrator."},
     nullptr, nullptr},
    {&dtb_lptool_spooler_down_message, DTB_MESSAGE_ERROR, TITLE, {129, "Error - printer is not responding"}, NONE,
     CONTINUE, false, {151, "There is a problem connecting to the printer. Please contact the Administrator."},
     nullptr, nullptr},
    {&dtb_lptool_err_message, DTB_MESSAGE_ERROR, NONE, {101, "Error -"}, NONE, NONE, true, NONE, nullptr, nullptr},
    {&dtb_lptool_none_message, DTB_MESSAGE_INFORMATION, NONE, {100, "[None]"}, {142, "fake"}, NONE, false, NONE,
     nullptr, nullptr},
    {&dtb_lptool_no_default_message, DTB_MESSAGE_WARNING, TITLE,
     {166, "Warning - no default printer.\nContact Administrator on setting the\nPDPRINTER environment variable."},
     NONE, CONTINUE, false, {152, "A default printer should be set."}, nullptr, nullptr},
    {&dtb_lptool_printer_down_message, DTB_MESSAGE_ERROR, TITLE, {107, "Error - Printer is down"}, NONE, NONE, true,
     {153, "There is a problem with the connection to the printer.  Please contact the Administrator."}, nullptr,
     nullptr},
    {&dtb_lptool_state_message, DTB_MESSAGE_INFORMATION, NONE, {128, " is "}, OK, NONE, false, NONE, nullptr,
     nullptr},
    {&dtb_lptool_submit_failed_message, DTB_MESSAGE_WARNING, TITLE, {126, "Error submitting job to printer"}, NONE,
     CONTINUE, false, {154, "An error occurred submitting the job to the printer."}, nullptr, nullptr},
    {&dtb_lptool_dir_message, DTB_MESSAGE_WARNING, TITLE, {111, "Error - Unable to open directory "}, NONE, CONTINUE,
     false, {155, "Cannot open the specified directory."}, "spoolsend", "pdhmultiple"},
    {&dtb_lptool_file_message, DTB_MESSAGE_WARNING, TITLE, {112, "Error - Unable to open file "}, NONE, CONTINUE,
     false, {156, "Cannot open the specified file."}, "spoolsend", "pdhmultiple"},
    {&dtb_lptool_cant_rm_message, DTB_MESSAGE_WARNING, TITLE, {117, "Warning - cannot remove file."}, NONE, CONTINUE,
     false, {157, "The specified file cannot be removed."}, "spoolsend", "pdhprintsub"},
    {&dtb_lptool_dtlcancel_message, DTB_MESSAGE_QUESTION, {118, "Cancel Confirmation"},
     {122, "Do you really wish to cancel details view\nand discard all your changes?"}, YES, NO, false,
     {158, "Answering Yes will delete all changes made in details view."}, "spoolsend", "pdhdetails"},
    {&dtb_lptool_confirm_message, DTB_MESSAGE_QUESTION, {120, "Discard Changes"},
     {123, "Changing printers will discard all changes\nmade in details view.  Proceed?"}, YES, NO, false,
     {159, "Answering Yes will delete any of the settings made in details view."}, nullptr, nullptr},
    {&dtb_lptool_no_printers_message, DTB_MESSAGE_ERROR, TITLE,
     {130,
      "Error - No printers in the namespace.\n\nSee the Systems Administrator about\nadding printers to your "
      "network.\n"},
     NONE, EXIT, false, NONE, nullptr, nullptr},
    {&dtb_lptool_add_message, DTB_MESSAGE_ERROR, NONE, {133, "Add"}, NONE, NONE, true, NONE, nullptr, nullptr},
    {&dtb_lptool_delete_message, DTB_MESSAGE_ERROR, NONE, {134, "Delete"}, NONE, NONE, true, NONE, nullptr, nullptr},
    {&dtb_lptool_reorder_message, DTB_MESSAGE_ERROR, NONE, {135, "Reorder"}, NONE, NONE, true, NONE, nullptr,
     nullptr},
    {&dtb_lptool_ftp_message, DTB_MESSAGE_ERROR, NONE, {136, "Files to Print"}, NONE, NONE, true, NONE, nullptr,
     nullptr},
    {&dtb_lptool_dtlpatwarn_message, DTB_MESSAGE_WARNING, TITLE, {141, "Warning - Print after time is set in the past"},
     NONE, CONTINUE, true, {164, "Specify a future time to print this job."}, "spoolsend", "pdhcontrols"},
};

// The number decides, not the English text. No text gives a null pointer and not an empty compound
// string, so a record can tell a button that is absent from one with a blank label.
XmString textOf(const Text& text) { return text.number ? LpXmText(3, text.number, text.english) : nullptr; }

}  // namespace

// Fills the records from the table. The default button is the first action if there is one, else
// the second, else Cancel: Print Status gets OK, the invalid file message gets Continue, and the
// message with number 101, which has no actions, gets Cancel. In a question that makes Yes the
// default.
void dtb_lptool_messages_initialize() {
  for (const MessageRow& row : messageRows) {
    DtbMessageData* record = row.record;
    // A filled record is left alone, so a second call neither loses its compound strings nor takes
    // up texts from another catalogue.
    if (record->initialized) continue;
    *record = DtbMessageData{};
    record->type = static_cast<unsigned char>(row.type);
    record->title = textOf(row.title);
    record->message = textOf(row.message);
    record->action1_label = textOf(row.action1);
    record->action2_label = textOf(row.action2);
    record->cancel_button = row.cancelButton;
    // This keeps the pointer from catgets without copying it, so the catalogue must remain open
    // for as long as the records are in use.
    record->help_text = row.helpText.number ? LpText(3, row.helpText.number, row.helpText.english) : nullptr;
    record->help_volume = row.helpVolume;
    record->help_locationID = row.helpLocation;
    // The button follows the help text, not the help volume: the Discard Changes question names no
    // volume but has a text, and so gets a Help button.
    record->help_button = record->help_text != nullptr;
    // The one action button is the default, else Cancel.
    record->default_button = row.action1.number   ? DTB_ACTION1_BUTTON
                             : row.action2.number ? DTB_ACTION2_BUTTON
                                                  : DTB_CANCEL_BUTTON;
    // Set last, because the reset at the top of the loop clears it along with everything else.
    record->initialized = True;
  }
}
