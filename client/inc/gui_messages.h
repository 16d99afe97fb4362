// Messages of the client GUI library: the conditions that a request carries
// turned into readable texts, shown in message dialogs, modal dialogs or as
// time-stamped lines of a window's message area, and the shared record of
// the "Communication Failure" dialog of a failed list query.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dtb.h"
#include "gui_query.h"
#include "printreq.h"

// Prepares a message record before it is shown (an App Builder
// dtb_<module>_<object>_initialize function); the result is not used.
using DtbMessageInitializer = int (*)(DtbMessageData* record);

// Takes the request's next condition.  The three texts are NULL first; with
// a condition (result 0) and a non-empty format: the object text ("server:
// object" when the request's server has a text, else the object alone; NULL
// without an object), the message (the format with the texts of its two
// arguments, " " for an absent one, in place of its two "%s") and the
// detail.  The caller frees the three texts.  Without a further condition
// the library's status (PS_END) is returned and nothing is made.
int GUI_CreateErrorMessage(RequestHandle request, char** objectText, char** message, char** detail);

// Shows the request's next condition in a message dialog made from the
// record (the initializer is called on it first); nothing without one.
void GUI_DisplayErrors(Widget parent, RequestHandle request, DtbMessageInitializer initializer,
                       DtbMessageData* record);
// The same in a modal dialog: its MessageAnswer, 0 without a condition.
int GUI_DisplayModalErrors(Widget parent, RequestHandle request, DtbMessageInitializer initializer,
                           DtbMessageData* record);
// Appends the request's next condition to an XmText message area as one line
// "time object - text" (or "time text"), the text being the detail when
// there is one, else the message.  Nothing without a condition or message.
void GUI_DisplayErrorInField(Widget messageArea, RequestHandle request);

// GUI_DisplayErrors (DisplayModalQueryErrors: GUI_DisplayModalErrors, the
// answers ignored) for every request of the query in order: 12 for NULL,
// else 1.
int DisplayQueryErrors(Query* query, Widget parent, DtbMessageInitializer initializer, DtbMessageData* record);
int DisplayModalQueryErrors(Query* query, Widget parent, DtbMessageInitializer initializer,
                            DtbMessageData* record);

// The warning "Communication Failure" / "Server not responding" with the one
// button "Continue" and Help; filled once by its initializer, which returns 0.
extern DtbMessageData dtb_query_failed;
int dtb_query_failed_initialize(DtbMessageData* record);
