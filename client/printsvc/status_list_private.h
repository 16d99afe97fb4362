// The status list record, and how the library records a failure on one.
#pragma once

#include <string>

#include "printsvc_types.h"

struct StatusListRecord {
  StatusList handle = this;  // STF_CreateList hands out a pointer to it
  std::string lastMessage;
};

// Records `message` on the list (when there is one) and returns `code`.
int statusFail(StatusList status, int code, const std::string& message);
