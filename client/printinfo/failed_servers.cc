// The domain window's failed-server list: servers that answered a list
// request with an error are skipped by both lists until Refresh.
#include "gui_motif.h"  // before the other X headers

#include "domain.h"
#include "printvalue.h"
#include "spoolview.h"

namespace {

struct FailedServer {
  AttrValue* server;  // the list's own copy
  FailedServer* next;
};

FailedServer* head(DtbDomainDomainmainInfo* record) {
  FailedServer* list = nullptr;
  if (record && record->domainmain_form) XtVaGetValues(record->domainmain_form, XmNuserData, &list, nullptr);
  return list;
}

void setHead(DtbDomainDomainmainInfo* record, FailedServer* list) {
  XtVaSetValues(record->domainmain_form, XmNuserData, list, nullptr);
}

}  // namespace

bool IsGoodServer(DtbDomainDomainmainInfo* record, const AttrValue* server) {
  for (FailedServer* node = head(record); node; node = node->next) {
    int order = 1;
    if (CC_AVCompare(*GuiStatus, node->server, server, &order) == PS_OK && order == 0) return false;
  }
  return true;
}

void AddServerToFailedList(DtbDomainDomainmainInfo* record, const AttrValue* server) {
  if (!record || !record->domainmain_form || !server) return;
  AttrValue* copy = nullptr;
  if (CC_AVCopy(*GuiStatus, server, &copy) != PS_OK || !copy) return;
  setHead(record, new FailedServer{copy, head(record)});
}

void FreeServerList(DtbDomainDomainmainInfo* record) {
  FailedServer* node = head(record);
  while (node) {
    FailedServer* next = node->next;
    CC_AVDel(*GuiStatus, node->server);
    delete node;
    node = next;
  }
  if (record && record->domainmain_form) setHead(record, nullptr);
}
