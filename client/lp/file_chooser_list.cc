// The ordered list of chosen files in "Choose File(s) to Print": one icon
// per file in the order of the job's documents, its single selection, the
// moves up and down, and the list written into the main window's files
// field on OK.
#include "file_chooser.h"

#include <Xm/TextF.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "gui_registry.h"
#include "lp_widgets.h"

namespace {

// An icon's record lives in its XmNuserData. Null comes back for a null icon and for an icon whose
// record freeChosenFile has already released, so callers test the result.
ChosenFile* fileOf(Widget icon) {
  XtPointer data = nullptr;
  if (icon) XtVaGetValues(icon, XmNuserData, &data, nullptr);
  return static_cast<ChosenFile*>(data);
}

// The selection is a single widget pointer in the work area's own XmNuserData, null when nothing
// is selected. Whoever destroys icons has to clear it, or it would point at a dead widget.
Widget selectedIcon(Widget area) {
  XtPointer selected = nullptr;
  XtVaGetValues(area, XmNuserData, &selected, nullptr);
  return static_cast<Widget>(selected);
}

// Runs as the icon's destroy callback. The name came from strdup and the record from new, hence
// free for one and delete for the other.
void freeChosenFile(Widget icon, XtPointer, XtPointer) {
  ChosenFile* file = fileOf(icon);
  if (!file) return;
  std::free(file->name);
  delete file;
  XtVaSetValues(icon, XmNuserData, nullptr, nullptr);
}

// Where an icon stands in the list: may it move up, may it move down.
void setMoves(ChosenFile* file, const std::vector<Widget>& icons, Widget icon) {
  if (!file || icons.empty()) return;
  // With icons A, B, C, A gets up False and down True, while C gets the reverse. A lone icon is
  // both first and last, so it can move neither way.
  file->mayMoveUp = icons.front() != icon;
  file->mayMoveDown = icons.back() != icon;
}

void iconClicked(Widget icon, XtPointer clientData, XtPointer) {
  Widget area = static_cast<Widget>(clientData);
  Widget previous = selectedIcon(area);
  if (previous && previous != icon) UnselectObject(previous);
  XtVaSetValues(area, XmNuserData, icon, nullptr);
  // The moves are worked out at each click, because deletions and swaps since the last one may
  // have changed the icon's place.
  setMoves(fileOf(icon), lpChosenIcons(area), icon);
  fixup_buttons(&dtb_lptool_file_seln, FS_ICON_SELECTED);
}

Widget chooserArea() { return get_FS_widget(dtb_lptool_file_seln.file_seln, "workAreaSW"); }

}  // namespace

// Returns a copy of the root node's children, which lpmove_pressed may reorder freely. A null
// area, a missing root or no children all give an empty list.
std::vector<Widget> lpChosenIcons(Widget area) {
  Widget root = nullptr;
  if (area) XtVaGetValues(area, XmNroot, &root, nullptr);
  WidgetList subnodes = nullptr;
  int count = 0;
  if (root) XtVaGetValues(root, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  return subnodes && count > 0 ? std::vector<Widget>(subnodes, subnodes + count) : std::vector<Widget>();
}

int CreateFileBrowserIcon(char* name, void* argument) {
  // The files field separates its entries by blanks: a name that holds one
  // would come back as other files.
  if (ValidateFile(name, nullptr) != 0 || std::strchr(name, ' ')) return 2;
  Widget area = static_cast<Widget>(argument);
  // IterateFiles frees the name after this call, so the icon keeps its own copy. The two True
  // values hold only until a click runs setMoves.
  Widget icon = LpFileIcon(area, name, "doc.t.pm", new ChosenFile{strdup(name), True, True});
  XtAddCallback(icon, XmNdestroyCallback, freeChosenFile, nullptr);
  XtAddCallback(icon, XmNsingleClickCallback, iconClicked, area);
  return 0;
}

void lpsetup_filesel(Widget, XtPointer, XtPointer) {
  DtbLptoolFileSelnInfo* r = &dtb_lptool_file_seln;
  if (!r->initialized) return;
  Widget area = chooserArea();
  // GetDocs destroys the icons of the last filling, so the selection is dropped first.
  XtVaSetValues(area, XmNuserData, nullptr, nullptr);
  GetDocs(area, CreateFileBrowserIcon);
  fixup_buttons(r, FS_NOTHING_CHOSEN);
}

void lpdel_pressed(Widget, XtPointer clientData, XtPointer) {
  auto* r = static_cast<DtbLptoolFileSelnInfo*>(clientData);
  Widget area = chooserArea();
  Widget icon = selectedIcon(area);
  XtVaSetValues(area, XmNuserData, nullptr, nullptr);
  if (icon) XtDestroyWidget(icon);
  fixup_buttons(r, FS_NOTHING_CHOSEN);
}

void lpmove_pressed(Widget, XtPointer clientData, XtPointer) {
  const long step = reinterpret_cast<long>(clientData);
  Widget area = chooserArea();
  Widget icon = selectedIcon(area);
  std::vector<Widget> icons = lpChosenIcons(area);
  const auto at = std::find(icons.begin(), icons.end(), icon);
  // Without a selection, or with one that is not in the list, nothing moves and the buttons stay
  // as they are.
  if (!icon || at == icons.end()) return;
  const auto index = at - icons.begin();
  const auto other = index + step;
  // With A, B, C and B selected, step 1 gives index 1 and other 2, so the order becomes A, C, B.
  // From A, step -1 gives other -1 and no swap.
  if (other >= 0 && other < static_cast<long>(icons.size())) {
    std::swap(icons[index], icons[other]);
    GuiWorkAreaReorderChildren(area, icons.data(), static_cast<Cardinal>(icons.size()));
  }
  // The local vector already has the new order, so the arrows follow the icon's new place.
  setMoves(fileOf(icon), icons, icon);
  fixup_buttons(&dtb_lptool_file_seln, FS_ICON_SELECTED);
}

void lpset_file_textfield(Widget, XtPointer, XtPointer) {
  Widget area = chooserArea();
  std::string list;
  for (Widget icon : lpChosenIcons(area))
    if (ChosenFile* file = fileOf(icon)) list += std::string(file->name) + " ";
  XmTextFieldSetString(dtb_lptool_mainwindow.lpfiles_textfield, const_cast<char*>(list.c_str()));
  XtVaSetValues(area, XmNuserData, nullptr, nullptr);
  // Has to follow the setting of the field, since the default name is read back from its first
  // entry. A job name the user typed is kept.
  SetJobName(&dtb_lptool_mainwindow);
}
