// The per-file settings made in the File Settings dialogs, kept in memory
// until the printer changes or the program ends: one record per file,
// newest first, keyed by the file's absolute name.
#include "spoolsend.h"

#include <cstdlib>

#include "gui_strings.h"
#include "gui_values.h"
#include "printvalue.h"

StoredSettings* GetStoredSettings(const char* name) {
  wchar_t* key = GUI_Str2Wide(name);
  if (!key) return nullptr;
  StoredSettings* found = nullptr;
  for (StoredSettings* record = SavedList; record && !found; record = record->next)
    if (record->path && std::wcscmp(record->path, key) == 0) found = record;
  std::free(key);
  return found;
}

void StoreSettings(StoredSettings* record) {
  record->next = SavedList;
  SavedList = record;
}

void DeleteStoredSettings() {
  StatusList status = GuiStatus ? *GuiStatus : nullptr;
  while (StoredSettings* record = SavedList) {
    SavedList = record->next;
    XtFree(reinterpret_cast<char*>(record->path));
    for (AttrValue* value : {record->copyCount, record->sides, record->plex, record->documentFormat,
                             record->inputTray, record->finishing, record->numberUp, record->orientation,
                             record->media, record->xShift, record->yShift})
      CC_AVDel(status, value);
    XtFree(reinterpret_cast<char*>(record));
  }
}
