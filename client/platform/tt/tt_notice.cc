// Sending notices into the default session (for the event relay and tests).
// One connection is kept and reused, so that notices arrive in order.
#include "tt_internal.h"

namespace ttbus {
namespace {

struct Sender {
  ConnectionPtr connection;
  std::string address;
};

Sender& sender() {
  static Sender instance;
  return instance;
}

// The sender's connection to `address`, made anew when the session changed
// or the bus dropped the old one.
DBusConnection* senderConnection(const std::string& address, Tt_status* status) {
  Sender& s = sender();
  *status = TT_OK;
  if (s.connection && (s.address != address || !dbus_connection_get_is_connected(s.connection.get())))
    s.connection.reset();
  if (!s.connection) {
    s.connection = connectToBus(address, status);
    s.address = address;
  }
  return s.connection.get();
}

bool appendString(DBusMessage* message, const char* text) {
  return dbus_message_append_args(message, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
}

}  // namespace
}  // namespace ttbus

extern "C" {

Tt_status ttbus_send_notice(const char* operation, int event, const char* object, const char* text) {
  using namespace ttbus;
  if (operation == nullptr || object == nullptr) return TT_ERR_POINTER;
  if (!dbus_validate_member(operation, nullptr)) return TT_ERR_OP;
  // The bus carries UTF-8 only.
  if (!dbus_validate_utf8(object, nullptr) || (text != nullptr && !dbus_validate_utf8(text, nullptr)))
    return TT_ERR_VTYPE;

  Tt_status status = TT_OK;
  DBusConnection* connection = senderConnection(defaultSessionAddress(), &status);
  if (connection == nullptr) return status;
  MessagePtr notice(dbus_message_new_signal(TTBUS_NOTICE_PATH, TTBUS_NOTICE_INTERFACE, operation));
  if (!notice) return TT_ERR_NOMEM;
  dbus_int32_t id = event;
  bool built = dbus_message_append_args(notice.get(), DBUS_TYPE_INT32, &id, DBUS_TYPE_INVALID) &&
               appendString(notice.get(), object) && (text == nullptr || appendString(notice.get(), text));
  if (!built) return TT_ERR_NOMEM;
  if (!dbus_connection_send(connection, notice.get(), nullptr)) return TT_ERR_NOMEM;
  dbus_connection_flush(connection);
  return dbus_connection_get_is_connected(connection) ? TT_OK : TT_ERR_NOMP;
}

}  // extern "C"
