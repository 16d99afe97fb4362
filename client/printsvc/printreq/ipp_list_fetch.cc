// The background fetch of a list request's answers (ipp_list_fetch_private.h).
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <semaphore>
#include <set>
#include <sys/eventfd.h>
#include <unistd.h>

#include "ipp_list_fetch_private.h"
#include "memory_aside_private.h"
#include "transport_private.h"

namespace {

// Exchanges of background fetches at the same time, over all servers: a
// name space of many servers is not asked all at once.
std::counting_semaphore<>& exchangeSlots() {
  static std::counting_semaphore<> slots(16);
  return slots;
}

// Objects a fetch holds ahead of its taker before it waits: a huge list is
// not read into memory whole while an earlier server is still being shown.
constexpr size_t MAX_HELD_OBJECTS = 20000;

constexpr AttributeIdentifier ATTR_COUNT_LIMIT = 1049;  // class 0

// The fetches under way.  A program that ends (exit) with a list request
// still open would otherwise leave its worker running while the transport's
// shared pieces are destroyed under it: they are stopped first.
struct LiveFetches {
  std::mutex lock;
  std::set<ListFetch*> fetches;
};
LiveFetches& liveFetches() {
  static LiveFetches live;
  return live;
}

void stopLiveFetches() {
  LiveFetches& live = liveFetches();
  std::lock_guard guard(live.lock);
  for (ListFetch* fetch : live.fetches) fetch->stopAndWait();
}

// Everything the workers use is made before the handler is registered, so
// that it runs before any of it is destroyed.
void stopFetchesAtExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    exchangePrepareThreads();
    exchangeSlots();
    liveFetches();
    std::atexit(stopLiveFetches);
  });
}

}  // namespace

ListFetch::ListFetch(std::unique_ptr<PrintRequest> copy, size_t answerSize)
    : request_(std::move(copy)), answerSize_(answerSize), signal_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  stopFetchesAtExit();
  {
    std::lock_guard guard(liveFetches().lock);
    liveFetches().fetches.insert(this);
  }
  worker_ = std::thread([this] { run(); });
}

ListFetch::~ListFetch() {
  bool lastFetch = false;
  {
    std::lock_guard guard(liveFetches().lock);
    liveFetches().fetches.erase(this);
    lastFetch = liveFetches().fetches.empty();
  }
  stopAndWait();
  if (signal_ >= 0) close(signal_);
  answers_.clear();
  // The answers were made in the worker's own malloc arena and freed by
  // their taker; what the arenas keep of them goes back to the system, or a
  // list window would hold a second copy of its list's size in free memory.
  // Trimming walks and locks every arena: it waits for the last fetch, so
  // that the workers still reading other servers' answers are not held up,
  // and runs beside the caller, whose event loop it would hold for
  // milliseconds.
  if (lastFetch) trimArenasAside();
}

void ListFetch::stopAndWait() {
  stop_.raise();
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ListFetch::signalReadiness() {
  const bool ready = !answers_.empty() || ended_;
  if (signal_ < 0 || ready == signalled_) return;
  eventfd_t count = 0;
  // The counter is only ever 0 or 1, so neither call can fail but for a
  // descriptor that is gone.
  if (ready ? eventfd_write(signal_, 1) : eventfd_read(signal_, &count)) return;
  signalled_ = ready;
}

void ListFetch::run() {
  exchangeStopInstall(&stop_);
  while (!stop_.raised()) {
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [this] { return heldObjects_ < MAX_HELD_OBJECTS || stop_.raised(); });
    }
    // Waits for a slot in steps, so that a stop is seen while it waits.
    bool slot = false;
    while (!stop_.raised() && !(slot = exchangeSlots().try_acquire_for(std::chrono::milliseconds(50)))) {
    }
    if (!slot) break;
    const int result = requestSubmit(*request_);
    exchangeSlots().release();
    if (stop_.raised()) break;
    Answer answer;
    answer.result = result;
    answer.results = std::move(request_->results);
    answer.conditions = std::move(request_->conditions);
    request_->results.clear();
    request_->conditions.clear();
    if (result < 0 && request_->status) answer.failureMessage = request_->status->lastMessage;
    std::lock_guard guard(lock_);
    heldObjects_ += answer.results.size();
    answers_.push_back(std::move(answer));
    signalReadiness();
    changed_.notify_all();
    if (result != PS_OK) break;
  }
  exchangeStopInstall(nullptr);
  std::lock_guard guard(lock_);
  ended_ = true;
  signalReadiness();
  changed_.notify_all();
}

int ListFetch::take(PrintRequest& request) {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return !answers_.empty() || ended_; });
  if (answers_.empty()) return PS_NOTHING_LEFT;
  Answer& front = answers_.front();
  // The next answerSize_ listed objects with the documents that follow
  // them; the rest of the answer waits for the next take.
  const size_t begin = front.taken;
  size_t end = front.results.size();
  if (answerSize_ > 0) {
    size_t listed = 0;
    for (size_t i = begin; i < front.results.size(); ++i) {
      if (front.results[i].objectClass == CLASS_DOCUMENT) continue;
      if (listed++ == answerSize_) {
        end = i;
        break;
      }
    }
  }
  if (end < front.results.size()) {
    request.results.assign(std::make_move_iterator(front.results.begin() + static_cast<long>(begin)),
                           std::make_move_iterator(front.results.begin() + static_cast<long>(end)));
    front.taken = end;
    heldObjects_ -= end - begin;
    changed_.notify_all();
    return PS_OK;
  }
  Answer answer = std::move(front);
  answers_.pop_front();
  signalReadiness();
  heldObjects_ -= answer.results.size() - answer.taken;
  changed_.notify_all();
  guard.unlock();
  answer.results.erase(answer.results.begin(), answer.results.begin() + static_cast<long>(answer.taken));
  request.results = std::move(answer.results);
  for (Condition& condition : answer.conditions) request.conditions.push_back(std::move(condition));
  if (!answer.failureMessage.empty() && request.status) request.status->lastMessage = answer.failureMessage;
  return answer.result;
}

bool ListFetch::ready(std::chrono::milliseconds wait) {
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, wait, [this] { return !answers_.empty() || ended_; });
}

std::unique_ptr<ListFetch> listFetchStart(const PrintRequest& request, ValuePtr server) {
  std::unique_ptr<PrintRequest> copy = requestCopy(request);
  if (server) copy->server = std::move(server);
  const long countLimit = requestCountLimit(request);
  std::erase_if(copy->attributes.attributes,
                [](const RequestAttribute& attribute) { return attribute.identifier == ATTR_COUNT_LIMIT; });
  return std::make_unique<ListFetch>(std::move(copy), countLimit > 0 ? static_cast<size_t>(countLimit) : 0);
}

int transportPrefetch(PrintRequest& request) {
  if ((request.type != REQUEST_LIST && request.type != REQUEST_QUERY) || request.submitCount > 0 ||
      request.transportState)
    return requestFail(request, PS_BAD_STATE, "Only a list or query that was not submitted yet can be fetched ahead.");
  auto state = std::make_unique<FetchState>();
  state->fetch = listFetchStart(request, nullptr);
  request.transportState = std::move(state);
  return PS_OK;
}

bool transportAnswerReady(PrintRequest& request, int milliseconds) {
  auto* state = dynamic_cast<FetchState*>(request.transportState.get());
  if (!state || request.listFinished) return true;
  return state->fetch->ready(std::chrono::milliseconds(std::max(milliseconds, 0)));
}

int transportAnswerDescriptor(PrintRequest& request) {
  auto* state = dynamic_cast<FetchState*>(request.transportState.get());
  return state && !request.listFinished ? state->fetch->readyDescriptor() : -1;
}
