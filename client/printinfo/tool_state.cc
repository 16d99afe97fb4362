// Reading and writing the tool-state file: pairs of a key line and a value
// line, read whole once per run and rewritten at exit or session save.
#include "tool_state.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "spoolview.h"

namespace {

constexpr const char* kToolStateFile = "tvlManager";

// What the first Restore read: the file's text with its line ends made
// string ends, and the pairs pointing into it, in file order.
struct ToolStatePairs {
  bool read = false;
  std::vector<char> buffer;
  std::vector<const char*> keys;
  std::vector<const char*> values;
};
ToolStatePairs pairs;

std::string sessionFile;  // kept by sessionRestore_CB until the first read
FILE* writing = nullptr;  // the file SaveMe has open

std::string defaultPath() {
  return std::string(printerDir ? printerDir : ".") + "/" + kToolStateFile;
}

// Reads the whole file; false when it cannot be examined or opened.
bool readWhole(const std::string& path, std::vector<char>* text) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return false;
  text->assign(static_cast<size_t>(info.st_size) + 1, '\0');
  const size_t got = std::fread(text->data(), 1, static_cast<size_t>(info.st_size), in);
  std::fclose(in);
  text->resize(got + 1);
  text->back() = '\0';
  return true;
}

// Splits the text into pairs: as many as half its line feeds; runs of line
// feeds count as one separator; a last line without a line feed is not
// counted.
void readPairs() {
  pairs.read = true;
  const std::string path = sessionFile.empty() ? defaultPath() : sessionFile;
  sessionFile.clear();
  if (!readWhole(path, &pairs.buffer)) {
    pairs.buffer.assign(1, '\0');
    return;
  }
  const size_t size = pairs.buffer.size() - 1;
  size_t lineFeeds = 0;
  for (size_t i = 0; i < size; ++i) lineFeeds += pairs.buffer[i] == '\n';
  const size_t capacity = lineFeeds / 2;

  std::vector<const char*> tokens;
  char* text = pairs.buffer.data();
  size_t at = 0;
  while (at < size && tokens.size() < capacity * 2) {
    while (at < size && text[at] == '\n') ++at;
    if (at >= size) break;
    const size_t start = at;
    while (at < size && text[at] != '\n') ++at;
    text[at] = '\0';
    if (at < size) ++at;
    tokens.push_back(text + start);
  }
  for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
    pairs.keys.push_back(tokens[i]);
    pairs.values.push_back(tokens[i + 1]);
  }
}

}  // namespace

const char* Restore(const char* key) {
  if (!pairs.read) readPairs();
  if (!key) return nullptr;
  for (size_t i = 0; i < pairs.keys.size(); ++i)
    if (std::strcmp(pairs.keys[i], key) == 0) return pairs.values[i];
  return nullptr;
}

void ToolStateForget() { pairs = ToolStatePairs{}; }

void Save(const char* key, const char* value) {
  if (writing && key && value) std::fprintf(writing, "%s\n%s\n", key, value);
}

void SaveFlag(const char* key, bool on) { Save(key, on ? "1" : "0"); }

void SaveNumber(const char* key, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", number);
  Save(key, text);
}

void SaveMe(const char* path, unsigned char pairsOnly) {
  if (!pairs.read) readPairs();  // the old pairs, before the file changes
  const std::string target = path ? std::string(path) : defaultPath();
  writing = std::fopen(target.c_str(), "w");
  if (!writing) return;
  if (pairsOnly) {
    bool sawSaveOnExit = false;
    for (size_t i = 0; i < pairs.keys.size(); ++i) {
      const bool isSaveOnExit = std::strcmp(pairs.keys[i], "SaveOnExit") == 0;
      sawSaveOnExit = sawSaveOnExit || isSaveOnExit;
      Save(pairs.keys[i], isSaveOnExit ? "0" : pairs.values[i]);
    }
    if (!sawSaveOnExit) Save("SaveOnExit", "0");
  } else {
    Domain_SaveYourSelf();
    Printer_SaveYourSelf();
    Job_SaveYourSelf();
  }
  std::fflush(writing);
  std::fclose(writing);
  writing = nullptr;
}

unsigned char SaveToolState() { return SaveToolStateValue; }

Boolean sessionRestore_CB(Widget, char* path) {
  sessionFile = path ? path : "";
  return True;
}

Boolean sessionSave_CB(Widget, char* savePath, char*) {
  SaveMe(savePath, 0);
  return True;
}
