// The files to print, kept only in the main window's "File(s) to Print"
// field: its blank-separated entries walked in order ("-" is standard
// input, other entries are made absolute), their checks, and the default
// job name taken from the first entry.
#include "spoolsend.h"

#include <Xm/TextF.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gui_look.h"
#include "gui_strings.h"

namespace {

bool isStandardInput(const wchar_t* entry) { return std::wcscmp(entry, L"-") == 0; }

}  // namespace

wchar_t* LpReadFileList() {
  Widget field = dtb_lptool_mainwindow.lpfiles_textfield;
  if (!field) return nullptr;
  wchar_t* list = XmTextFieldGetStringWcs(field);
  if (list && !*list) {
    XtFree(reinterpret_cast<char*>(list));
    return nullptr;
  }
  return list;
}

wchar_t* AbsolutePath(wchar_t* entry) {
  if (entry[0] == L'/') return entry;
  // Without a current directory (removed under us) a relative entry names
  // no file: never guess one.
  char* directory = getcwd(nullptr, 0);
  wchar_t* wideDirectory = directory ? GUI_Str2Wide(directory) : nullptr;
  std::free(directory);
  if (!wideDirectory) return nullptr;
  std::wstring path = wideDirectory;
  std::free(wideDirectory);
  path += L"/";
  path += entry;
  auto* made = static_cast<wchar_t*>(std::malloc((path.size() + 1) * sizeof(wchar_t)));
  if (made) std::wmemcpy(made, path.c_str(), path.size() + 1);
  return made;
}

int IterateFiles(const wchar_t* list, FileCallback callback, void* argument, char** failed) {
  if (failed) *failed = nullptr;
  if (!list) return 0;
  // wcstok cuts what it walks: walk a copy, so the caller's list stays whole.
  std::wstring copy = list;
  wchar_t* state = nullptr;
  int result = 0;
  for (wchar_t* entry = std::wcstok(copy.data(), L" ", &state); entry; entry = std::wcstok(nullptr, L" ", &state)) {
    wchar_t* absolute = isStandardInput(entry) ? entry : AbsolutePath(entry);
    if (!absolute) {
      if (failed) *failed = GUI_Wide2Str(entry);
      return 2;
    }
    char* name = GUI_Wide2Str(absolute);
    if (absolute != entry) std::free(absolute);
    if (!name) return 2;
    result = callback(name, argument);
    if (result != 0) {
      if (failed) *failed = name;
      else std::free(name);
      return result;
    }
    std::free(name);
  }
  return result;
}

int ValidateFile(char* name, void*) {
  if (std::strcmp(name, "-") == 0) return 0;
  struct stat info {};
  if (lstat(name, &info) != 0) return 2;
  if (S_ISDIR(info.st_mode)) return 2;
  if (access(name, R_OK) != 0) return 2;
  return 0;
}

int CountFiles(char*, void* counter) {
  ++*static_cast<int*>(counter);
  return 0;
}

int GetFirstFileName(char*, void*) { return 2; }

char* StripFileName(const char* text) {
  if (!text) return nullptr;
  std::string name = text;
  if (size_t blank = name.find(' '); blank != std::string::npos) name.erase(blank);
  if (size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  return strdup(name.c_str());
}

void LpShowBadFile(const char* name) {
  const std::string text = std::string(LpText(3, 112, "Error - Unable to open file ")) + name;
  XmString message = LpXmString(text.c_str());
  dtb_show_modal_message(dtb_get_toplevel_widget(), &dtb_lptool_invalid_file_message, message, nullptr, nullptr);
  XmStringFree(message);
}

int AllFilesGood() {
  wchar_t* list = LpReadFileList();
  char* failed = nullptr;
  const int result = IterateFiles(list, ValidateFile, nullptr, &failed);
  XtFree(reinterpret_cast<char*>(list));
  if (result == 0) return 0;
  LpShowBadFile(failed ? failed : "");
  std::free(failed);
  lpEnableFileEditing(&dtb_lptool_mainwindow);
  return 1;
}

void SetJobName(DtbLptoolMainwindowInfo* record) {
  Widget field = record->lpjobName_textfield;
  char* current = XmTextFieldGetString(field);
  XtPointer typed = nullptr;
  XtVaGetValues(field, XmNuserData, &typed, nullptr);
  const bool keep = typed && current && *current;
  XtFree(current);
  if (keep) return;

  wchar_t* list = LpReadFileList();
  char* first = nullptr;
  IterateFiles(list, GetFirstFileName, nullptr, &first);
  XtFree(reinterpret_cast<char*>(list));
  if (!first) return;
  if (std::strcmp(first, "-") == 0) {
    XmTextFieldSetString(field, const_cast<char*>(LpText(2, 9, "(stdin)")));
  } else {
    char* base = StripFileName(first);
    XmTextFieldSetString(field, base);
    std::free(base);
  }
  std::free(first);
  // Setting the text ran the typing mark's callback: a default name is not typed.
  XtVaSetValues(field, XmNuserData, nullptr, nullptr);
}
