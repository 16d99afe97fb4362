// Standard input as the content of the print command's current document.
#include <cstdio>

#include "cli_private.h"
#include "printreq.h"

namespace {
constexpr size_t STDIN_BLOCK_SIZE = 256;
constexpr int STDIN_READ_ERROR = -21;
}  // namespace

int PushDocFromStdin(RequestHandle request) {
  char block[STDIN_BLOCK_SIZE];
  for (;;) {
    const size_t count = std::fread(block, 1, sizeof block, stdin);
    if (std::ferror(stdin)) return STDIN_READ_ERROR;
    const int end = std::feof(stdin) ? 1 : 0;
    // The last push may carry no bytes: it only ends the document.
    const int result = DPAPushDocument(request, block, count, end);
    if (result != PS_OK) return result;
    if (end) return 0;
  }
}
