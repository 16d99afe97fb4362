// The rows of a table view: the texts and values of one object read from a
// request, a row made for each result object of an answer, and a row
// refreshed after its object was queried again.
#include "table_private.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "GuiIcon.h"
#include "WorkAreaP.h"
#include "gui_desktop.h"
#include "gui_look.h"
#include "gui_values.h"

using namespace table;

namespace {

// Attributes read for a row besides the kind's name and state.
constexpr AttributeIdentifier kEnabled = 869;
constexpr AttributeIdentifier kPrinterMessage = 721;
constexpr AttributeIdentifier kServerType = 891;
constexpr AttributeIdentifier kSpooler = 892;
constexpr AttributeIdentifier kSupervisorType = 893;
constexpr AttributeIdentifier kPrinterModel = 651;
constexpr AttributeIdentifier kPrinterLocations = 650;
constexpr AttributeIdentifier kJobOwner = 134;
constexpr AttributeIdentifier kInterveningJobs = 278;
constexpr AttributeIdentifier kPrinterRequested = 244;
constexpr AttributeIdentifier kPrintersAssigned = 1061;
// Job states without a queue position: retained, terminating, cancelled, completed.
constexpr int kStatesWithoutPosition[] = {254, 257, 258, 259};

// Row strings are released with std::free, here and in delete_Table_List, so the copy must come
// from malloc. The size counts the terminator: "abc" takes 4 bytes. An empty text gives an empty
// string, so NULL means only that the allocation failed.
char* mallocText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The caller frees the text. NULL means there was no value or the conversion stored nothing.
char* textOf(StatusList status, const AttrValue* value) {
  char* text = nullptr;
  if (value) GUI_DPAToText(status, value, &text);
  return text;
}

// The first value of an attribute of the current object, or NULL.
AttrValue* readValue(StatusList status, RequestHandle request, ObjectClass resultClass,
                     AttributeIdentifier attribute) {
  // The result of the call is not looked at: a value that was not delivered shows as the NULL set
  // here, and callers test for that. A value that was delivered belongs to the caller.
  AttrValue* value = nullptr;
  GUI_DPAToAV(status, request, nullptr, resultClass, GROUP_OBJECT, attribute, &value);
  return value;
}

// The text of the first value of an attribute of the current object.
char* readText(StatusList status, RequestHandle request, ObjectClass resultClass, AttributeIdentifier attribute) {
  // The value is only needed for the conversion and is deleted right after it, so the caller owns
  // the text alone.
  AttrValue* value = readValue(status, request, resultClass, attribute);
  char* text = textOf(status, value);
  if (value) CC_AVDel(status, value);
  return text;
}

char* identifierText(AttributeIdentifier identifier) {
  char* text = nullptr;
  GUI_StateToText(identifier, &text);
  return text;
}

const char* smallPictureOf(ObjectKind kind) {
  switch (kind) {
    case KIND_SERVER: return "server.t.pm";
    case KIND_QUEUE: return "queue.t.pm";
    case KIND_LOGICAL_PRINTER: return "lprint.t.pm";
    case KIND_PHYSICAL_PRINTER: return "device.t.pm";
    case KIND_JOB: return "job.t.pm";
    case KIND_SUPERVISOR: return "superv.t.pm";
    default: return nullptr;
  }
}

const char* mediumPictureOf(ObjectKind kind) {
  switch (kind) {
    case KIND_SERVER: return "server.m.pm";
    case KIND_QUEUE: return "queue.m.pm";
    case KIND_LOGICAL_PRINTER: return "lprint.m.pm";
    case KIND_PHYSICAL_PRINTER: return "device.m.pm";
    case KIND_JOB: return "job.m.pm";
    case KIND_SUPERVISOR: return "superv.m.pm";
    default: return nullptr;
  }
}

// Passes on the NULL that the picture functions give for other kinds, so such an entry has no
// picture name.
char* copyName(const char* name) { return name ? mallocText(name) : nullptr; }

// Needs the row's label to exist already. UpdateTableEntry can rely on that because it found the
// entry through its label.
void setStatePicture(Widget table, TableListEntry* entry) {
  Pixmap pixmap, mask;
  loadPicture(table, entry->statePicture, &pixmap, &mask);
  XtVaSetValues(entry->label, XmNstatePixmap, pixmap, XmNstateIconMask, mask, nullptr);
}

}  // namespace

// Everything stored in texts belongs to the caller, which hands it to an entry or releases it with
// freeRowTexts. Fields and slots that do not apply to the object's kind are not written, so texts
// has to come in empty. The kind decides which attributes are read and must be final before the
// call.
void table::readRowTexts(StatusList status, RequestHandle request, const ObjectInstance* object,
                         RowTexts* texts) {
  const ObjectKind kind = object->kind;
  const ObjectClass resultClass = object->objectClass;
  texts->name = readValue(status, request, resultClass, GetSortAttribute(SORT_NAME, kind));
  texts->state = readValue(status, request, resultClass, GetSortAttribute(SORT_STATUS, kind));
  if (kind != KIND_JOB) texts->enabled = readValue(status, request, resultClass, kEnabled);
  if (kind == KIND_PHYSICAL_PRINTER) texts->message = readValue(status, request, resultClass, kPrinterMessage);

  std::string statusText;
  if (char* state = textOf(status, texts->state)) {
    statusText = state;
    std::free(state);
  }
  // Starts as 1 so that an object without the attribute, or with one that cannot be converted,
  // counts as enabled. A value of 0 with the state text "Idle" gives "Disabled, Idle".
  int enabled = 1;
  if (texts->enabled && GUI_DPAToInteger(status, texts->enabled, &enabled) == PS_OK && !enabled)
    statusText = catgets(Gui_msg_catd, 2, 1, const_cast<char*>("Disabled, ")) + statusText;
  // Slots are the table's columns, in the order of the titles in columnSets. The status text
  // starts in slot 1; only the job case moves it.
  char** slot = texts->strings;
  slot[1] = mallocText(statusText);
  slot[0] = textOf(status, texts->name);

  switch (kind) {
    // The type column of servers and supervisors is the text of a fixed identifier, so no
    // attribute is read for it.
    case KIND_SERVER: slot[2] = identifierText(kSpooler); break;
    case KIND_SUPERVISOR: slot[2] = identifierText(kSupervisorType); break;
    case KIND_PHYSICAL_PRINTER:
      slot[2] = readText(status, request, resultClass, kPrinterModel);
      slot[3] = readText(status, request, resultClass, kPrinterLocations);
      break;
    case KIND_JOB: {
      // Jobs have the job id in column 1 and the status in column 2. The status pointer moves over
      // first, because the next assignment to slot 1 would otherwise lose it. Server "sv1" and job
      // "12" give "sv1:12"; a missing part is left empty, as in "sv1:".
      slot[2] = slot[1];
      char* server = textOf(status, object->server);
      char* job = textOf(status, object->identification);
      slot[1] = mallocText(std::string(server ? server : "") + ":" + (job ? job : ""));
      std::free(server);
      std::free(job);
      slot[3] = readText(status, request, resultClass, kJobOwner);
      // A missing state reads as 0, which is not among the listed states, so the position is still
      // asked for.
      const int state = identifierOf(texts->state);
      bool positioned = true;
      // One match is enough to turn the flag off. State 258 matches the third entry, so slot 4 is
      // not filled and the sort puts that row after those with a position.
      for (int s : kStatesWithoutPosition) positioned &= state != s;
      if (positioned) slot[4] = readText(status, request, resultClass, kInterveningJobs);
      slot[5] = readText(status, request, resultClass, kPrinterRequested);
      slot[6] = readText(status, request, resultClass, kPrintersAssigned);
      break;
    }
    default: break;
  }
}

// Releases whatever has not been handed over. Since each pointer is reset, it can run after
// createRow has taken its share, and a second call does nothing.
void table::freeRowTexts(StatusList status, RowTexts* texts) {
  for (char*& text : texts->strings) {
    std::free(text);
    text = nullptr;
  }
  for (AttrValue** value : {&texts->name, &texts->enabled, &texts->state, &texts->message}) {
    if (*value) CC_AVDel(status, *value);
    *value = nullptr;
  }
}

namespace {

// Makes the entry of one object and its row's placeholder, sized for the
// table's view (the row's widgets come when it comes into view); `wider`
// is set when a column grew.
TableListEntry* createRow(StatusList status, Widget table, TableData* data, ObjectInstance* object,
                          RowTexts* texts, Widget parentRow, TableListEntry** head, bool* wider) {
  // Zeroed memory matters: label, plus button and object pointers must read as NULL until
  // something sets them.
  auto entry = static_cast<TableListEntry*>(std::calloc(1, sizeof(TableListEntry)));
  entry->kind = object->kind;
  entry->object = object;
  entry->stringCount = kRowSlots;
  entry->strings = static_cast<char**>(std::calloc(kRowSlots, sizeof(char*)));
  // The strings change owner. Clearing the source slots keeps the caller's freeRowTexts from
  // freeing what the entry now holds.
  for (int i = 0; i < kRowSlots; ++i) {
    entry->strings[i] = texts->strings[i];
    texts->strings[i] = nullptr;
  }
  entry->smallPicture = copyName(smallPictureOf(entry->kind));
  entry->mediumPicture = copyName(mediumPictureOf(entry->kind));
  // Has to run while texts still holds all four values: just below, the message is deleted and the
  // other three pass to the entry.
  GUI_GetStateIconFromAttributes(status, object, nullptr, texts->state, texts->enabled, texts->message,
                                 texts->name, &entry->statePicture);
  if (texts->message) CC_AVDel(status, texts->message);
  texts->message = nullptr;
  entry->name = texts->name;
  entry->enabled = texts->enabled;
  entry->state = texts->state;
  texts->name = texts->enabled = texts->state = nullptr;
  *wider |= widenColumns(data, entry);

  // The user data is the way back from a row to its entry, used by entryOfRow. A NULL parentRow
  // makes the row a top-level one.
  Arg args[] = {{XmNborderWidth, 2},
                {XmNisOpened, False},
                {XmNsuperNode, reinterpret_cast<XtArgVal>(parentRow)},
                {XmNuserData, reinterpret_cast<XtArgVal>(entry)}};
  entry->row = work_area::createPlaceholder(table, "rcWidget", args, XtNumber(args));
  // Only the caller's local head changes here; the table sees the entry once addRowsOfRequest
  // stores that head.
  entry->next = *head;
  *head = entry;
  // Comes after widenColumns, so the column widths already count this row's own texts.
  showRowForView(table, data, entry);
  return entry;
}

}  // namespace

// Returns true when a column grew, which tells the caller that rows made earlier need their labels
// laid out again. With manage false the rows stay unmanaged and the caller has to show them.
bool table::addRowsOfRequest(StatusList status, Widget table, RequestHandle request, ObjectKind kind,
                             Widget parentRow, std::vector<Widget>* newRows, bool manage) {
  TableData* data = dataOf(table);
  if (!data || !request) return false;
  bool wider = false;
  // The new entries go to the front of the table's list (newest first),
  // which the table takes once they are all made.
  TableListEntry* head = entriesOf(table);
  std::vector<TableListEntry*> reopen;
  std::vector<Widget> rows;
  std::vector<const char*> printerNames;  // the rows' own strings; the work procedure copies them
  for (;;) {
    ObjectInstance* object = nullptr;
    // Each call delivers the next object of the answer. Any result but QUERY_SUCCESS ends the
    // loop, and the rows made so far are kept.
    if (GetObjInstanceFromDPA(request, &object, kind) != QUERY_SUCCESS) break;
    // Supervisors arrive as servers and are told apart by their type. The kind must be corrected
    // before readRowTexts and createRow, which choose attributes, pictures and the type text by
    // it.
    if (kind == KIND_SERVER) {
      AttrValue* type = readValue(status, request, object->objectClass, kServerType);
      if (identifierOf(type) == kSupervisorType) object->kind = KIND_SUPERVISOR;
      if (type) CC_AVDel(status, type);
    }
    RowTexts texts;
    readRowTexts(status, request, object, &texts);
    TableListEntry* entry = createRow(status, table, data, object, &texts, parentRow, &head, &wider);
    freeRowTexts(status, &texts);
    rows.push_back(entry->row);
    if (entry->kind == KIND_LOGICAL_PRINTER && entry->strings[0]) printerNames.push_back(entry->strings[0]);
    if (kindOpens(entry->kind) && OIListFindObject(status, data->openedObjects, object) > 0)
      reopen.push_back(entry);
  }
  // Stored before any row is reopened: rows added under an opened row extend the table's list, and
  // storing this head afterwards would drop them from it.
  setEntries(table, head);
  // One call for all rows lets the table react to them once instead of once per row.
  if (manage && !rows.empty()) XtManageChildren(rows.data(), static_cast<Cardinal>(rows.size()));
  // Listed logical printers get their desktop actions, one printer per
  // work-procedure call.
  if (!printerNames.empty())
    GUI_AddActionFilesWorkProc(XtWidgetToApplicationContext(table), printerNames.data(),
                               static_cast<int>(printerNames.size()));
  // Rows that were open before the rebuild open again (which queries them).
  for (TableListEntry* entry : reopen) openRow(table, entry->row);
  if (newRows) newRows->insert(newRows->end(), rows.begin(), rows.end());
  return wider;
}

// Refreshes a row in place from a new answer. The entry keeps its kind, its object and its name
// value; texts, state, enabled value and state picture are renewed.
void UpdateTableEntry(StatusList status, RequestHandle request, const ObjectInstance* object, Widget label) {
  TableListEntry* entry = entryOfLabel(label);
  if (!entry || !request || !object) return;
  Widget table = tableOfRow(entry->row);
  TableData* data = dataOf(table);
  if (!data) return;
  // Position the request on the object; an answer that names it otherwise
  // still carries it as its one result object.
  AttrValue* found = nullptr;
  if (!object->identification || CC_GetObjectInstance(request, object->identification, &found) != PS_OK) {
    CC_AVDel(status, found);
    found = nullptr;
    if (CC_GetObjectInstance(request, nullptr, &found) != PS_OK) return;
  }
  CC_AVDel(status, found);

  // The old values go only after the request has been positioned, so a failed lookup leaves the
  // row as it was.
  std::free(entry->statePicture);
  entry->statePicture = nullptr;
  for (AttrValue** value : {&entry->enabled, &entry->state}) {
    if (*value) CC_AVDel(status, *value);
    *value = nullptr;
  }
  // A shallow copy, made to carry the row's own kind: the object passed in may still say server
  // where the row is a supervisor. Its pointers belong to the original, so nothing in the copy is
  // freed.
  ObjectInstance rowObject = *object;
  rowObject.kind = entry->kind;
  RowTexts texts;
  readRowTexts(status, request, &rowObject, &texts);
  GUI_GetStateIconFromAttributes(status, &rowObject, nullptr, texts.state, texts.enabled, texts.message,
                                 entry->name, &entry->statePicture);
  entry->enabled = texts.enabled;
  entry->state = texts.state;
  // Cleared because the entry owns them now. The name and message stay in texts and go with
  // freeRowTexts below.
  texts.enabled = texts.state = nullptr;
  // A slot for which the answer gave no text keeps its old string.
  for (int i = 0; i < kRowSlots && i < entry->stringCount; ++i) {
    if (!texts.strings[i]) continue;
    std::free(entry->strings[i]);
    entry->strings[i] = texts.strings[i];
    texts.strings[i] = nullptr;
  }
  freeRowTexts(status, &texts);
  setStatePicture(table, entry);

  // Relabelling and sorting both touch the layout; with redisplay off until the end they are shown
  // together.
  GuiWorkAreaDisableRedisplay(table);
  // A wider column shifts the texts of all rows, so all are relabelled; otherwise this row alone
  // is enough.
  if (widenColumns(data, entry)) update_Table_Column_Labels(table);
  else SetupRowToView(table, entry);
  // The new texts may have changed the value the table is sorted by.
  TableSort(table, data->sortKey, nullptr);
  GuiWorkAreaEnableRedisplay(table);
}
