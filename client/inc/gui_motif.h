// Motif for code that also uses the print service's types: Xt through
// xt_headers.h (which leaves the name ObjectClass to the print service),
// then Motif.
#pragma once

#include "xt_headers.h"

#include <Xm/Xm.h>

#include "printsvc_types.h"
