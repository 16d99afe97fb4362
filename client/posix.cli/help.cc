// The help of each command (-h): its help texts from the catalogue, in order.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_private.h"

namespace {

// The help message ids of each operation, indexed by RequestType.
const std::vector<CliStatus> helpTexts[REQUEST_TYPE_COUNT] = {
    /* 0 cancel */ {0x3f009c},
    /* 1 clean */ {0x3f007f, 0x3f0080},
    /* 2 create */ {0x3f0081},
    /* 3 delete */ {0x3f0082},
    /* 4 disable */ {0x3f0083, 0x3f0084, 0x3f0085},
    /* 5 enable */ {0x3f0086, 0x3f0087, 0x3f0088},
    /* 6 interrupt */ {0x3f0089, 0x3f008a},
    /* 7 list */ {0x3f008b},
    /* 8 modify */ {0x3f008c},
    /* 9 pause */ {0x3f008d, 0x3f008e, 0x3f008f, 0x3f0090},
    /* 10 query */ {0x3f0093},
    /* 11 print */ {0x3f0091},
    /* 12 promote */ {0x3f0092},
    /* 13 resubmit */ {0x3f0096, 0x3f0097},
    /* 14 resume */ {0x3f0098, 0x3f0099, 0x3f009a, 0x3f009b},
    /* 15 set */ {0x3f009d},
    /* 16 shutdown */ {0x3f009f},
};

}  // namespace

void PrintHelp(RequestType operation) {
  if (operation < 0 || operation >= REQUEST_TYPE_COUNT) return;
  for (const CliStatus id : helpTexts[operation]) std::fputs(GetMsgText(id).c_str(), stdout);
}
