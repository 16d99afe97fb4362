// One kept-alive libcups connection per server, and the IPP exchanges over
// it: time-outs, the requesting user, and a password callback that never
// waits on a user who cannot answer.
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <map>
#include <mutex>

#include "ipp_transport_private.h"

namespace {

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpCloser>;

std::mutex connectionsLock;
std::map<std::string, HttpPtr>& connections() {
  static std::map<std::string, HttpPtr> kept;
  return kept;
}

int timeoutSeconds = 30;

// Asked by libcups when a server wants a password.  Without a terminal
// nobody can answer, so the request fails with "authentication canceled";
// with one, the user is asked once per exchange.
int passwordAttempts = 0;
const char* askPassword(const char* prompt, http_t*, const char*, const char*, void*) {
  if (!isatty(STDIN_FILENO) || passwordAttempts++ > 0) return nullptr;
  return getpass(prompt);
}

// The time-out of an exchange.  libcups's own time-out makes it poll before
// every read, which doubles the time of a long list, and it retries reads
// that a socket time-out interrupts; so a watchdog thread shuts the socket
// down when an exchange runs past the time-out, which ends the exchange at
// once with an error (and every socket libcups opens again meanwhile).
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
  void begin(http_t* http, int seconds) {
    std::lock_guard guard(lock_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    http_ = http;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    expired_ = false;
    wake_.notify_all();
  }
  // True when the exchange ran out of time.
  bool end() {
    std::lock_guard guard(lock_);
    http_ = nullptr;
    return expired_;
  }

 private:
  void run() {
    std::unique_lock guard(lock_);
    while (!quit_) {
      if (!http_) {
        wake_.wait(guard);
        continue;
      }
      if (std::chrono::steady_clock::now() < deadline_) {
        wake_.wait_until(guard, deadline_);
        continue;
      }
      expired_ = true;
      if (int fd = httpGetFd(http_); fd >= 0) shutdown(fd, SHUT_RDWR);
      wake_.wait_for(guard, std::chrono::milliseconds(100));
    }
  }
  std::mutex lock_;
  std::condition_variable wake_;
  std::thread thread_;
  http_t* http_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
  bool expired_ = false;
  bool quit_ = false;
};

ExchangeWatchdog& watchdog() {
  static ExchangeWatchdog instance;
  return instance;
}

void setUpLibcups() {
  static std::once_flag once;
  std::call_once(once, [] {
    cupsSetPasswordCB2(askPassword, nullptr);
    cupsSetUser(transportUserName().c_str());
  });
}

http_t* connectionFor(const ServerEntry& server, std::string* error) {
  setUpLibcups();
  auto& kept = connections();
  if (auto found = kept.find(server.name); found != kept.end()) return found->second.get();
  int port = server.isSocket() ? 0 : server.port;
  http_t* http = httpConnect2(server.host.c_str(), port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                              timeoutSeconds * 1000, nullptr);
  if (!http) {
    *error = cupsLastErrorString();
    return nullptr;
  }
  kept.emplace(server.name, HttpPtr(http));
  return http;
}

std::string encodedHost(const ServerEntry& server) { return server.isSocket() ? "localhost" : server.host; }

}  // namespace

IppAnswer::IppAnswer(IppAnswer&& other) noexcept
    : response(other.response), status(other.status), message(std::move(other.message)), reached(other.reached) {
  other.response = nullptr;
}
IppAnswer& IppAnswer::operator=(IppAnswer&& other) noexcept {
  if (this != &other) {
    ippDelete(response);
    response = other.response;
    other.response = nullptr;
    status = other.status;
    message = std::move(other.message);
    reached = other.reached;
  }
  return *this;
}
IppAnswer::~IppAnswer() { ippDelete(response); }

int transportTimeoutSeconds() { return timeoutSeconds; }
void transportSetTimeoutSeconds(int seconds) {
  if (seconds <= 0) return;
  std::lock_guard guard(connectionsLock);
  timeoutSeconds = seconds;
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
  std::lock_guard guard(connectionsLock);
  IppAnswer answer;
  std::string error;
  http_t* http = connectionFor(server, &error);
  if (!http) {
    ippDelete(request);
    answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    answer.message = error;
    return answer;
  }
  passwordAttempts = 0;
  watchdog().begin(http, timeoutSeconds);
  if (bytes) {
    // Pushed content goes through a private file that only this process
    // can read, removed at once.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavelin-document-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    bool written = fd >= 0;
    for (size_t done = 0; written && done < bytes->size();) {
      ssize_t count = write(fd, bytes->data() + done, bytes->size() - done);
      if (count <= 0) written = false;
      else done += static_cast<size_t>(count);
    }
    if (fd >= 0) close(fd);
    if (!written) {
      if (fd >= 0) unlink(name.data());
      ippDelete(request);
      answer.status = IPP_STATUS_ERROR_INTERNAL;
      answer.message = std::string("cannot keep the document's content: ") + std::strerror(errno);
      return answer;
    }
    answer.response = cupsDoFileRequest(http, request, resource, name.data());
    unlink(name.data());
  } else {
    answer.response = cupsDoFileRequest(http, request, resource, file ? file->c_str() : nullptr);
  }
  bool expired = watchdog().end();
  answer.status = cupsLastError();
  if (expired) {
    ippDelete(answer.response);
    answer.response = nullptr;
    answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    answer.message = "no answer within " + std::to_string(timeoutSeconds) + " seconds";
    connections().erase(server.name);
    return answer;
  }
  if (answer.response) {
    answer.reached = true;
    answer.status = ippGetStatusCode(answer.response);
    ipp_attribute_t* message = ippFindAttribute(answer.response, "status-message", IPP_TAG_TEXT);
    answer.message = message ? ippGetString(message, 0, nullptr) : ippErrorString(answer.status);
  } else {
    answer.message = cupsLastErrorString();
    // An HTTP refusal (400, 401, 403, ...) still came from the server.
    answer.reached = (answer.status >= IPP_STATUS_ERROR_BAD_REQUEST && answer.status < IPP_STATUS_ERROR_INTERNAL) ||
                     answer.status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
    if (!answer.reached) {
      // A broken exchange leaves the connection in an unknown state.
      connections().erase(server.name);
    }
  }
  return answer;
}

IppAnswer ippExchange(const ServerEntry& server, ipp_t* request, const char* resource) {
  return ippExchangeWithData(server, request, resource, nullptr, nullptr);
}

void connectionDrop(const std::string& serverName) {
  std::lock_guard guard(connectionsLock);
  connections().erase(serverName);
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
