// Desktop services: environment set-up, the action and data-type database
// (action files in the suite's format), running actions, data types of files.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <X11/Intrinsic.h>

// ---- Environment and initialisation -------------------------------------

enum DtEnvRequest { DT_ENV_SET = 0 };
// DT_ENV_SET puts the suite's pixmap folders (TAVELIN_PIXMAP_PATH, then the
// installed share/tavelin/pixmaps) in front of XMICONSEARCHPATH.  Returns 0,
// or -1 for another request.
int _DtEnvControl(int request);

// Records the application and loads the action database.  False only
// without a display or toplevel.
Boolean DtAppInitialize(XtAppContext app, Display* display, Widget toplevel, const char* name,
                        const char* class_name);

// (Re)reads every "*.dt" action file along the action path: the folders of
// TAVELIN_ACTION_PATH (":"-separated) when it is set, otherwise the user's
// ~/.dt/types and then the installed share/tavelin/types.  For an action
// name the first folder that defines it wins.  Broken lines are reported on
// standard error and skipped.
void DtDbLoad();
// The data types are rules built into the layer: nothing to load.
void DtDtsLoadDataTypes();

// ---- Actions ------------------------------------------------------------

// True when the action is in the database or built in ("ReloadActions").
Boolean DtActionExists(const char* name);

enum DtActionArgClass { DtACTION_FILE = 1 };
struct DtActionFileArg {
  char* name;
};
struct DtActionArg {
  int argClass;  // DtACTION_FILE
  union {
    DtActionFileArg file;
  } u;
};
using DtActionInvocationID = unsigned long;
enum DtActionStatus { DtACTION_OK = 0, DtACTION_FAILED = 1 };
using DtActionCallbackProc = void (*)(DtActionInvocationID id, XtPointer client_data,
                                      DtActionArg* args, int arg_count, int status);

// Runs the action for the arguments, without a shell: the action's
// EXEC_STRING is split into words and each argument becomes its own word (a
// file named "-..." as "./-...", so that no file passes for an option);
// leading "env NAME=value" words set the environment of the command; a
// "dtaction ACTION ARGS..." command runs that action in turn.  The command
// inherits the process environment at the moment of the call, its
// descriptors above 2 closed.  A host other than NULL, "" or this host is
// refused.  Returns a non-zero id once the command started, 0 when the
// action is unknown or could not start (reported on standard error and, with
// a widget, in an error dialog).  The callback, when given, is called with
// the outcome before the call returns.
DtActionInvocationID DtActionInvoke(Widget widget, const char* action, DtActionArg* args,
                                    int arg_count, const char* terminal_options,
                                    const char* exec_host, const char* context_dir,
                                    int use_indicator, DtActionCallbackProc callback,
                                    XtPointer client_data);

// ---- Data types ---------------------------------------------------------

// The data type of a file, a new string for DtDtsFreeDataType, or NULL when
// the file cannot be examined: a printer file ~/.dt/.Printers/<p>_Print is
// of type "<p>_Print"; then "POSTSCRIPT", "PCL", "TEXTFILE", else "DATA".
char* DtDtsFileToDataType(const char* file);
// The value of an attribute of a data type, a new string for
// DtDtsFreeAttributeValue, or NULL.  "COPY_TO_ACTION" of a printer file's
// type "<p>_Print" is the action "<p>_Print" when it exists.
char* DtDtsDataTypeToAttributeValue(const char* data_type, const char* attribute,
                                    const char* option);
void DtDtsFreeDataType(char* data_type);
void DtDtsFreeAttributeValue(char* value);
