// The icons of the files to print in a work area (the file chooser's list
// and the details dialog's Files page): rebuilt from the files field, one
// icon per entry, by the caller's icon maker.
#include "spoolsend.h"

#include <cstdlib>
#include <vector>

#include "WorkArea.h"

void GetDocs(Widget workArea, FileCallback makeIcon) {
  // The icons of the last filling hang under the work area's root node.
  Widget root = nullptr;
  XtVaGetValues(workArea, XmNroot, &root, nullptr);
  WidgetList subnodes = nullptr;
  int count = 0;
  if (root) XtVaGetValues(root, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  const std::vector<Widget> icons = subnodes && count > 0 ? std::vector<Widget>(subnodes, subnodes + count)
                                                          : std::vector<Widget>();
  for (Widget icon : icons) XtDestroyWidget(icon);

  wchar_t* list = LpReadFileList();
  if (!list) return;
  char* refused = nullptr;
  if (IterateFiles(list, makeIcon, workArea, &refused) == 2) LpShowBadFile(refused ? refused : "");
  std::free(refused);
  XtFree(reinterpret_cast<char*>(list));
}
