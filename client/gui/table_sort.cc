// Sorting the rows of a table view by the column of a sort key: a balanced
// (AVL) sort tree over the rows in their current order, so that equal keys
// keep their order and rows without the column's text come last; and the
// placing of newly added rows among rows that are already in order.
#include "table_private.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "WorkArea.h"

using namespace table;

namespace {

struct SortColumn {
  int column;
  bool numeric;
};

// The column a key orders a table type by.
SortColumn sortColumnOf(ObjectKind type, SortKey key) {
  switch (type) {
    case KIND_SERVER:
    case KIND_SUPERVISOR:
      return {key == SORT_STATUS ? 1 : key == SORT_TYPE ? 2 : 0, false};
    case KIND_QUEUE:
    case KIND_LOGICAL_PRINTER:
      return {key == SORT_STATUS ? 1 : 0, false};
    case KIND_PHYSICAL_PRINTER:
      return {key == SORT_STATUS ? 1 : key == SORT_LOCATION ? 3 : key == SORT_TYPE ? 2 : 0, false};
    case KIND_JOB:
      if (key == SORT_OWNER) return {3, false};
      if (key == SORT_ORDER) return {4, true};
      return {key == SORT_STATUS ? 2 : 0, false};
    default:
      return {0, false};
  }
}

// A row's key: its column text, and for numeric columns the number.
struct RowKey {
  Widget row;
  const char* text;
  long number;
};

RowKey keyOf(Widget row, SortColumn column) {
  TableListEntry* entry = entryOfRow(row);
  const char* text = entry && column.column < entry->stringCount ? entry->strings[column.column] : nullptr;
  long number = 0;
  // A positioned job without a number (an empty text) sorts after all numbers.
  if (text && column.numeric) number = *text ? std::strtol(text, nullptr, 10) : INT_MAX;
  return {row, text, number};
}

// True when `a` goes before `b`: the new row goes left of a node only when
// its text is smaller; a row without text never goes left.
bool goesBefore(const RowKey& a, const RowKey& b, bool numeric) {
  if (!a.text) return false;
  if (!b.text) return true;
  if (numeric) return a.number < b.number;
  return std::strcoll(a.text, b.text) < 0;
}

// The sort tree: nodes in one array, linked by index (-1 none).
struct SortNode {
  int row;
  int left = -1, right = -1;
  int height = 1;
};

class SortTree {
 public:
  SortTree(const std::vector<RowKey>& keys, bool numeric) : keys_(keys), numeric_(numeric) {
    nodes_.reserve(keys.size());
  }
  void insert(int row) {
    nodes_.push_back(SortNode{row});
    root_ = insertAt(root_, static_cast<int>(nodes_.size()) - 1);
  }
  void walk(std::vector<Widget>* out) const { walkFrom(root_, out); }

 private:
  int height(int n) const { return n < 0 ? 0 : nodes_[n].height; }
  void update(int n) { nodes_[n].height = 1 + std::max(height(nodes_[n].left), height(nodes_[n].right)); }
  int rotateRight(int n) {
    const int l = nodes_[n].left;
    nodes_[n].left = nodes_[l].right;
    nodes_[l].right = n;
    update(n);
    update(l);
    return l;
  }
  int rotateLeft(int n) {
    const int r = nodes_[n].right;
    nodes_[n].right = nodes_[r].left;
    nodes_[r].left = n;
    update(n);
    update(r);
    return r;
  }
  int balance(int n) {
    update(n);
    const int lh = height(nodes_[n].left), rh = height(nodes_[n].right);
    if (lh - rh == 2) {
      const int l = nodes_[n].left;
      // The higher child's inner subtree at least as high as its outer one: double rotation.
      if (height(nodes_[l].right) >= height(nodes_[l].left) && nodes_[l].right >= 0)
        nodes_[n].left = rotateLeft(l);
      return rotateRight(n);
    }
    if (rh - lh == 2) {
      const int r = nodes_[n].right;
      if (height(nodes_[r].left) >= height(nodes_[r].right) && nodes_[r].left >= 0)
        nodes_[n].right = rotateRight(r);
      return rotateLeft(n);
    }
    return n;
  }
  int insertAt(int at, int fresh) {
    if (at < 0) return fresh;
    if (goesBefore(keys_[nodes_[fresh].row], keys_[nodes_[at].row], numeric_))
      nodes_[at].left = insertAt(nodes_[at].left, fresh);
    else
      nodes_[at].right = insertAt(nodes_[at].right, fresh);
    return balance(at);
  }
  void walkFrom(int n, std::vector<Widget>* out) const {
    // Iterative in-order walk: a degenerate input must not exhaust the stack.
    std::vector<int> stack;
    while (n >= 0 || !stack.empty()) {
      while (n >= 0) {
        stack.push_back(n);
        n = nodes_[n].left;
      }
      n = stack.back();
      stack.pop_back();
      out->push_back(keys_[nodes_[n].row].row);
      n = nodes_[n].right;
    }
  }

  const std::vector<RowKey>& keys_;
  bool numeric_;
  std::vector<SortNode> nodes_;
  int root_ = -1;
};

void reorder(Widget table, Widget node, std::vector<Widget>& rows) {
  GuiWorkAreaReorderChildren(node ? node : table, rows.data(), static_cast<Cardinal>(rows.size()));
}

}  // namespace

void TableSort(Widget table, SortKey sortKey, Widget node) {
  TableData* data = dataOf(table);
  if (!data) return;
  if (!node) data->sortKey = sortKey;
  std::vector<Widget> rows = subnodesOf(table, node);
  if (rows.size() < 2) return;
  const SortColumn column = sortColumnOf(data->tableType, sortKey);
  std::vector<RowKey> keys;
  keys.reserve(rows.size());
  for (Widget row : rows) keys.push_back(keyOf(row, column));
  SortTree tree(keys, column.numeric);
  for (size_t i = 1; i < keys.size(); ++i) tree.insert(static_cast<int>(i));
  std::vector<Widget> ordered{rows.front()};
  ordered.reserve(rows.size());
  tree.walk(&ordered);
  reorder(table, node, ordered);
}

void table::insertSortedTopLevel(Widget table, const std::vector<Widget>& newRows) {
  TableData* data = dataOf(table);
  if (!data || newRows.empty()) return;
  const SortColumn column = sortColumnOf(data->tableType, data->sortKey);
  std::vector<Widget> placed = subnodesOf(table, nullptr);
  // New top-level rows were appended in the order they were made; anything
  // else (rows made under opened rows) is not among the top-level ones.
  const std::unordered_set<Widget> fresh(newRows.begin(), newRows.end());
  size_t firstAdded = placed.size();
  while (firstAdded > 0 && fresh.count(placed[firstAdded - 1])) --firstAdded;
  if (firstAdded == placed.size()) return;
  // The new rows in key order, equal keys in the order they were made, as
  // the sort tree orders them; each key is read once.
  std::vector<RowKey> added;
  added.reserve(placed.size() - firstAdded);
  for (size_t i = firstAdded; i < placed.size(); ++i) added.push_back(keyOf(placed[i], column));
  placed.resize(firstAdded);
  std::stable_sort(added.begin(), added.end(),
                   [&](const RowKey& a, const RowKey& b) { return goesBefore(a, b, column.numeric); });
  // The first row (the header) keeps its place; each new row goes after the
  // rows whose key is not larger, as the sort tree would put it.  The rows
  // in place are merged with the sorted new ones in one pass, and only the
  // rows the searches look at are read, so an answer costs what its own
  // rows cost, whatever the table holds.
  const auto goesBeforeRow = [&](const RowKey& key, Widget row) {
    return goesBefore(key, keyOf(row, column), column.numeric);
  };
  std::vector<Widget> merged;
  merged.reserve(placed.size() + added.size());
  auto from = placed.begin() + (placed.empty() ? 0 : 1);
  merged.insert(merged.end(), placed.begin(), from);
  for (const RowKey& key : added) {
    const auto at = std::upper_bound(from, placed.end(), key, goesBeforeRow);
    merged.insert(merged.end(), from, at);
    merged.push_back(key.row);
    from = at;
  }
  merged.insert(merged.end(), from, placed.end());
  reorder(table, nullptr, merged);
}
