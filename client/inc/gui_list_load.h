// A list load as the list windows run it from their work procedures: one
// submission per step, each answer at most the count limit of objects,
// server after server until each says nothing is left.
#pragma once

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
// at once while the steps still take their answers server after server.
// PrefetchQueryLoad does it for every request of the query (one that was
// submitted already goes on as it is).
// Destroying the query stops the fetches.  PS_OK or the first failure (a
// request that could not be fetched ahead is still submitted as usual).
int PrefetchListLoad(RequestHandle request, long countLimit, long timeoutSeconds);
int PrefetchQueryLoad(Query* query, long countLimit, long timeoutSeconds);
// How long a work procedure waits for a fetched answer before it gives the
// event loop its turn (CC_AnswerReady).
inline constexpr int LIST_LOAD_ANSWER_WAIT_MS = 20;

// Submits the first request of the query that is not done, with the count
// limit (1049) and time-out (103), and hands each object of the answer to
// the handler.  A request is done when its server answers that nothing is
// left (902), refuses (-61) or fails.  1 after a step; 25 when every
// request is done; 12 for a NULL query.
int ListLoadStep(Query* query, ObjectKind kind, long countLimit, long timeoutSeconds,
                 const ListLoadHandlers* handlers);
