// The File Settings dialog of one document of a job of several documents.
#include "gui_motif.h"  // before the other X headers

#include "job.h"

void PDDocsIconActivateCallback(Widget, XtPointer, XtPointer) {}
