// The background fetch of a list request's answers (ipp_list_fetch_private.h).
#include <semaphore>

#include "ipp_list_fetch_private.h"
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

}  // namespace

ListFetch::ListFetch(std::unique_ptr<PrintRequest> copy) : request_(std::move(copy)) {
  worker_ = std::thread([this] { run(); });
}

ListFetch::~ListFetch() {
  stop_.raise();
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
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
    changed_.notify_all();
    if (result != PS_OK) break;
  }
  exchangeStopInstall(nullptr);
  std::lock_guard guard(lock_);
  ended_ = true;
  changed_.notify_all();
}

int ListFetch::take(PrintRequest& request) {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return !answers_.empty() || ended_; });
  if (answers_.empty()) return PS_NOTHING_LEFT;
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  heldObjects_ -= answer.results.size();
  changed_.notify_all();
  guard.unlock();
  request.results = std::move(answer.results);
  for (Condition& condition : answer.conditions) request.conditions.push_back(std::move(condition));
  if (!answer.failureMessage.empty() && request.status) request.status->lastMessage = answer.failureMessage;
  return answer.result;
}

bool ListFetch::ready(std::chrono::milliseconds wait) {
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, wait, [this] { return !answers_.empty() || ended_; });
}

int transportPrefetch(PrintRequest& request) {
  if ((request.type != REQUEST_LIST && request.type != REQUEST_QUERY) || request.submitCount > 0 ||
      request.transportState)
    return requestFail(request, PS_BAD_STATE, "Only a list or query that was not submitted yet can be fetched ahead.");
  auto state = std::make_unique<FetchState>();
  state->fetch = std::make_unique<ListFetch>(requestCopy(request));
  request.transportState = std::move(state);
  return PS_OK;
}

bool transportAnswerReady(PrintRequest& request, int milliseconds) {
  auto* state = dynamic_cast<FetchState*>(request.transportState.get());
  if (!state || request.listFinished) return true;
  return state->fetch->ready(std::chrono::milliseconds(std::max(milliseconds, 0)));
}
