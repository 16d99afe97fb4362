// The storage of the tt layer: strings handed to callers live until the
// storage is released back to an earlier mark, or until tt_free.
#include <algorithm>
#include <cstring>
#include <vector>

#include "tt_internal.h"

namespace ttbus {
namespace {

struct StoredString {
  int serial;  // order of allocation; a mark is the next serial
  std::unique_ptr<char[]> text;
};

struct Arena {
  std::vector<StoredString> strings;
  int nextSerial = 0;
};

Arena& arena() {
  static Arena instance;
  return instance;
}

}  // namespace

char* storeString(std::string_view text) {
  auto copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.data(), text.size());
  copy[text.size()] = '\0';
  char* result = copy.get();
  arena().strings.push_back({arena().nextSerial++, std::move(copy)});
  return result;
}

}  // namespace ttbus

extern "C" {

int tt_mark(void) { return ttbus::arena().nextSerial; }

void tt_release(int mark) {
  auto& strings = ttbus::arena().strings;
  std::erase_if(strings, [mark](const ttbus::StoredString& s) { return s.serial >= mark; });
}

// Error pointers, NULL and pointers the layer did not hand out are ignored.
void tt_free(char* pointer) {
  if (pointer == nullptr) return;
  auto& strings = ttbus::arena().strings;
  auto it = std::find_if(strings.begin(), strings.end(),
                         [pointer](const ttbus::StoredString& s) { return s.text.get() == pointer; });
  if (it != strings.end()) strings.erase(it);
}

}  // extern "C"
