// Fetching a list's answers ahead of the submits that hand them out: a
// worker thread per server submits a private copy of the request again and
// again, so that the lists of many servers arrive in the time of the
// slowest while the program still takes them one answer at a time, in
// order.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ipp_transport_private.h"

class ListFetch {
 public:
  // Starts submitting `copy` on a worker thread, answer after answer, until
  // it says that nothing is left or fails.  With an answer size, the
  // answers are handed out in parts of at most that many objects (a job's
  // documents stay with it), whatever the pages the copy fetches.
  ListFetch(std::unique_ptr<PrintRequest> copy, size_t answerSize);
  // Stops the worker (an exchange under way ends at once) and waits for it.
  ~ListFetch();
  void stopAndWait();
  ListFetch(const ListFetch&) = delete;
  ListFetch& operator=(const ListFetch&) = delete;

  // Moves the next answer's objects, conditions and last failure message
  // into `request` and returns its result, waiting for it to arrive.  After
  // the last answer: PS_NOTHING_LEFT.
  int take(PrintRequest& request);
  // True once the next answer has arrived (or none is to come), waiting at
  // most `wait` for it.
  bool ready(std::chrono::milliseconds wait);
  // A descriptor that is readable exactly while ready() would answer true
  // at once; -1 when it could not be made.
  int readyDescriptor() const { return signal_; }

 private:
  struct Answer {
    int result = PS_OK;
    std::vector<ResultObject> results;
    size_t taken = 0;  // results handed out already (moved from)
    std::deque<Condition> conditions;
    std::string failureMessage;
  };
  void run();
  // Brings the descriptor in step with the answers; called under lock_
  // after every change of answers_ or ended_.
  void signalReadiness();

  std::unique_ptr<PrintRequest> request_;  // the worker's alone
  const size_t answerSize_;
  ExchangeStop stop_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Answer> answers_;
  size_t heldObjects_ = 0;  // objects fetched and not yet taken
  bool ended_ = false;      // the worker gave its last answer or stopped
  int signal_ = -1;         // an eventfd, set while an answer waits or none is to come
  bool signalled_ = false;
  std::thread worker_;
};

// A fetch of `request`'s answers, addressed to `server` when given.  The
// copy it submits asks the server for full pages, so that a small count
// limit costs no more round trips than none; the answers still come in
// parts of the count limit.
std::unique_ptr<ListFetch> listFetchStart(const PrintRequest& request, ValuePtr server);

// The transport state of a request whose answers a ListFetch brings.
struct FetchState : TransportState {
  std::unique_ptr<ListFetch> fetch;
};
