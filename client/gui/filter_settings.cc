// List filters: the FilterSettings record, its criteria as filter nodes of
// one list request, and the record a list pane keeps (ObjListPointer).
#include <cstdlib>
#include <cstring>

#include "gui_filters.h"
#include "gui_values.h"
#include "query_private.h"

namespace {

// What a state selector tests for one class: the attribute and the value
// (an Identifier, or a Boolean for enabled 869).  Attribute 0: no test.
struct StateTest {
  AttributeIdentifier attribute;
  int value;
};
// One row per selector 1-10; columns jobs, printers, servers, queues.
constexpr StateTest kStateTests[10][4] = {
    {{869, 1}, {869, 1}, {869, 1}, {869, 1}},          // 1 enabled
    {{869, 0}, {869, 0}, {869, 0}, {869, 0}},          // 2 disabled
    {{248, 256}, {654, 266}, {872, 115}, {107, 115}},  // 3 paused
    {{654, 263}, {654, 263}, {654, 263}, {654, 263}},  // 4 idle
    {{248, 260}, {654, 264}, {0, 0}, {0, 0}},          // 5 printing
    {{248, 255}, {248, 255}, {248, 255}, {248, 255}},  // 6 held
    {{248, 252}, {248, 252}, {248, 252}, {248, 252}},  // 7 processing
    {{248, 259}, {248, 259}, {248, 259}, {248, 259}},  // 8 completed
    {{248, 254}, {248, 254}, {248, 254}, {248, 254}},  // 9 retained
    {{248, 251}, {248, 251}, {248, 251}, {248, 251}},  // 10 pending
};

// The column of a class in kStateTests, -1 for other classes.
int classColumn(ObjectClass listClass) {
  switch (listClass) {
    case CLASS_JOB: return 0;
    case CLASS_PRINTER: return 1;
    case CLASS_SERVER: return 2;
    case CLASS_QUEUE: return 3;
    default: return -1;
  }
}

// The name attribute of a class; 0 for classes without one.
AttributeIdentifier nameAttribute(ObjectClass listClass) {
  switch (listClass) {
    case CLASS_JOB: return 133;
    case CLASS_PRINTER: return 649;
    case CLASS_SERVER: return 871;
    case CLASS_QUEUE: return 981;
    default: return 0;
  }
}

char* copyOrNull(const char* text, bool* failed) {
  if (!text) return nullptr;
  char* copy = strdup(text);
  if (!copy) *failed = true;
  return copy;
}

AttrValue* stateValue(StatusList status, const StateTest& test) {
  AttrValue* value = nullptr;
  if (test.attribute == 869) CC_AVCreateBoolean(status, &value, test.value);
  else CC_AVCreateIdentifier(status, &value, test.value);
  return value;
}

// The owner as a one-part distinguished name; ":" is the current user
// (a name without text).
AttrValue* ownerValue(StatusList status, const char* owner) {
  AttrValue* value = nullptr;
  if (std::strcmp(owner, ":") == 0) {
    CC_AVCreateDistNameString(status, &value, nullptr, nullptr);
    return value;
  }
  AttrValue* name = queryMakeSimpleName(status, owner);
  if (name) SimpleName2DistNameString(status, name, &value);
  CC_AVDel(status, name);
  return value;
}

}  // namespace

FilterSettings* GUI_CreateFilterSettings(int flags, const char* namePattern, int state, const char* owner) {
  auto* settings = static_cast<FilterSettings*>(std::calloc(1, sizeof(FilterSettings)));
  if (!settings) return nullptr;
  bool failed = false;
  settings->flags = flags;
  settings->namePattern = copyOrNull(namePattern, &failed);
  settings->state = state;
  settings->owner = copyOrNull(owner, &failed);
  if (failed) {
    GUI_FreeFilterSettings(nullptr, settings);
    return nullptr;
  }
  return settings;
}

FilterSettings* GUI_CopyFilterSettings(const FilterSettings* settings) {
  if (!settings) return nullptr;
  FilterSettings* copy = GUI_CreateFilterSettings(settings->flags, settings->namePattern, settings->state,
                                                  settings->owner);
  if (copy) copy->serverType = settings->serverType;
  return copy;
}

int GUI_FreeFilterSettings(StatusList, FilterSettings* settings) {
  if (!settings) return GUI_SUCCESS;
  std::free(settings->namePattern);
  std::free(settings->owner);
  std::free(settings);
  return GUI_SUCCESS;
}

int AddFilterSettingsToQuery(StatusList status, RequestHandle request, FilterHandle parent,
                             const FilterSettings* settings, ObjectClass listClass, int combination) {
  if (!request || !settings) return QUERY_NULL;
  switch (settings->flags & 7) {
    case FILTER_FLAG_NONE: return GUI_SUCCESS;
    case FILTER_FLAG_ALL: combination = FILTER_AND; break;
    case FILTER_FLAG_ANY: combination = FILTER_OR; break;
    default: break;  // the caller's combination
  }
  // Each criterion is a node of its own under the one added before it; the
  // first that cannot be set fails the whole list.
  FilterHandle under = parent;
  bool failed = false;
  auto addCriterion = [&](AttributeIdentifier attribute, AttrValue* value) {
    if (failed) CC_AVDel(status, value);
    else failed = queryAddFilterCriterion(request, &under, combination, RELATION_EQUAL, attribute, value) != QUERY_SUCCESS;
  };
  if ((settings->flags & FILTER_FLAG_NAME) && settings->namePattern && nameAttribute(listClass))
    addCriterion(nameAttribute(listClass), queryMakeSimpleName(status, settings->namePattern));
  const int column = classColumn(listClass);
  if ((settings->flags & FILTER_FLAG_STATE) && column >= 0 && settings->state >= 1 && settings->state <= 10) {
    const StateTest& test = kStateTests[settings->state - 1][column];
    if (test.attribute) addCriterion(test.attribute, stateValue(status, test));
  }
  if ((settings->flags & FILTER_FLAG_OWNER) && settings->owner) addCriterion(134, ownerValue(status, settings->owner));
  if ((settings->flags & FILTER_FLAG_SERVER_TYPE) && listClass == CLASS_SERVER)
    addCriterion(891, queryMakeIdentifier(status, settings->serverType));
  return failed ? GUI_FAILURE : GUI_SUCCESS;
}

ObjListPointer* GUI_CreateObjListPointer(Query* query, ViewMode viewMode, SortKey sortKey,
                                         const FilterSettings* settings) {
  auto* record = static_cast<ObjListPointer*>(std::calloc(1, sizeof(ObjListPointer)));
  if (!record) return nullptr;
  record->query = query;
  record->viewMode = viewMode;
  record->sortKey = sortKey;
  record->settings = GUI_CopyFilterSettings(settings);
  return record;
}

int GUI_FreeObjListPointer(StatusList status, ObjListPointer* record) {
  if (!record) return GUI_SUCCESS;
  if (record->query) DestroyQuery(&record->query);
  GUI_FreeFilterSettings(status, record->settings);
  std::free(record);
  return GUI_SUCCESS;
}
