// One kept-alive libcups connection per server, and the IPP exchanges over
// it: time-outs, the requesting user, and a password callback that never
// waits on a user who cannot answer.
#include <poll.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ipp_buffered_answer_private.h"
#include "ipp_transport_private.h"

namespace {

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpCloser>;

std::atomic<int> timeoutSeconds = 30;

// Servers that did not answer within the time-out, and when: for twice the
// time-out every further exchange with them fails at once with the same
// words, instead of waiting the whole time-out again for each operand.
struct Silence {
  std::chrono::steady_clock::time_point since;
  std::string message;
};

// One server's kept connection and its silence.  An exchange holds its
// server's lock for its whole length, since a libcups connection serves one
// thread at a time; exchanges with other servers go on meanwhile on other
// threads (the list fetches of ipp_list_prefetch.cc).
struct ServerSlot {
  std::mutex lock;
  HttpPtr http;
  std::optional<Silence> silence;
};

std::mutex slotsLock;  // the map only; a slot, once made, stays
std::map<std::string, std::unique_ptr<ServerSlot>>& slots() {
  static std::map<std::string, std::unique_ptr<ServerSlot>> made;
  return made;
}
ServerSlot& slotFor(const std::string& serverName) {
  std::lock_guard guard(slotsLock);
  std::unique_ptr<ServerSlot>& slot = slots()[serverName];
  if (!slot) slot = std::make_unique<ServerSlot>();
  return *slot;
}

// Asked by libcups when a server wants a password.  Without a terminal
// nobody can answer, so the request fails with "authentication canceled";
// with one, the user is asked once per exchange.  Only the program's own
// thread may ask: a background fetch never reads the terminal.
thread_local int passwordAttempts = 0;
thread_local bool mayAskPassword = true;
const char* askPassword(const char* prompt, http_t*, const char*, const char*, void*) {
  if (!mayAskPassword || !isatty(STDIN_FILENO) || passwordAttempts++ > 0) return nullptr;
  return getpass(prompt);
}

// The stop of the calling thread's exchanges, NULL when it has none.
thread_local ExchangeStop* currentStop = nullptr;

// The time-out of an exchange runs on silence: it starts again whenever
// bytes move either way, so a long transfer that still flows is never cut.
// libcups's own time-out makes it poll before every read, which doubles the
// time of a long list, and it retries reads that a socket time-out
// interrupts; so a watchdog thread looks at the sockets of the exchanges
// under way a few times per time-out and shuts one down when nothing moved
// for the whole time-out, or when its thread's stop was raised, which ends
// the exchange at once with an error.  A local socket cannot tell its
// progress: there the time-out runs from the start of the exchange.
struct ExchangeWatch {
  http_t* http = nullptr;
  const ExchangeStop* stop = nullptr;
  std::chrono::milliseconds timeout{0};
  std::chrono::steady_clock::time_point lastActive;
  long long lastProgress = -1;
  bool expired = false;
};

class ExchangeWatchdog {
 public:
  ~ExchangeWatchdog() {
    {
      std::lock_guard guard(lock_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void begin(ExchangeWatch& watch, http_t* http, int seconds) {
    std::lock_guard guard(lock_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    watch.http = http;
    watch.stop = currentStop;
    watch.timeout = std::chrono::seconds(seconds);
    watch.lastActive = std::chrono::steady_clock::now();
    watches_.push_back(&watch);
    wake_.notify_all();
  }
  // True when the exchange ran out of time.
  bool end(ExchangeWatch& watch) {
    std::lock_guard guard(lock_);
    std::erase(watches_, &watch);
    return watch.expired;
  }
  // A stop was raised: look at once.
  void poke() { wake_.notify_all(); }

 private:
  void run() {
    std::unique_lock guard(lock_);
    while (!quit_) {
      if (watches_.empty()) {
        wake_.wait(guard);
        continue;
      }
      auto now = std::chrono::steady_clock::now();
      auto next = std::chrono::steady_clock::duration(std::chrono::milliseconds(1000));
      for (ExchangeWatch* watch : watches_) {
        int fd = httpGetFd(watch->http);
        if (long long progress = fd >= 0 ? socketProgress(fd) : -1;
            progress >= 0 && progress != watch->lastProgress) {
          if (watch->lastProgress >= 0) watch->lastActive = now;
          watch->lastProgress = progress;
        }
        const bool stopped = watch->stop && watch->stop->raised();
        if (stopped || now - watch->lastActive >= watch->timeout) {
          watch->expired = !stopped;
          if (fd >= 0) shutdown(fd, SHUT_RDWR);
          next = std::min<std::chrono::steady_clock::duration>(next, std::chrono::milliseconds(100));
          continue;
        }
        auto period = std::clamp<std::chrono::milliseconds>(watch->timeout / 8, std::chrono::milliseconds(50),
                                                            std::chrono::milliseconds(1000));
        next = std::min<std::chrono::steady_clock::duration>(
            next, std::min<std::chrono::steady_clock::duration>(period, watch->timeout - (now - watch->lastActive)));
      }
      wake_.wait_for(guard, next);
    }
  }
  std::mutex lock_;
  std::condition_variable wake_;
  std::thread thread_;
  std::vector<ExchangeWatch*> watches_;
  bool quit_ = false;
};

ExchangeWatchdog& watchdog() {
  static ExchangeWatchdog instance;
  return instance;
}

// libcups keeps its user and password callback per thread.
void setUpLibcups() {
  thread_local bool done = false;
  if (done) return;
  done = true;
  cupsSetPasswordCB2(askPassword, nullptr);
  cupsSetUser(transportUserName().c_str());
}

const Silence* recentSilence(ServerSlot& slot) {
  if (!slot.silence) return nullptr;
  if (std::chrono::steady_clock::now() - slot.silence->since >= std::chrono::seconds(2 * timeoutSeconds)) {
    slot.silence.reset();
    return nullptr;
  }
  return &*slot.silence;
}

std::string noAnswerText() { return "no answer within " + std::to_string(timeoutSeconds) + " seconds"; }

// libcups says "Host is down" for every connection that failed; one more
// attempt of our own, bounded by what is left of the time-out, learns the
// real reason ("Connection refused", "No such file or directory", ...).
std::string connectFailureReason(const ServerEntry& server, int port, std::chrono::steady_clock::duration budget,
                                 const std::string& fallback) {
  const std::string service = std::to_string(port);
  http_addrlist_t* list = httpAddrGetList(server.host.c_str(), AF_UNSPEC, server.isSocket() ? nullptr : service.c_str());
  if (!list) return "the host " + server.host + " is not known";
  std::string reason = fallback;
  for (http_addrlist_t* entry = list; entry; entry = entry->next) {
    sockaddr* address = reinterpret_cast<sockaddr*>(&entry->addr);
    int fd = socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    int failure = 0;
    if (connect(fd, address, static_cast<socklen_t>(httpAddrLength(&entry->addr))) != 0) {
      failure = errno;
      if (failure == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(budget).count());
        socklen_t length = sizeof failure;
        failure = poll(&wait, 1, std::max(ms, 0)) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) == 0
                      ? failure
                      : ETIMEDOUT;
      }
    }
    close(fd);
    if (failure != 0) {
      reason = std::strerror(failure);
      break;
    }
  }
  httpAddrFreeList(list);
  return reason;
}

http_t* connectionFor(const ServerEntry& server, ServerSlot& slot, std::string* error) {
  setUpLibcups();
  if (slot.http) return slot.http.get();
  int port = server.isSocket() ? 0 : server.port;
  auto started = std::chrono::steady_clock::now();
  http_t* http = httpConnect2(server.host.c_str(), port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                              timeoutSeconds * 1000, currentStop ? currentStop->connectCancel() : nullptr);
  if (!http) {
    *error = cupsLastErrorString();
    auto waited = std::chrono::steady_clock::now() - started;
    // A connection that waited out the time-out met a server that is silent.
    if (waited >= std::chrono::seconds(timeoutSeconds))
      slot.silence = Silence{std::chrono::steady_clock::now(), *error = noAnswerText()};
    else
      *error = connectFailureReason(server, port, std::chrono::seconds(timeoutSeconds) - waited, *error);
    return nullptr;
  }
  slot.http.reset(http);
  return http;
}

// An IPP status as this side can hold it: the code a server sent may be
// any 16-bit number, and one that no status of IPP or CUPS has would be an
// invalid value of the enumeration.  Unknown codes become an internal
// error of the server, with the code in *unknown (0 when it was known).
ipp_status_t knownStatus(int code, int* unknown) {
  auto within = [code](ipp_status_t low, ipp_status_t high) { return code >= low && code <= high; };
  *unknown = 0;
  if (within(IPP_STATUS_OK, IPP_STATUS_OK_EVENTS_COMPLETE) ||
      within(IPP_STATUS_ERROR_BAD_REQUEST, IPP_STATUS_ERROR_NOT_FETCHABLE) ||
      within(IPP_STATUS_ERROR_INTERNAL, IPP_STATUS_ERROR_TOO_MANY_DOCUMENTS) ||
      within(IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED))
    return static_cast<ipp_status_t>(code);
  *unknown = code;
  return IPP_STATUS_ERROR_INTERNAL;
}

// libcups's last status, as the number it holds: a status it took from
// an answer may be one that no enumerator has.
int lastErrorCode() {
  ipp_status_t status = cupsLastError();
  int code = 0;
  static_assert(sizeof code == sizeof status);
  std::memcpy(&code, &status, sizeof code);  // no load of a possibly invalid enumerator
  return code;
}

// Pushed content goes to the server from an anonymous memory file: it has
// no name, so nothing is left behind however the process ends.
ipp_t* sendBytes(http_t* http, ipp_t* request, const char* resource, const std::string& bytes, std::string* error) {
  int fd = memfd_create("tavelin-document", MFD_CLOEXEC);
  bool written = fd >= 0;
  for (size_t done = 0; written && done < bytes.size();) {
    ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) written = false;
    else done += static_cast<size_t>(count);
  }
  if (!written || lseek(fd, 0, SEEK_SET) != 0) {
    *error = std::string("cannot keep the document's content: ") + std::strerror(errno);
    if (fd >= 0) close(fd);
    ippDelete(request);
    return nullptr;
  }
  ipp_t* response = cupsDoIORequest(http, request, resource, fd, -1);
  close(fd);
  return response;
}

std::string encodedHost(const ServerEntry& server) { return server.isSocket() ? "localhost" : server.host; }

}  // namespace

int transportTimeoutSeconds() { return timeoutSeconds; }
void transportSetTimeoutSeconds(int seconds) {
  if (seconds > 0) timeoutSeconds = seconds;
}

void ExchangeStop::raise() {
  raised_ = true;
  std::atomic_ref<int>(connectCancel_).store(1);
  watchdog().poke();
}

void exchangePrepareThreads() {
  std::lock_guard guard(slotsLock);
  slots();
  watchdog();
}

void exchangeStopInstall(ExchangeStop* stop) {
  currentStop = stop;
  mayAskPassword = stop == nullptr;
}

const std::string& transportUserName() {
  static const std::string name = [] {
    // The real user, never a name from the environment: the scheduler
    // trusts requesting-user-name.
    uid_t uid = getuid();
    if (passwd* entry = getpwuid(uid); entry && entry->pw_name && *entry->pw_name) return std::string(entry->pw_name);
    return std::to_string(uid);
  }();
  return name;
}

ipp_t* ippRequestNew(ipp_op_t operation, const std::string& uri, const char* uriName) {
  ipp_t* request = ippNewRequest(operation);
  if (!uri.empty()) ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               transportUserName().c_str());
  return request;
}

IppAnswer ippExchangeWithData(const ServerEntry& server, ipp_t* request, const char* resource,
                              const std::string* file, const std::string* bytes) {
  ServerSlot& slot = slotFor(server.name);
  std::lock_guard guard(slot.lock);
  IppAnswer answer;
  if (currentStop && currentStop->raised()) {
    ippDelete(request);
    answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    answer.message = "the exchange was stopped";
    return answer;
  }
  if (const Silence* silence = recentSilence(slot)) {
    ippDelete(request);
    answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    answer.message = silence->message;
    return answer;
  }
  std::string error;
  http_t* http = connectionFor(server, slot, &error);
  if (!http) {
    ippDelete(request);
    answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    answer.message = error;
    return answer;
  }
  passwordAttempts = 0;
  answer.sent = true;
  bool broken = false;
  ExchangeWatch watch;
  watchdog().begin(watch, http, timeoutSeconds);
  std::string invalid;
  if (bytes) {
    answer.response = ippMessageFromIpp(sendBytes(http, request, resource, *bytes, &error));
    if (!error.empty()) {
      watchdog().end(watch);
      answer.sent = false;
      answer.status = IPP_STATUS_ERROR_INTERNAL;
      answer.message = error;
      return answer;
    }
  } else if (file) {
    answer.response = ippMessageFromIpp(cupsDoFileRequest(http, request, resource, file->c_str()));
  } else {
    answer.response = ippDoRequestBuffered(http, request, resource, &broken, &invalid);
  }
  bool expired = watchdog().end(watch);
  int unknown = 0;
  answer.status = knownStatus(broken ? IPP_STATUS_ERROR_SERVICE_UNAVAILABLE : lastErrorCode(), &unknown);
  if (expired) {
    answer.response.reset();
    answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    answer.message = noAnswerText();
    slot.silence = Silence{std::chrono::steady_clock::now(), answer.message};
    slot.http.reset();
    return answer;
  }
  if (answer.response) {
    answer.reached = true;
    answer.status = knownStatus(answer.response->statusCode, &unknown);
    const IppAttribute* message = answer.response->find("status-message", IPP_TAG_TEXT);
    const char* text = message ? message->string(0) : nullptr;
    answer.message = message ? (text ? text : "") : ippErrorString(answer.status);
    if (unknown) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(unknown) & 0xffffu);
      answer.message = std::string("The server answered with the unknown status ") + code + ".";
    }
  } else {
    const char* reason = broken ? invalid.c_str() : cupsLastErrorString();
    answer.message = reason ? reason : "";
    if (answer.status <= IPP_STATUS_OK_EVENTS_COMPLETE || answer.message.empty() || answer.message == "Success") {
      // libcups had no error to tell: the connection closed under it.
      answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
      answer.message = "the connection closed before the answer came";
    }
    // An HTTP refusal (400, 401, 403, ...) still came from the server.
    answer.reached = (answer.status >= IPP_STATUS_ERROR_BAD_REQUEST && answer.status < IPP_STATUS_ERROR_INTERNAL) ||
                     answer.status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
    if (!answer.reached) {
      // A broken exchange leaves the connection in an unknown state.
      slot.http.reset();
    }
  }
  return answer;
}

IppAnswer ippExchange(const ServerEntry& server, ipp_t* request, const char* resource) {
  return ippExchangeWithData(server, request, resource, nullptr, nullptr);
}

void connectionDrop(const std::string& serverName) {
  ServerSlot& slot = slotFor(serverName);
  std::lock_guard guard(slot.lock);
  slot.http.reset();
  slot.silence.reset();
}

std::string ippServerUri(const ServerEntry& server) {
  char uri[HTTP_MAX_URI];
  httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, encodedHost(server).c_str(),
                  server.isSocket() ? 0 : server.port, "/");
  return uri;
}

std::string ippPrinterUri(const ServerEntry& server, const std::string& destination) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, encodedHost(server).c_str(),
                   server.isSocket() ? 0 : server.port, "/printers/%s", destination.c_str());
  return uri;
}

std::string ippJobUri(const ServerEntry& server, int jobId) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, encodedHost(server).c_str(),
                   server.isSocket() ? 0 : server.port, "/jobs/%d", jobId);
  return uri;
}

std::string ippUriLastSegment(const char* uri) {
  if (!uri) return {};
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  if (httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                      resource, sizeof resource) < HTTP_URI_STATUS_OK)
    return {};
  std::string path = resource;
  return path.substr(path.rfind('/') + 1);
}
