// Readers of tool-state keys shared by the window modules.
#include "window_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "tool_state.h"

void restoreFlag(const char* key, unsigned char* flag) {
  // A missing key leaves the flag as it was; any text but "0", even an empty one, sets it.
  if (const char* value = Restore(key)) *flag = std::strcmp(value, "0") != 0;
}

void restoreNumber(const char* key, int* number, int low, int high) {
  const char* value = Restore(key);
  if (!value) return;
  char* end = nullptr;
  const long read = std::strtol(value, &end, 10);
  // Digits followed by other text still count ("12x" reads as 12), and the range is tested before
  // the narrowing to int.
  if (end == value || read < low || read > high) return;
  *number = static_cast<int>(read);
}

void replaceText(char** text, const char* value) {
  // The old text goes first, so `value` must not point into it.
  std::free(*text);
  *text = value ? strdup(value) : nullptr;
}

void restoreText(const char* key, char** text) {
  if (const char* value = Restore(key)) replaceText(text, value);
}

char* effectiveLoginName() {
  char work[300];
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, work, sizeof work, &found) != 0 || !found || !found->pw_name)
    return nullptr;
  // The name lies in `work`, which ends with this call.
  return strdup(found->pw_name);
}
