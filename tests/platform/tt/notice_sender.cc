// Test helpers for notices: a raw sender and waiting on tt_fd.
#include "notice_sender.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

namespace tavelin::test {

// Puts raw signals and method calls on the session bus over a libdbus connection of its own, and
// wraps the tt calls with which tests subscribe and wait. If there is no address, or opening or
// registering fails, connection_ stays null, and send and callAndGetAnswer then return false. A
// test calls openObserver first, then sends, then calls receiveWithin, which polls tt_fd through
// fdReadableWithin before each receive.
NoticeSender::NoticeSender() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr) return;
  DBusError error;
  dbus_error_init(&error);
  // A private connection is not shared with other libdbus users in the process, so this class may
  // close it. It must also be registered with the bus by hand before it can send.
  connection_ = dbus_connection_open_private(address, &error);
  if (connection_ != nullptr && !dbus_bus_register(connection_, &error)) {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    connection_ = nullptr;
  }
  dbus_error_free(&error);
}

NoticeSender::~NoticeSender() {
  if (connection_ == nullptr) return;
  // libdbus wants a private connection closed before its last reference is dropped.
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
}

namespace {

bool appendArgument(DBusMessageIter* iter, const NoticeArgument& argument) {
  if (const int* integer = std::get_if<int>(&argument)) {
    dbus_int32_t value = *integer;
    return dbus_message_iter_append_basic(iter, DBUS_TYPE_INT32, &value);
  }
  if (const std::string* text = std::get_if<std::string>(&argument)) {
    // For strings libdbus takes the address of a `const char*`, not the characters themselves,
    // hence the variable.
    const char* value = text->c_str();
    return dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
  }
  if (const double* real = std::get_if<double>(&argument)) {
    return dbus_message_iter_append_basic(iter, DBUS_TYPE_DOUBLE, real);
  }
  // Only NoValue is left here: an array of strings is opened and closed with nothing in it.
  DBusMessageIter array;
  return dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &array) &&
         dbus_message_iter_close_container(iter, &array);
}

}  // namespace

bool NoticeSender::send(const std::string& operation, const std::vector<NoticeArgument>& arguments,
                        const NoticeAddress& address) {
  if (connection_ == nullptr) return false;
  DBusMessage* message =
      dbus_message_new_signal(address.path.c_str(), address.interface.c_str(), operation.c_str());
  if (message == nullptr) return false;
  // Once a step fails, `built` stays false: the remaining arguments are skipped and nothing is
  // sent, but the message is still released below.
  bool built = address.destination.empty() || dbus_message_set_destination(message, address.destination.c_str());
  DBusMessageIter iter;
  dbus_message_iter_init_append(message, &iter);
  for (const auto& argument : arguments) built = built && appendArgument(&iter, argument);
  bool sent = built && dbus_connection_send(connection_, message, nullptr);
  dbus_message_unref(message);
  // dbus_connection_send only queues the message; without the flush it could stay in this process
  // while the test waits for it.
  if (sent) dbus_connection_flush(connection_);
  return sent;
}

// `*wasError` is written only when the result is true.
bool NoticeSender::callAndGetAnswer(const std::string& destination, bool* wasError) {
  if (connection_ == nullptr) return false;
  DBusMessage* call = dbus_message_new_method_call(destination.c_str(), TTBUS_NOTICE_PATH,
                                                   TTBUS_NOTICE_INTERFACE, "Anything");
  if (call == nullptr) return false;
  DBusPendingCall* pending = nullptr;
  bool answered = false;
  if (dbus_connection_send_with_reply(connection_, call, &pending, 10000) && pending != nullptr) {
    // The answer only comes while the callee reads its bus: let the caller's
    // test drive the layer, polling here for the answer meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!dbus_pending_call_get_completed(pending) && std::chrono::steady_clock::now() < deadline) {
      // Waits at most 10 ms, so the loop soon gets back to tt_message_receive, which lets the
      // layer answer in this same thread.
      dbus_connection_read_write_dispatch(connection_, 10);  // completes the call
      if (Tt_message stray = tt_message_receive(); stray != nullptr && tt_pointer_error(stray) == TT_OK) {
        ADD_FAILURE() << "a method call reached the receiver as a notice";
        tt_message_destroy(stray);
      }
    }
    // A reply may be taken only from a completed call; it then belongs to this function, which has
    // to release it.
    DBusMessage* reply = dbus_pending_call_get_completed(pending) ? dbus_pending_call_steal_reply(pending) : nullptr;
    if (reply != nullptr) {
      answered = true;
      *wasError = dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR;
      dbus_message_unref(reply);
    }
    dbus_pending_call_unref(pending);
  }
  dbus_message_unref(call);
  return answered;
}

// A failed assertion returns only from this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE. Category and scope must both be set before the pattern is registered,
// or registering gives TT_ERR_CATEGORY or TT_ERR_SCOPE.
void openObserver(const std::vector<std::string>& operations) {
  char* id = tt_open();
  ASSERT_EQ(tt_pointer_error(id), TT_OK) << "tt_open: " << tt_status_message(tt_pointer_error(id));
  Tt_pattern pattern = tt_pattern_create();
  ASSERT_EQ(tt_pattern_category_set(pattern, TT_OBSERVE), TT_OK);
  ASSERT_EQ(tt_pattern_scope_add(pattern, TT_SESSION), TT_OK);
  for (const auto& operation : operations) ASSERT_EQ(tt_pattern_op_add(pattern, operation.c_str()), TT_OK);
  ASSERT_EQ(tt_pattern_register(pattern), TT_OK);
}

bool fdReadableWithin(int milliseconds) {
  // When the layer is not open tt_fd is negative; poll skips such an entry, so the result is false
  // after the full wait.
  pollfd entry{tt_fd(), POLLIN, 0};
  return poll(&entry, 1, milliseconds) == 1 && (entry.revents & POLLIN) != 0;
}

// One deadline covers all rounds: a readable descriptor whose receive gives NULL leads to another
// wait for the time that is left. An error pointer is not NULL and is returned like a message.
Tt_message receiveWithin(int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The sign is checked first because poll takes a negative time-out as "wait forever". With 0
    // left it still looks once.
    if (left.count() < 0 || !fdReadableWithin(static_cast<int>(left.count()))) return nullptr;
    Tt_message message = tt_message_receive();
    if (message != nullptr) return message;
  }
}

}  // namespace tavelin::test
