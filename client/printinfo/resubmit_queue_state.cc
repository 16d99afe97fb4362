// The resubmit dialog's messages, and the rule that a queue moves only
// while it is paused and disabled.
#include "resubmit_dialog.h"

#include "domain.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "gui_values.h"
#include "spoolview.h"

// Supplies the resubmit dialog's two message boxes and decides whether a queue may be moved. Each
// initializer fills its global message record once. checkQueueState queries two attributes of the
// queue, and when the queue is still enabled or not paused it asks the user with the second
// message. On Continue it sends the operations still needed through operate, which shows its own
// errors. The answer is 1 only when nothing had to change or the changes asked for succeeded.
DtbMessageData dtb_resubmit_choose_printer;
DtbMessageData dtb_resubmit_needpause;

namespace {

constexpr int kResubmitSet = 18;
constexpr AttributeIdentifier kState = 107;
constexpr AttributeIdentifier kEnabled = 869;
constexpr int kPaused = 115;

XmString text(int number, const char* builtIn) { return catXmString(kResubmitSet, number, builtIn); }

// One operation on the queue; on failure its errors, and false.
bool operate(Widget parent, const ObjectInstance* queue, RequestType type, DtbMessageInitializer initializer,
             DtbMessageData* failed) {
  RequestHandle request = nullptr;
  const bool done = GUI_Op(*GuiStatus, queue, type, &request) == 0;
  // The errors are taken from the request, so they must be shown before the close below. The close
  // runs after success and failure alike.
  if (!done && request) GUI_DisplayErrors(parent, request, initializer, failed);
  if (request) CC_CloseRequest(&request);
  return done;
}

}  // namespace

int dtb_resubmit_choose_printer_initialize(DtbMessageData* r) {
  // A filled record is kept as it is, so the initializer can run before each use without building
  // the compound strings again.
  if (!r || r->initialized) return 0;
  *r = DtbMessageData{};
  r->type = DTB_MESSAGE_INFORMATION;
  r->title = text(1, "No printer specified");
  r->message = text(2, "Must choose a printer from\nthe list before continuing.");
  r->action1_label = text(3, "OK");
  r->help_button = True;
  r->help_text = catText(kResubmitSet, 16, "Please select a printer.");
  r->help_volume = "spoolview";
  r->help_locationID = "IHRESUBMIT";
  r->default_button = DTB_ACTION1_BUTTON;
  r->initialized = True;
  return 0;
}

int dtb_resubmit_needpause_initialize(DtbMessageData* r) {
  if (!r || r->initialized) return 0;
  *r = DtbMessageData{};
  r->type = DTB_MESSAGE_WARNING;
  r->title = text(7, "Cannot Resubmit Queue");
  r->message = text(8,
                    "Queues must be both paused and disabled\nbefore resubmitting.  Do you wish to \npause and "
                    "disable this queue and continue?");
  // checkQueueState tests for the answer of this second action button; moving Continue to another
  // slot would turn it into a refusal.
  r->action2_label = text(6, "Continue");
  r->cancel_button = True;
  r->help_button = True;
  r->help_text = catText(kResubmitSet, 17, "Answering Continue will pause and disable this queue.");
  r->help_volume = "spoolview";
  r->help_locationID = "IHRESUBMIT";
  r->default_button = DTB_ACTION2_BUTTON;
  r->initialized = True;
  return 0;
}

int checkQueueState(Widget parent, const ObjectInstance* queue) {
  const AttributeIdentifier attributes[] = {kState, kEnabled};
  ObjectPointer* pointer = nullptr;
  // Exactly one object must come back. Any other result counts as not ready, and the user is asked
  // nothing.
  if (GUI_objQuery(queue, attributes, &pointer, 2) != 1) {
    if (pointer) DisplayQueryErrors(pointer->query, parent, dtb_query_failed_initialize, &dtb_query_failed);
    GUI_FreeObjectPointer(*GuiStatus, pointer);
    return 0;
  }
  const bool enabled = GUI_IsAttribute(*GuiStatus, pointer->query, pointer->instance, kEnabled, CLASS_QUEUE, 1) == 1;
  const bool paused = GUI_IsAttribute(*GuiStatus, pointer->query, pointer->instance, kState, CLASS_QUEUE, kPaused) == 1;
  int result = 1;
  // Only what is missing gets changed: a queue that is paused but still enabled leads to the
  // question and then a disable request, with no pause request.
  if (enabled || !paused) {
    dtb_resubmit_needpause_initialize(&dtb_resubmit_needpause);
    if (dtb_show_modal_message(parent, &dtb_resubmit_needpause, nullptr, nullptr, nullptr) != DTB_ANSWER_ACTION2) {
      result = 0;
    } else {
      if (enabled && !operate(parent, queue, REQUEST_DISABLE, dtb_domain_disable_failed_initialize,
                              &dtb_domain_disable_failed))
        result = 0;
      // Pausing is tried only if the disable step was not needed or succeeded, so one failure
      // produces one error dialog.
      if (result == 1 && !paused &&
          !operate(parent, queue, REQUEST_PAUSE, dtb_domain_pause_failed_initialize, &dtb_domain_pause_failed))
        result = 0;
    }
  }
  GUI_FreeObjectPointer(*GuiStatus, pointer);
  return result;
}
