// Removing the printed files after a successful submission ("-e"): only the
// entries whose files became documents of the job are removed, never "-"
// and never a file that was not printed.
#include "spoolsend.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

std::set<std::string> printedFiles;

int removePrinted(char* name, void*) {
  if (std::strcmp(name, "-") != 0 && printedFiles.erase(name) == 1) std::remove(name);
  return 0;
}

}  // namespace

void LpRecordPrintedFile(const char* name) { printedFiles.insert(name); }

void LpForgetPrintedFiles() { printedFiles.clear(); }

void RemoveFiles(const wchar_t* fileList) {
  IterateFiles(fileList, removePrinted, nullptr, nullptr);
  printedFiles.clear();
}
