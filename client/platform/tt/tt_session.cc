// The open session: the connection to the bus, its pollable descriptor and
// the queue of observed notices that keeps that descriptor honest.
//
// tt_fd is an epoll descriptor over the bus socket and an eventfd.  libdbus
// reads whole batches of messages off the socket, so after a receive the
// socket may be quiet while notices still wait in memory; the eventfd is
// kept readable exactly while that queue is not empty.
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>

#include "tt_internal.h"

namespace ttbus {
namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "tt_close runs in signal handlers");

struct Session {
  ConnectionPtr connection;
  std::string address;
  std::string processId;
  std::deque<MessagePtr> notices;
  bool lost = false;           // the bus went away
  bool wakeSignalled = false;  // wakeFd holds a count
  // What tt_close touches: plain descriptors and flags, no libdbus.
  std::atomic<bool> open{false};
  std::atomic<int> pollFd{-1};  // epoll over busFd and wakeFd
  std::atomic<int> wakeFd{-1};  // eventfd
  std::atomic<int> busFd{-1};   // libdbus's socket: shut down, never closed here

  ~Session() { closeDescriptors(); }

  // Async-signal-safe.  The socket is shut down rather than closed, so
  // libdbus still owns its descriptor and closes it once, later.
  void closeDescriptors() {
    open.store(false);
    if (int fd = busFd.exchange(-1); fd >= 0) shutdown(fd, SHUT_RDWR);
    if (int fd = pollFd.exchange(-1); fd >= 0) close(fd);
    if (int fd = wakeFd.exchange(-1); fd >= 0) close(fd);
  }

  void setWake(bool wanted) {
    if (wanted == wakeSignalled) return;
    int fd = wakeFd.load();
    std::uint64_t count = 1;
    ssize_t done = wanted ? write(fd, &count, sizeof count) : read(fd, &count, sizeof count);
    if (done == static_cast<ssize_t>(sizeof count)) wakeSignalled = wanted;
  }

  void markLost() {
    lost = true;
    busFd.store(-1);  // libdbus has closed it
  }
};

Session& session() {
  static Session instance;
  return instance;
}

bool hasText(const char* value, const char* expected) {
  return value != nullptr && std::strcmp(value, expected) == 0;
}

bool isObservedNotice(DBusMessage* message) {
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL) return false;
  if (!hasText(dbus_message_get_path(message), TTBUS_NOTICE_PATH)) return false;
  if (!hasText(dbus_message_get_interface(message), TTBUS_NOTICE_INTERFACE)) return false;
  const char* member = dbus_message_get_member(message);
  return member != nullptr && observes(member);
}

// Nobody serves methods here; a caller gets an answer rather than a time-out.
void refuseCall(DBusConnection* connection, DBusMessage* message) {
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL || dbus_message_get_no_reply(message))
    return;
  MessagePtr reply(dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "this process only observes notices"));
  if (reply && dbus_connection_send(connection, reply.get(), nullptr)) dbus_connection_flush(connection);
}

// Drops the connection of an earlier tt_open that tt_close ended.
void retireClosedSession(Session& s) {
  s.notices.clear();
  s.connection.reset();
  s.address.clear();
  s.processId.clear();
  s.lost = false;
  s.wakeSignalled = false;
  forgetRegistrations();
}

}  // namespace

DBusConnection* openConnection() {
  Session& s = session();
  return s.open.load() ? s.connection.get() : nullptr;
}

void absorbIncoming() {
  Session& s = session();
  DBusConnection* connection = openConnection();
  if (connection == nullptr) return;
  if (!s.lost && !dbus_connection_read_write(connection, 0)) s.markLost();
  while (DBusMessage* raw = dbus_connection_pop_message(connection)) {
    MessagePtr message(raw);
    if (dbus_message_is_signal(raw, DBUS_INTERFACE_LOCAL, "Disconnected"))
      s.markLost();
    else if (isObservedNotice(raw))
      s.notices.push_back(std::move(message));
    else
      refuseCall(connection, raw);  // the bus's own signals and strays end here
  }
  s.setWake(!s.notices.empty());
}

MessagePtr takeNotice(bool* lost) {
  Session& s = session();
  absorbIncoming();
  *lost = s.lost;
  if (s.notices.empty()) return nullptr;
  MessagePtr next = std::move(s.notices.front());
  s.notices.pop_front();
  s.setWake(!s.notices.empty());
  return next;
}

}  // namespace ttbus

extern "C" {

char* tt_open(void) {
  using namespace ttbus;
  Session& s = session();
  if (s.open.load()) return storeString(s.processId);
  retireClosedSession(s);

  std::string address = defaultSessionAddress();
  Tt_status status = TT_OK;
  ConnectionPtr connection = connectToBus(address, &status);
  if (!connection) return errorPointer(status);
  int busFd = -1;
  if (!dbus_connection_get_socket(connection.get(), &busFd)) return errorPointer(TT_ERR_NOMP);

  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  int pollFd = epoll_create1(EPOLL_CLOEXEC);
  epoll_event wantRead{};
  wantRead.events = EPOLLIN;
  bool ready = wakeFd >= 0 && pollFd >= 0;
  for (int fd : {busFd, wakeFd}) {
    wantRead.data.fd = fd;
    ready = ready && epoll_ctl(pollFd, EPOLL_CTL_ADD, fd, &wantRead) == 0;
  }
  if (!ready) {
    if (wakeFd >= 0) close(wakeFd);
    if (pollFd >= 0) close(pollFd);
    return errorPointer(TT_ERR_NOMEM);
  }

  const char* uniqueName = dbus_bus_get_unique_name(connection.get());
  s.processId = uniqueName != nullptr ? uniqueName : "";
  s.address = address;
  s.connection = std::move(connection);
  s.busFd.store(busFd);
  s.wakeFd.store(wakeFd);
  s.pollFd.store(pollFd);
  s.open.store(true);
  absorbIncoming();
  return storeString(s.processId);
}

Tt_status tt_close(void) {
  ttbus::Session& s = ttbus::session();
  if (!s.open.load()) return TT_ERR_PROCID;
  s.closeDescriptors();
  return TT_OK;
}

int tt_fd(void) {
  ttbus::Session& s = ttbus::session();
  return s.open.load() ? s.pollFd.load() : -TT_ERR_PROCID;
}

Tt_status tt_session_join(const char* session_id) {
  ttbus::Session& s = ttbus::session();
  if (!s.open.load()) return TT_ERR_PROCID;
  if (session_id == nullptr || tt_pointer_error(session_id) != TT_OK) return TT_ERR_POINTER;
  return s.address == session_id ? TT_OK : TT_ERR_SESSION;
}

}  // extern "C"
