// The help viewer: one dialog per shell showing a topic's title, text and
// links, with Back, Home and Close.
#include "helpview.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows help topics in a dialog that is built once per application shell and then reused. Opening
// a topic, following a link and going home push a Place onto the viewer's history, and Back pops
// one; each then calls display, which loads the volume if needed and refills the widgets. The last
// history entry is the place on show, and an empty location stands for the volume's first topic.
struct Place {
  std::string volume;
  std::string location;
};

// One viewer: its widgets, the volume it shows and the way back.
struct Viewer {
  // This is the dialog's own shell, not the application shell under which the viewer is filed.
  Widget shell = nullptr;
  Widget form = nullptr;
  Widget title = nullptr;
  Widget text = nullptr;
  Widget links = nullptr;
  Widget back = nullptr;
  std::string fixedTitle;  // the caller's title, or empty
  // Kept between topics so that moving within one volume doesn't load it again.
  HelpVolume volume;
  bool volumeLoaded = false;
  std::vector<Place> history;
  // A copy of the links in list order, which lets onLink turn a list position into a link.
  std::vector<HelpLink> shownLinks;
};

// Keyed by the application shell. The viewers are held by pointer because widget callbacks keep
// raw Viewer addresses, which must not change.
std::map<Widget, std::unique_ptr<Viewer>>& viewers() {
  static std::map<Widget, std::unique_ptr<Viewer>> byShell;
  return byShell;
}

Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

void setLabel(Widget w, const std::string& text) {
  XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
  // The label widget makes its own copy of the string, so ours is freed right after.
  XtVaSetValues(w, XmNlabelString, s, NULL);
  XmStringFree(s);
}

// Sets a label's text unless a resource gave it one (the default text is
// the widget's name).
void setLabelUnlessSet(Widget w, const std::string& text) {
  XmString current = nullptr;
  XtVaGetValues(w, XmNlabelString, &current, NULL);
  char* shown = current ? static_cast<char*>(XmStringUnparse(current, nullptr, XmCHARSET_TEXT,
                                                             XmCHARSET_TEXT, nullptr, 0,
                                                             XmOUTPUT_ALL))
                        : nullptr;
  // A label still equal to the widget's name counts as unset: "relatedTopics" is replaced, while a
  // translated heading from a resource file stays.
  const bool isDefault = !shown || std::string(shown) == XtName(w);
  XtFree(shown);
  XmStringFree(current);
  if (isDefault) setLabel(w, text);
}

// Shows a place in the viewer; a missing volume or topic says so.
void display(Viewer& viewer, const Place& place) {
  std::string notice;
  // A load happens when nothing is loaded or the place names another volume. A failed load leaves
  // volumeLoaded false, so the next display tries again.
  if (!viewer.volumeLoaded || viewer.volume.name != place.volume) {
    std::string error;
    viewer.volumeLoaded = dth_LoadVolume(place.volume, &viewer.volume, &error);
    if (!viewer.volumeLoaded) {
      // Resetting the volume keeps its old title and topics from showing next to the error.
      viewer.volume = HelpVolume();
      notice = error;
    }
  }
  const HelpTopic* topic = nullptr;
  if (viewer.volumeLoaded) {
    topic = place.location.empty() ? nullptr : viewer.volume.find(place.location);
    if (!topic) {
      // An empty location or one of the two home names leads quietly to the first topic. Another
      // unknown location also shows the first topic, but with a notice above its text.
      if (!place.location.empty() && place.location != "_hometopic" &&
          place.location != "_HOMETOPIC")
        notice = "The help topic " + place.location + " is not available.";
      // This relies on a loaded volume having at least one topic. The pointer refers into
      // viewer.volume and would not survive another load.
      topic = &viewer.volume.topics.front();
    }
  }
  std::string body = notice.empty() ? "" : notice + "\n\n";
  if (topic) body += topic->text;
  setLabel(viewer.title, topic ? topic->title : "Help");
  XmTextSetString(viewer.text, const_cast<char*>(body.c_str()));
  // Moving to position 0 shows the new topic from its top instead of at the previous scroll
  // position.
  XmTextSetInsertionPosition(viewer.text, 0);
  XmTextShowPosition(viewer.text, 0);

  XmListDeleteAllItems(viewer.links);
  viewer.shownLinks = topic ? topic->links : std::vector<HelpLink>{};
  for (const HelpLink& link : viewer.shownLinks) {
    XmString s = XmStringCreateLocalized(const_cast<char*>(link.label.c_str()));
    // Position 0 appends at the end, which keeps the list in the same order as shownLinks.
    XmListAddItemUnselected(viewer.links, s, 0);
    XmStringFree(s);
  }
  XtSetSensitive(viewer.links, !viewer.shownLinks.empty());
  // Back needs an earlier place below the current one, hence more than one entry.
  XtSetSensitive(viewer.back, viewer.history.size() > 1);

  // The caller's title takes precedence, then the volume's own, then "Help".
  std::string windowTitle = viewer.fixedTitle;
  if (windowTitle.empty()) windowTitle = viewer.volume.title.empty() ? "Help" : viewer.volume.title;
  XtVaSetValues(viewer.shell, XmNtitle, windowTitle.c_str(), NULL);
}

// Records the place before showing it, so a place that fails to load is in the history too and
// Back leads away from it. The reference passed on is into the history, which display must
// therefore leave unchanged.
void go(Viewer& viewer, Place place) {
  viewer.history.push_back(std::move(place));
  display(viewer, viewer.history.back());
}

void onLink(Widget, XtPointer clientData, XtPointer callData) {
  auto* viewer = static_cast<Viewer*>(clientData);
  auto* call = static_cast<XmListCallbackStruct*>(callData);
  // Motif counts list positions from 1, so the first link, at position 1, has index 0.
  const int index = call->item_position - 1;
  if (index < 0 || index >= static_cast<int>(viewer->shownLinks.size())) return;
  // The link is copied because display replaces shownLinks while the new place is shown.
  const HelpLink link = viewer->shownLinks[index];
  // A link without a volume stays within the volume of the current place.
  go(*viewer, {link.volume.empty() ? viewer->history.back().volume : link.volume, link.location});
}

void onBack(Widget, XtPointer clientData, XtPointer) {
  auto* viewer = static_cast<Viewer*>(clientData);
  // The last remaining entry is the place on show and must stay, since onLink reads the current
  // volume from it.
  if (viewer->history.size() < 2) return;
  viewer->history.pop_back();
  display(*viewer, viewer->history.back());
}

// Home is a new step in the history, not a reset, so Back returns to the topic it was pressed on.
void onHome(Widget, XtPointer clientData, XtPointer) {
  auto* viewer = static_cast<Viewer*>(clientData);
  go(*viewer, {viewer->history.empty() ? "" : viewer->history.back().volume, ""});
}

void onClose(Widget, XtPointer clientData, XtPointer) {
  // Unmanaging the form takes the dialog off the screen but keeps its widgets and the viewer for
  // the next call.
  XtUnmanageChild(static_cast<Viewer*>(clientData)->form);
}

// Frees the viewer's record; the dialog widgets go with the parent shell they were created under.
void onShellDestroyed(Widget, XtPointer clientData, XtPointer) {
  viewers().erase(static_cast<Widget>(clientData));
}

// Button labels come from their names ("Back", "Home", "Close"), so
// resources can translate them.
Widget addButton(Widget form, const char* name, XtCallbackProc proc, Viewer* viewer, int position) {
  // The positions are percentages of the form's width: buttons 0, 1 and 2 span 2 to 31, 35 to 64
  // and 68 to 97.
  Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, form, XmNbottomAttachment,
                                     XmATTACH_FORM, XmNbottomOffset, 8, XmNleftAttachment,
                                     XmATTACH_POSITION, XmNleftPosition, position * 33 + 2,
                                     XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition,
                                     position * 33 + 31, NULL);
  XtAddCallback(b, XmNactivateCallback, proc, viewer);
  return b;
}

// Returns the shell's existing viewer or builds the dialog. The layout is anchored from the bottom
// up, with buttons, separator, link list and heading, and the text fills what remains below the
// title.
Viewer& viewerFor(Widget parentShell) {
  auto& all = viewers();
  auto found = all.find(parentShell);
  if (found != all.end()) return *found->second;
  auto viewer = std::make_unique<Viewer>();
  // This address stays valid after the unique_ptr moves into the map, because the move transfers
  // ownership and not the object.
  Viewer* v = viewer.get();
  v->form = XmCreateFormDialog(parentShell, const_cast<char*>("helpView"), nullptr, 0);
  v->shell = XtParent(v->form);
  // Without XmNautoUnmanage set to False, the form would close the dialog on a press of any of its
  // buttons, Back and Home included.
  XtVaSetValues(v->form, XmNautoUnmanage, False, XmNwidth, 520, XmNheight, 440, NULL);
  v->title = XtVaCreateManagedWidget("topicTitle", xmLabelWidgetClass, v->form, XmNtopAttachment,
                                     XmATTACH_FORM, XmNtopOffset, 8, XmNleftAttachment,
                                     XmATTACH_FORM, XmNleftOffset, 8, XmNrightAttachment,
                                     XmATTACH_FORM, XmNrightOffset, 8, XmNalignment,
                                     XmALIGNMENT_BEGINNING, NULL);
  Widget close = addButton(v->form, "Close", onClose, v, 2);
  v->back = addButton(v->form, "Back", onBack, v, 0);
  addButton(v->form, "Home", onHome, v, 1);
  Widget separator = XtVaCreateManagedWidget(
      "separator", xmSeparatorWidgetClass, v->form, XmNleftAttachment, XmATTACH_FORM,
      XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget,
      close, XmNbottomOffset, 8, NULL);
  Arg args[4];
  Cardinal n = 0;
  XtSetArg(args[n], XmNvisibleItemCount, 4); n++;
  XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT); n++;
  v->links = XmCreateScrolledList(v->form, const_cast<char*>("links"), args, n);
  // A scrolled list sits inside a scrolled window, and that parent is the form's child, so the
  // attachments go there. The text widget below is handled the same way.
  XtVaSetValues(XtParent(v->links), XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 8,
                XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 8, XmNbottomAttachment,
                XmATTACH_WIDGET, XmNbottomWidget, separator, XmNbottomOffset, 8, NULL);
  // The heading of the link list; "relatedTopics*labelString" translates it.
  Widget related = XtVaCreateManagedWidget(
      "relatedTopics", xmLabelWidgetClass, v->form, XmNleftAttachment, XmATTACH_FORM,
      XmNleftOffset, 8, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, XtParent(v->links),
      XmNbottomOffset, 2, XmNalignment, XmALIGNMENT_BEGINNING, NULL);
  setLabelUnlessSet(related, "Related topics:");
  XtAddCallback(v->links, XmNsingleSelectionCallback, onLink, v);
  XtAddCallback(v->links, XmNdefaultActionCallback, onLink, v);
  XtManageChild(v->links);
  // The array is reused and the text's four resources fill it, so a fifth needs a larger array.
  // Word wrap takes effect only with multi-line editing and horizontal scrolling off.
  n = 0;
  XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); n++;
  XtSetArg(args[n], XmNeditable, False); n++;
  XtSetArg(args[n], XmNwordWrap, True); n++;
  XtSetArg(args[n], XmNscrollHorizontal, False); n++;
  v->text = XmCreateScrolledText(v->form, const_cast<char*>("topicText"), args, n);
  XtVaSetValues(XtParent(v->text), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, v->title,
                XmNtopOffset, 6, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 8,
                XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 8, XmNbottomAttachment,
                XmATTACH_WIDGET, XmNbottomWidget, related, XmNbottomOffset, 6, NULL);
  XtVaSetValues(v->text, XmNcursorPositionVisible, False, XmNrows, 16, XmNcolumns, 64, NULL);
  XtManageChild(v->text);
  // The client data is the map key, so the callback can erase the viewer without a search.
  XtAddCallback(parentShell, XmNdestroyCallback, onShellDestroyed, parentShell);
  all.emplace(parentShell, std::move(viewer));
  return *v;
}

}  // namespace

// Shows a topic in the viewer of the parent's shell and returns its form, or null if there is no
// shell. A second call for the same shell reuses the dialog and replaces its content. Null strings
// count as empty, so a null location opens the first topic.
Widget dth_ShowTopic(Widget parent, const char* title, const char* volume, const char* location) {
  Widget parentShell = shellOf(parent);
  if (!parentShell) return nullptr;
  Viewer& viewer = viewerFor(parentShell);
  viewer.fixedTitle = title ? title : "";
  // Clearing the history makes this topic the starting point, so Back is disabled until the user
  // moves on.
  viewer.history.clear();
  go(viewer, {volume ? volume : "", location ? location : ""});
  XtManageChild(viewer.form);
  XtPopup(viewer.shell, XtGrabNone);
  return viewer.form;
}
