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

// Submits the first request of the query that is not done, with the count
// limit (1049) and time-out (103), and hands each object of the answer to
// the handler.  A request is done when its server answers that nothing is
// left (902), refuses (-61) or fails.  1 after a step; 25 when every
// request is done; 12 for a NULL query.
int ListLoadStep(Query* query, ObjectKind kind, long countLimit, long timeoutSeconds,
                 const ListLoadHandlers* handlers);
