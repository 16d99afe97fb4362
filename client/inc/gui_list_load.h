// A list load as the list windows run it from their work procedures: one
// submission per step, each answer at most the count limit of objects,
// server after server until each says nothing is left.
#pragma once

#include "gui_motif.h"  // Widget, XtWorkProcId (before the other headers)
#include "gui_query.h"

struct ListLoadHandlers {
  // One result object, in the order the servers give them; the handler owns
  // the instance.  The request is positioned on the object (its values can
  // be read).
  void (*object)(void* data, RequestHandle request, ObjectInstance* instance);
  // A server's request failed with `status` (not for -61, which skips the
  // server silently); the request's conditions say why.  The server is
  // skipped for the rest of the load.
  void (*serverFailed)(void* data, RequestHandle request, int status);
  void* data;
};

// Puts the load settings into one request: the count limit (1049) and the
// time-out (103).  The request adopts the values.  PS_OK or the failure.
int ListLoadSettings(RequestHandle request, long countLimit, long timeoutSeconds);
// Starts fetching one request's answers in the background with the load
// settings (CC_PrefetchRequest), so that the servers of a load all answer
// at once while the steps take whichever answer has come.
// PrefetchQueryLoad does it for every request of the query (one that was
// submitted already goes on as it is).
// Destroying the query stops the fetches.  PS_OK or the first failure (a
// request that could not be fetched ahead is still submitted as usual).
int PrefetchListLoad(RequestHandle request, long countLimit, long timeoutSeconds);
int PrefetchQueryLoad(Query* query, long countLimit, long timeoutSeconds);

// The request that a work procedure's step submits without waiting: the
// first one of the query, in query order, that is not marked done and whose
// answer has come (or that is not fetched ahead, or whose list is done).
// 1 (QUERY_SUCCESS) and *request; LIST_LOAD_WAITING when every request left
// still waits for its answer; 25 when every request is done; 12 for NULL.
inline constexpr int LIST_LOAD_WAITING = 0;
int ListLoadNextReady(Query* query, RequestHandle* request);

// Submits the first request of the query that is not done, with the count
// limit (1049) and time-out (103), and hands each object of the answer to
// the handler.  A request is done when its server answers that nothing is
// left (902), refuses (-61) or fails.  1 after a step; 25 when every
// request is done; 12 for a NULL query.
int ListLoadStep(Query* query, ObjectKind kind, long countLimit, long timeoutSeconds,
                 const ListLoadHandlers* handlers);

// ---- a load in the event loop -----------------------------------------------------------
// A list window's load runs `proc(data)` as an Xt work procedure, one step
// per call, and keeps the procedure's identifier in *id (the list state's
// workProc) for the whole load.  The procedure returns True when the load
// ends, False to be called again; when every answer it waits for is still
// on its way it calls ListLoadStepAside and returns True, and the load
// sleeps without taking the CPU until one arrives (*id stays non-zero
// meanwhile).  The procedure should not call XtRemoveWorkProc on *id, and
// neither should anything else: ListLoadStop ends a load, running or set
// aside.  *id must stay where it is until the load ends or is stopped.
void ListLoadStart(Widget widget, XtWorkProc proc, XtPointer data, XtWorkProcId* id);
// Sets the running load of *id aside until an answer of one of the query's
// requests that are not done arrives (CC_AnswerDescriptor); a request
// without descriptor is looked at again after LIST_LOAD_RECHECK_MS.  False
// when *id names no load whose procedure is running (the procedure then
// returns False and is called again).
bool ListLoadStepAside(Query* query, XtWorkProcId* id);
inline constexpr int LIST_LOAD_RECHECK_MS = 10;
// Ends the load of *id, whether its procedure runs or is set aside; *id
// becomes 0.  Nothing for 0.
void ListLoadStop(XtWorkProcId* id);
// True once for each Escape pressed while a load runs, for the first load
// that asks: a press and release waiting in the queue (GUI_EscKeyPressed),
// or a press that reached the display while the loads were set aside or
// the table's drawing kept other events ahead of it (a set-aside load is
// brought back for it).  A press before a load starts ends none of it.
bool ListLoadEscapePressed(XtAppContext app);
