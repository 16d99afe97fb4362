// Collecting a report: its columns (from the class's table, an explicit list
// or every attribute the objects have) and the values of each object it
// shows: the result objects of a list or query, the print command's job or
// its documents, or the one object another command acted on.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "cli_parse.h"
#include "printreq.h"
#include "report_private.h"

namespace {

bool isListing(const ReportSpec& spec) {
  return spec.operation == REQUEST_LIST || spec.operation == REQUEST_QUERY;
}

void addColumn(ReportSpec* spec, std::string name, std::string key, int group) {
  ReportColumn column;
  column.width = spec->headings ? ValueWidth(name) : 0;
  column.isNameColumn = name == spec->nameText;
  column.name = std::move(name);
  column.key = std::move(key);
  column.group = group;
  spec->columns.push_back(std::move(column));
}

// The columns of a table; an OID that the library cannot translate ends
// them there.  Returns false when it did.
bool addTableColumns(RequestHandle scratch, const std::vector<ReportTableEntry>& table, ReportSpec* spec) {
  for (const ReportTableEntry& entry : table) {
    std::optional<std::string> name = TranslateAttrName(scratch, entry.oid);
    if (!name) return false;
    addColumn(spec, std::move(*name), entry.oid, isListing(*spec) ? GROUP_OBJECT : entry.group);
  }
  return true;
}

// Reads the values of every attribute of the current object into row: by
// the columns, or (mode all) by walking the object's attributes, adding a
// column for each attribute not seen before.
class ObjectCollector {
 public:
  ObjectCollector(RequestHandle request, ReportSpec* spec) : request_(request), spec_(spec) {
    for (size_t index = 0; index < spec->columns.size(); ++index) columnByName_[spec->columns[index].name] = index;
  }

  void collect(ReportRow* row) {
    if (spec_->mode == MODE_ALL) collectAll(row);
    else collectColumns(row);
  }

 private:
  void collectColumns(ReportRow* row) {
    row->cells.resize(spec_->columns.size());
    row->values.reserve(spec_->columns.size());
    for (size_t index = 0; index < spec_->columns.size(); ++index) {
      const ReportColumn& column = spec_->columns[index];
      // An absent attribute or a read error leaves the cell empty.
      if (DPAFindAttributeType(request_, column.group, column.key.c_str()) == PS_OK)
        ReportReadValues(request_, row, index);
    }
  }

  void collectAll(ReportRow* row) {
    // List and query show the result object; other commands also the
    // request's own settings.
    if (!isListing(*spec_)) walkGroup(GROUP_REQUEST_WALK, row);
    walkGroup(GROUP_OBJECT_WALK, row);
  }

  void walkGroup(int group, ReportRow* row) {
    char* name = nullptr;
    for (int result = DPAGetFirstAttributeType(request_, group, &name); result == PS_OK;
         result = DPAGetNextAttributeType(request_, group, &name)) {
      const size_t index = columnFor(ReportTakeText(name));
      name = nullptr;
      ReportReadValues(request_, row, index);
    }
    std::free(name);
  }

  size_t columnFor(std::string name) {
    const auto known = columnByName_.find(name);
    if (known != columnByName_.end()) return known->second;
    const size_t index = spec_->columns.size();
    columnByName_.emplace(name, index);
    addColumn(spec_, name, name, GROUP_OBJECT);
    return index;
  }

  RequestHandle request_;
  ReportSpec* spec_;
  std::unordered_map<std::string, size_t> columnByName_;
};

// One DPAGetObjectInstance call; the text it hands out is held in *text.
int nextInstance(RequestHandle request, LibraryBlock* text) {
  char* block = nullptr;
  const int result = DPAGetObjectInstance(request, nullptr, &block);
  text->reset(block);
  return result;
}

// List and query: every result object, in the order the library gives them.
CliStatus collectResultObjects(RequestHandle request, ReportSpec* spec, ObjectCollector& collector) {
  bool first = true;
  for (;;) {
    LibraryBlock instance;
    const int result = nextInstance(request, &instance);
    if (result == PS_NOTHING_FOUND && first) return CLI_NOTHING_FOUND;
    if (result < 0) return CLI_LIBRARY_FAILED;
    if (result != PS_OK) return CLI_SUCCESS;
    first = false;
    ReportRow& row = spec->rows.emplace_back();
    row.instance = ReportTakeText(instance.release());
    spec->instanceWidth = std::max(spec->instanceWidth, DisplayWidth(row.instance));
    collector.collect(&row);
  }
}

// The instance text of the one job a request holds (the print command's new
// job, the job another command acted on).  CLI_SUCCESS with *instance (""
// when there is none); CLI_LIBRARY_FAILED when the request holds more.
CliStatus readJobInstance(RequestHandle request, std::string* instance) {
  DPAFindDocument(request, 0);
  LibraryBlock text;
  const int first = nextInstance(request, &text);
  if (first < 0) return CLI_LIBRARY_FAILED;
  if (first != PS_OK) {
    instance->clear();
    return CLI_SUCCESS;
  }
  *instance = ReportTakeText(text.release());
  const int second = nextInstance(request, &text);
  if (second <= 0) return CLI_LIBRARY_FAILED;
  DPAFindDocument(request, 0);  // back on the job for its values
  return CLI_SUCCESS;
}

// The print command's documents, 1, 2, ... as the request holds them.
CliStatus collectPrintDocuments(RequestHandle request, ReportSpec* spec, ObjectCollector& collector) {
  // The job's instance text names each document ("server:id.n").
  for (int attempt = 0; attempt < 2; ++attempt) {
    LibraryBlock text;
    if (nextInstance(request, &text) == PS_OK) {
      spec->jobInstance = ReportTakeText(text.release());
      break;
    }
  }
  int last = 0;
  for (int number = 1;; ++number) {
    const int result = DPAFindDocument(request, number);
    if (result == PS_NO_MORE_DOCUMENTS) break;
    if (result < 0) return CLI_LIBRARY_FAILED;
    ReportRow& row = spec->rows.emplace_back();
    row.documentNumber = number;
    row.instance = spec->jobInstance + "." + std::to_string(number);
    collector.collect(&row);
    last = number;
    if (result > 0) break;  // that was the last one
  }
  spec->instanceWidth = DisplayWidth(spec->jobInstance + "." + std::to_string(last));
  return CLI_SUCCESS;
}

// The one object that another command acted on (or the print command's
// job), named by its name attribute (or the job's instance text).
CliStatus collectOneObject(RequestHandle request, ReportSpec* spec, ObjectCollector& collector) {
  ReportRow row;
  if (spec->printJob) {
    const CliStatus status = readJobInstance(request, &row.instance);
    if (status != CLI_SUCCESS) return status;
    spec->instanceWidth = DisplayWidth(row.instance);
  } else {
    // A job is named as server:id; another object, or a job the request
    // does not hold as one, by its name attribute.
    if (spec->classIndex == CLASS_INDEX_JOB && readJobInstance(request, &row.instance) != CLI_SUCCESS)
      row.instance.clear();
    DPAFindDocument(request, 0);  // the object itself, not a document of it
    if (row.instance.empty() && spec->classIndex < CLASS_INDEX_COUNT)
      ReportReadFirstValue(request, GROUP_OBJECT, reportClasses[spec->classIndex].nameAttributeOid, &row.instance);
    spec->instanceWidth = DisplayWidth(row.instance);
  }
  collector.collect(&row);
  spec->rows.push_back(std::move(row));
  return CLI_SUCCESS;
}

}  // namespace

CliStatus InsertReportData(RequestHandle request, RequestHandle scratch, ReportSpec* spec) {
  // The columns of the class's table; a job listed with its documents also
  // gets the columns of the document table.
  if ((spec->mode == MODE_BRIEF || spec->mode == MODE_VERBOSE) && spec->classIndex < CLASS_INDEX_COUNT) {
    const bool verbose = spec->mode == MODE_VERBOSE;
    const ReportClass& objectClass = reportClasses[spec->classIndex];
    if (addTableColumns(scratch, verbose ? objectClass.verbose : objectClass.brief, spec) && spec->includeDocuments) {
      const ReportClass& documents = reportClasses[CLASS_INDEX_DOCUMENT];
      addTableColumns(scratch, verbose ? documents.verbose : documents.brief, spec);
    }
  }
  // The print command's job report in the column style starts with its name.
  if (spec->mode == MODE_ALL && spec->printJob && spec->style == STYLE_COLUMNS && !spec->nameText.empty())
    addColumn(spec, spec->nameText, spec->nameText, GROUP_OBJECT);

  ObjectCollector collector(request, spec);
  CliStatus status = CLI_SUCCESS;
  if (isListing(*spec)) status = collectResultObjects(request, spec, collector);
  else if (spec->printDocuments) status = collectPrintDocuments(request, spec, collector);
  else status = collectOneObject(request, spec, collector);
  if (status == CLI_SUCCESS) ReportComputeWidths(*spec);
  return status;
}
