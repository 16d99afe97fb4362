// Collects the toolkit's warnings while a dialog test runs, so that a test
// can insist that building and showing its dialog warned of nothing.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include <string>
#include <vector>

namespace tavelin::test {

class ToolkitWarnings {
 public:
  explicit ToolkitWarnings(XtAppContext app) : app_(app) {
    collected().clear();
    previousMsg_ = XtAppSetWarningMsgHandler(app_, onWarningMsg);
    previous_ = XtAppSetWarningHandler(app_, onWarning);
  }
  ~ToolkitWarnings() {
    XtAppSetWarningMsgHandler(app_, previousMsg_);
    XtAppSetWarningHandler(app_, previous_);
  }
  ToolkitWarnings(const ToolkitWarnings&) = delete;
  ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

  static std::string text() {
    std::string all;
    for (const std::string& line : collected()) all += line + "\n";
    return all;
  }

 private:
  static std::vector<std::string>& collected() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void onWarning(String message) { collected().emplace_back(message ? message : ""); }
  static void onWarningMsg(String name, String type, String, String defaultText, String*, Cardinal*) {
    collected().emplace_back(std::string(name ? name : "") + " " + (type ? type : "") + ": " +
                             (defaultText ? defaultText : ""));
  }

  XtAppContext app_;
  XtErrorMsgHandler previousMsg_;
  XtErrorHandler previous_;
};

}  // namespace tavelin::test
