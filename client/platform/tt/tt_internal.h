// What the parts of the tt layer share among themselves: error pointers,
// the storage arena, the bus connection and the pattern registry.
#pragma once

#include <dbus/dbus.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ttbus.h"

namespace ttbus {

// --- error pointers and storage (tt_status.cc, tt_storage.cc) -------------

// The error pointer that stands for `status`.
char* errorPointer(Tt_status status);
template <typename Handle>
Handle errorHandle(Tt_status status) {
  return reinterpret_cast<Handle>(errorPointer(status));
}

// A copy of `text` in the current storage (released by tt_release/tt_free).
char* storeString(std::string_view text);

// Records handed to callers as opaque handles.  A handle is looked up
// before each use, so that a stale or foreign one is refused, not followed.
template <typename Record>
class HandleRegistry {
 public:
  Record* add(std::unique_ptr<Record> record) {
    Record* handle = record.get();
    records_.emplace(handle, std::move(record));
    return handle;
  }
  Record* find(const Record* handle) const {
    auto it = records_.find(handle);
    return it == records_.end() ? nullptr : it->second.get();
  }
  bool erase(const Record* handle) { return records_.erase(handle) == 1; }
  template <typename Visit>
  void forEach(Visit visit) const {
    for (const auto& entry : records_) visit(*entry.second);
  }

 private:
  std::unordered_map<const Record*, std::unique_ptr<Record>> records_;
};

// --- connections (tt_connection.cc) ----------------------------------------

struct ConnectionCloser {
  void operator()(DBusConnection* connection) const;
};
using ConnectionPtr = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageUnref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using MessagePtr = std::unique_ptr<DBusMessage, MessageUnref>;

// The address of the default session: the one set with
// tt_default_session_set, else the session bus of the environment; "" when
// there is none.
std::string defaultSessionAddress();

// A private, registered connection to the bus at `address`; null with
// *status set when the bus cannot be reached.
ConnectionPtr connectToBus(const std::string& address, Tt_status* status);

// --- the open session (tt_session.cc) ---------------------------------------

// The open connection, or null when tt_open has not succeeded (or tt_close
// came since).
DBusConnection* openConnection();
// Moves what libdbus has read into the layer's queue of observed notices
// and keeps tt_fd readable exactly while that queue is not empty.  Called
// after every call that may have read from the bus.
void absorbIncoming();
// The oldest observed notice, or null; *lost is set when the bus is gone.
MessagePtr takeNotice(bool* lost);

// --- patterns (tt_pattern.cc) ----------------------------------------------

// Whether a registered pattern observes notices of `operation`.
bool observes(std::string_view operation);
// Marks every pattern unregistered (a new connection has no match rules).
void forgetRegistrations();

}  // namespace ttbus
