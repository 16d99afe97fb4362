// Status lists: the handles that values are made under; each keeps the
// message of the last failure of the calls made with it.
#include <new>
#include <string>

#include "spoolbase.h"
#include "status_list_private.h"

StatusList* STF_CreateList(int /*flags*/) {
  StatusListRecord* made = new (std::nothrow) StatusListRecord();
  return made ? &made->handle : nullptr;
}

void STF_DeleteList(StatusList status) { delete status; }

const char* STF_LastMessage(StatusList status) { return status ? status->lastMessage.c_str() : ""; }

int statusFail(StatusList status, int code, const std::string& message) {
  if (status) status->lastMessage = message;
  return code;
}
