// Inside drag and drop: the data formats on the wire, the drop-site table
// and the delivery of dropped items, shared by the Motif and XDND sides.
#pragma once

#include "dnd.h"

#include <string>
#include <vector>

// The suite's own target for object buffers.
inline constexpr const char* kBufferTarget = "_TAVELIN_DND_BUFFER";

// text/uri-list for file names: "file://" URIs with reserved bytes
// percent-encoded, each line ended by CR LF.
std::string dnd_FilesToUriList(const std::vector<std::string>& files);
// The local file names of a text/uri-list (comments, non-file URIs and
// other hosts' files left out).
std::vector<std::string> dnd_UriListToFiles(const std::string& list);
// FILE_NAME data: names separated by NUL bytes (or new lines).
std::vector<std::string> dnd_SplitFileNames(const std::string& data);

// A copy of a callback list (without its terminating entry).
using CallbackList = std::vector<XtCallbackRec>;
CallbackList dnd_CopyCallbacks(XtCallbackList list);
void dnd_CallCallbacks(const CallbackList& list, Widget widget, XtPointer callData);

// One registered drop site.
struct DropSite {
  Widget widget = nullptr;
  int protocols = 0;
  unsigned char operations = 0;
  bool textIsBuffer = false;
  CallbackList transfer;
  CallbackList animate;
};

// The site of widget, or nullptr.
DropSite* dnd_FindSite(Widget widget);
// The deepest site under a point of a shell (root coordinates) that accepts
// files and is active, or nullptr.
DropSite* dnd_SiteAt(Widget shell, int rootX, int rootY);

// Object buffers on the wire: each as a 4-byte length, then its bytes.
std::string dnd_PackBuffers(const std::vector<std::string>& buffers);
// The buffers again; false when the data is not such a sequence.
bool dnd_UnpackBuffers(const std::string& data, std::vector<std::string>* buffers);

// Calls a site's transfer callbacks with the items (and its animate
// callbacks after a successful drop); the final status.
DtDndStatus dnd_Deliver(DropSite* site, DtDndProtocol protocol,
                        const std::vector<std::string>& items, XEvent* event, Position x,
                        Position y, unsigned char operation, Widget dragContext);

// Has Motif drag and drop speak its dynamic protocol (no server grab).
void dnd_UseDynamicProtocol(Widget w);

// Makes the shell of a drop site accept XDND drops from other programs.
void dnd_XdndAttach(Widget shell);
