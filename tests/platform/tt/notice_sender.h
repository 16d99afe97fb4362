// Test helpers for notices on the session bus: a sender that can put any
// arguments on a notice, and waiting for what the tt layer receives.
#pragma once

#include <dbus/dbus.h>

#include <string>
#include <variant>
#include <vector>

#include "ttbus.h"

namespace tavelin::test {

// An argument of a raw notice: int32, string, an empty string array (the
// form of "present without a value") or a double (a type notices never use).
struct NoValue {};
using NoticeArgument = std::variant<int, std::string, NoValue, double>;

// Where a raw notice goes; the defaults are those of every real notice.
struct NoticeAddress {
  std::string path = TTBUS_NOTICE_PATH;
  std::string interface = TTBUS_NOTICE_INTERFACE;
  std::string destination;  // "" broadcasts; a unique name sends it to one peer
};

// One connection to the session bus of DBUS_SESSION_BUS_ADDRESS.  Notices
// sent through one sender arrive in the order they were sent.
class NoticeSender {
 public:
  NoticeSender();
  ~NoticeSender();
  NoticeSender(const NoticeSender&) = delete;
  NoticeSender& operator=(const NoticeSender&) = delete;

  bool connected() const { return connection_ != nullptr; }
  // Sends a signal whose member is `operation`; false when it could not.
  bool send(const std::string& operation, const std::vector<NoticeArgument>& arguments,
            const NoticeAddress& address = {});
  // Calls a method on `destination` and waits for the answer; true when the
  // answer came (a reply or an error) within the time-out.
  bool callAndGetAnswer(const std::string& destination, bool* wasError);

 private:
  DBusConnection* connection_ = nullptr;
};

// Opens the layer's connection and registers one observe pattern of session
// scope for `operations` (none: every operation).  Failures are test failures.
void openObserver(const std::vector<std::string>& operations);

// Whether tt_fd becomes readable within `milliseconds`.
bool fdReadableWithin(int milliseconds);

// Waits up to `milliseconds` for a notice: the first non-NULL result of
// tt_message_receive after tt_fd became readable, or NULL.
Tt_message receiveWithin(int milliseconds);

}  // namespace tavelin::test
