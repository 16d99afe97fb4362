// Quick help: a short help text in an information dialog, with a way on to
// the help volume's topic.
#include "helpview.h"

#include <Xm/MessageB.h>

#include <memory>
#include <string>

namespace {

struct QuickHelp {
  std::string volume;
  std::string location;
  std::string title;
};

void onMore(Widget box, XtPointer clientData, XtPointer) {
  auto* help = static_cast<QuickHelp*>(clientData);
  // The viewer belongs to the window the quick help was asked from, so that
  // it stays when the quick help is put away.
  dth_ShowTopic(XtParent(XtParent(box)), help->title.empty() ? nullptr : help->title.c_str(), help->volume.c_str(),
                help->location.c_str());
}

void onDone(Widget w, XtPointer, XtPointer) { XtDestroyWidget(XtParent(w)); }

void onDestroy(Widget, XtPointer clientData, XtPointer) {
  std::unique_ptr<QuickHelp> owned(static_cast<QuickHelp*>(clientData));
}

}  // namespace

Widget dth_ShowText(Widget parent, const char* title, const char* text, const char* volume,
                    const char* location) {
  while (parent && !XtIsWidget(parent)) parent = XtParent(parent);
  if (!parent) return nullptr;
  const bool hasTopic = volume && *volume && location && *location;
  const std::string message = text && *text ? text : "No help is available for this item.";
  XmString messageString = XmStringCreateLocalized(const_cast<char*>(message.c_str()));
  XmString titleString = XmStringCreateLocalized(const_cast<char*>(title && *title ? title : "Help"));
  Arg args[4];
  Cardinal n = 0;
  XtSetArg(args[n], XmNmessageString, messageString); n++;
  XtSetArg(args[n], XmNdialogTitle, titleString); n++;
  XtSetArg(args[n], XmNautoUnmanage, False); n++;
  Widget box = XmCreateInformationDialog(parent, const_cast<char*>("quickHelp"), args, n);
  XmStringFree(messageString);
  XmStringFree(titleString);

  auto help = std::make_unique<QuickHelp>();
  help->volume = volume ? volume : "";
  help->location = location ? location : "";
  help->title = title ? title : "";
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  Widget more = XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON);
  if (hasTopic) {
    // The way on to the full topic takes the Help button's place.
    XmString moreLabel = XmStringCreateLocalized(const_cast<char*>("More..."));
    XtVaSetValues(more, XmNlabelString, moreLabel, NULL);
    XmStringFree(moreLabel);
    XtAddCallback(box, XmNhelpCallback, onMore, help.get());
  } else {
    XtUnmanageChild(more);
  }
  XtAddCallback(box, XmNokCallback, onDone, nullptr);
  XtAddCallback(box, XmNdestroyCallback, onDestroy, help.release());
  XtManageChild(box);
  return box;
}
