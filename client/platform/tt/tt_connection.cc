// Finding and reaching the session bus: the default session's address and
// private, registered connections to it.
#include <sys/stat.h>

#include <cstdlib>

#include "tt_internal.h"

namespace ttbus {
namespace {

// The session chosen with tt_default_session_set ("" while none is).
std::string& chosenSession() {
  static std::string address;
  return address;
}

// The session bus of the environment: DBUS_SESSION_BUS_ADDRESS, else the
// per-user bus socket under XDG_RUNTIME_DIR when it exists.
std::string environmentBusAddress() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return address;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir == nullptr || *runtimeDir == '\0') return {};
  std::string socketPath = std::string(runtimeDir) + "/bus";
  struct stat info {};
  if (stat(socketPath.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
  char* escaped = dbus_address_escape_value(socketPath.c_str());
  if (escaped == nullptr) return {};
  std::string result = std::string("unix:path=") + escaped;
  dbus_free(escaped);
  return result;
}

}  // namespace

void ConnectionCloser::operator()(DBusConnection* connection) const {
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

std::string defaultSessionAddress() {
  return chosenSession().empty() ? environmentBusAddress() : chosenSession();
}

ConnectionPtr connectToBus(const std::string& address, Tt_status* status) {
  *status = TT_ERR_NOMP;
  if (address.empty()) return nullptr;
  // Callers keep their own signal dispositions: libdbus must not set SIGPIPE
  // to be ignored for the whole process (its sends suppress the signal).
  dbus_connection_set_change_sigpipe(FALSE);
  DBusError error;
  dbus_error_init(&error);
  ConnectionPtr connection(dbus_connection_open_private(address.c_str(), &error));
  dbus_error_free(&error);
  if (!connection) return nullptr;
  dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
  if (!dbus_bus_register(connection.get(), &error)) {
    dbus_error_free(&error);
    return nullptr;
  }
  *status = TT_OK;
  return connection;
}

}  // namespace ttbus

extern "C" {

char* tt_default_session(void) {
  std::string address = ttbus::defaultSessionAddress();
  if (address.empty()) return ttbus::errorPointer(TT_ERR_NOMP);
  return ttbus::storeString(address);
}

Tt_status tt_default_session_set(const char* session_id) {
  if (session_id == nullptr || tt_pointer_error(session_id) != TT_OK) return TT_ERR_POINTER;
  if (*session_id == '\0') return TT_ERR_SESSION;
  ttbus::chosenSession() = session_id;
  return TT_OK;
}

}  // extern "C"
