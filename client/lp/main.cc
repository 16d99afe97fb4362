// spoolsend: submits files or standard input as one print job, from its
// window or silently for the desktop's print action.
#include "spoolsend.h"

int main(int argc, char** argv) {
  XtAppContext app = SpoolsendStart(argc, argv);
  XtAppMainLoop(app);
  ExitApp(0);
}
