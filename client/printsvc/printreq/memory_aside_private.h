// Memory given back beside the caller, on one housekeeping thread of the
// library: a program that lists many servers does not stop between one
// server's answer and the next to free the answer before or to trim the
// arenas the fetch threads leave.
#pragma once

#include <vector>

#include "request_private.h"

// Takes `results` over (they are left empty) and frees them there; when no
// thread could be had they stay with the caller, who frees them as always.
void freeResultsAside(std::vector<ResultObject>& results);

// Gives the malloc arenas' free memory back to the system there, after what
// was handed over before it is freed; trims asked for while one waits are
// one trim.  Without a thread: here.
void trimArenasAside();
