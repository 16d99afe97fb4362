// List filters: the user's criteria of a list pane (name, state, owner,
// server type) as filter nodes of a list request, and the record a list pane
// keeps as its user data.
#pragma once

#include "gui_motif.h"  // Widget, XtWorkProcId (before the other headers)
#include "gui_query.h"
#include "printreq.h"

// FilterFlags: the low three bits the combination, then the criteria.
inline constexpr int FILTER_FLAG_NONE = 1;  // no filtering
inline constexpr int FILTER_FLAG_ALL = 2;   // all criteria ("and")
inline constexpr int FILTER_FLAG_ANY = 4;   // any criterion ("or")
inline constexpr int FILTER_FLAG_NAME = 16;
inline constexpr int FILTER_FLAG_STATE = 32;
inline constexpr int FILTER_FLAG_OWNER = 64;
inline constexpr int FILTER_FLAG_SERVER_TYPE = 128;

// FilterStateSelector values.
inline constexpr int FILTER_STATE_ENABLED = 1;
inline constexpr int FILTER_STATE_DISABLED = 2;
inline constexpr int FILTER_STATE_PAUSED = 3;
inline constexpr int FILTER_STATE_IDLE = 4;
inline constexpr int FILTER_STATE_PRINTING = 5;
inline constexpr int FILTER_STATE_HELD = 6;
inline constexpr int FILTER_STATE_PROCESSING = 7;
inline constexpr int FILTER_STATE_COMPLETED = 8;
inline constexpr int FILTER_STATE_RETAINED = 9;
inline constexpr int FILTER_STATE_PENDING = 10;

// The record owns its two strings.  An owner of ":" is the current user.
struct FilterSettings {
  int flags;
  char* namePattern;
  int state;
  char* owner;
  int serverType;
};

// ViewMode: 1 icons, 2 tree, 3 details.
using ViewMode = int;

struct ObjListPointer {
  Query* query;
  ViewMode viewMode;
  SortKey sortKey;
  FilterSettings* settings;  // its own copy, or NULL
  Widget filterDialog;       // NULL when none is open
  XtWorkProcId workProc;     // 0 when no list load runs
};

// A new record with copies of the strings; server type 0.  NULL when out
// of memory.
FilterSettings* GUI_CreateFilterSettings(int flags, const char* namePattern, int state, const char* owner);
// A deep copy; NULL for NULL or when out of memory.
FilterSettings* GUI_CopyFilterSettings(const FilterSettings* settings);
// Frees the strings and the record; NULL does nothing.  Returns 1.
int GUI_FreeFilterSettings(StatusList status, FilterSettings* settings);
// Adds the criteria to one request under `parent` (or at the top): one node
// per criterion, each under the one before.  12 for a NULL request or
// settings; 2 when a criterion could not be set (its value not made, a
// combination the library refuses), so that the list is not run with fewer
// criteria than asked; 1 otherwise.
int AddFilterSettingsToQuery(StatusList status, RequestHandle request, FilterHandle parent,
                             const FilterSettings* settings, ObjectClass objectClass, int combination);

// A new zeroed record holding the query, view, key and a copy of settings.
ObjListPointer* GUI_CreateObjListPointer(Query* query, ViewMode viewMode, SortKey sortKey,
                                         const FilterSettings* settings);
// Destroys the query, frees the settings copy and the record; NULL does
// nothing.  The caller removes the work procedure and the dialog first.
int GUI_FreeObjListPointer(StatusList status, ObjListPointer* record);
