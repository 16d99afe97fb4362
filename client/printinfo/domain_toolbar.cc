// The domain window's tool bar.
#include "gui_motif.h"  // before the other X headers

#include "domain.h"
#include "domain_private.h"

void domain_createToolbar(DtbDomainDomainmainInfo*) {}
void domain_refreshToolBarViews(DtbDomainDomainmainInfo*) {}
void domain_refreshToolBarActions(DtbDomainDomainmainInfo*) {}
void domain_refreshToolBarActionsFor(DtbDomainDomainmainInfo*, bool, int) {}
