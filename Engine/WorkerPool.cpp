/*
 * Jobs wait in per-lane deques under one mutex, and workers sleeping on wake_ pick the next
 * through NextLane and run it through RunTaken with the mutex released. ParallelFor puts helper
 * jobs in a lane of its own, then claims indices on the calling thread too, so it finishes even if
 * no helper ever starts. The lane made in the constructor must exist before the first worker looks
 * for work. Shutdown sets stopping_ under the same mutex, which turns later submissions into drops
 * and ends each worker after its current job.
 */
#include "Engine/WorkerPool.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace eng {

WorkerPool::WorkerPool(unsigned threads) {
    // The parallel-for helpers: as many at once as there are workers, before any other lane.
    helpers_ = AddLane({Order::FirstComeFirst, Urgency::Soon, std::numeric_limits<unsigned>::max()});
#ifdef __EMSCRIPTEN__
    (void)threads;  // the page has no threads: every job runs where it is submitted
#else
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
#endif
}

WorkerPool::~WorkerPool() { Shutdown(); }

unsigned WorkerPool::DefaultThreads() {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    // hardware_concurrency may return 0; raising it to 1 keeps the unsigned subtraction below from
    // wrapping round.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // One core gives 0, raised to 2; six cores give 5; sixteen give 15, cut to 7.
    return std::clamp(cores - 1, 2u, 7u);
#endif
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(DefaultThreads());
    return pool;
}

WorkerPool::Lane WorkerPool::AddLane(const LaneOptions& options) {
    std::lock_guard lock(mutex_);
    LaneState lane;
    lane.options = options;
    // A cap of 0 would leave Runnable false for good, and the lane's jobs would wait forever.
    lane.options.maxRunning = std::max(1u, options.maxRunning);
    lanes_.push_back(std::move(lane));
    return Lane{static_cast<int>(lanes_.size()) - 1};
}

bool WorkerPool::Runnable(const LaneState& lane) const {
    return !lane.waiting.empty() && lane.running < lane.options.maxRunning;
}

// Among lanes of equal urgency the one added first wins for as long as it has a runnable job.
int WorkerPool::NextLane() const {
    if (Runnable(lanes_[helpers_.index])) return helpers_.index;
    for (Urgency urgency : {Urgency::Soon, Urgency::Later})
        for (size_t i = 0; i < lanes_.size(); ++i)
            if (lanes_[i].options.urgency == urgency && Runnable(lanes_[i])) return static_cast<int>(i);
    return -1;
}

void WorkerPool::Run(const std::function<void()>& run) {
    if (!run) return;
    try {
        run();
    } catch (...) {
        ++failed_;
    }
}

void WorkerPool::Submit(Lane lane, Job job) {
    std::unique_lock lock(mutex_);
    if (stopping_) {
        lock.unlock();
        Run(job.dropped);
    } else if (threads_.empty()) {
        lock.unlock();
        Run(job.run);
    } else {
        lanes_.at(static_cast<size_t>(lane.index)).waiting.push_back({std::move(job), 0});
        lock.unlock();
        wake_.notify_one();
    }
}

void WorkerPool::RunTaken(int lane, Job& job, std::unique_lock<std::mutex>& lock) {
    // Counted before the mutex is released, so WaitIdle never sees the lane idle between a job's
    // leaving the queue and its end.
    ++lanes_[lane].running;
    lock.unlock();
    Run(job.run);
    job = {};  // what the job holds is let go before the lane counts as idle
    lock.lock();
    LaneState& done = lanes_[lane];  // AddLane may have moved the lanes meanwhile
    --done.running;
    if (done.waiting.empty() && done.running == 0) idle_.notify_all();
}

bool WorkerPool::HelpNewerSplit(std::uint64_t split) {
    // A cheap test without the mutex, made after every index. The value is not lowered when
    // helpers are taken, so the search below decides.
    if (newestWaitingSplit_ <= split) return false;
    std::unique_lock lock(mutex_);
    auto& waiting = lanes_[helpers_.index].waiting;
    // Only strictly newer calls qualify: from call 3, a helper of call 5 is taken and one of call
    // 2 is left. Ordinary jobs carry 0 and never match.
    auto it = std::find_if(waiting.begin(), waiting.end(), [&](const Queued& q) { return q.split > split; });
    if (stopping_ || it == waiting.end()) return false;
    Job job = std::move(it->job);
    waiting.erase(it);
    RunTaken(helpers_.index, job, lock);
    return true;
}

// Must not be called from a job of the same lane, which would wait for itself.
bool WorkerPool::WaitIdle(Lane lane) {
    std::unique_lock lock(mutex_);
    auto idle = [&] {
        const LaneState& l = lanes_.at(static_cast<size_t>(lane.index));
        return l.waiting.empty() && l.running == 0;
    };
    const bool pending = !idle();
    idle_.wait(lock, idle);
    return pending;
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        int index = -1;
        wake_.wait(lock, [&] { return stopping_ || (index = NextLane()) >= 0; });
        if (stopping_) break;
        auto& waiting = lanes_[index].waiting;
        const bool latest = lanes_[index].options.order == Order::LatestFirst;
        Job job;
        if (latest) {
            job = std::move(waiting.back().job);
            waiting.pop_back();
        } else {
            job = std::move(waiting.front().job);
            waiting.pop_front();
        }
        // Returns with the mutex held, so the next check sees any job the lane's cap had held
        // back; no wake is sent for those.
        RunTaken(index, job, lock);
    }
    lock.unlock();
    // SDL keeps a decode error's text per thread and frees it only for threads it made.
    SDL_TLSCleanup();
}

void WorkerPool::ParallelFor(size_t count, unsigned maxThreads, const std::function<void(size_t)>& body) {
    if (count == 0) return;
    // Shared with the helpers, which may start after every index is taken (and then do nothing).
    struct Split {
        const std::function<void(size_t)>* body = nullptr;
        size_t count = 0;
        std::atomic<size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        size_t done = 0;
        std::exception_ptr error;
        std::uint64_t serial = 0;
    };
    auto split = std::make_shared<Split>();
    split->body = &body;
    split->count = count;
    split->serial = ++splits_;
    auto take = [this](Split& s) {
        size_t mine = 0;
        std::exception_ptr error;
        // Each index goes to one thread. A late helper gets a number past the end and never
        // touches body, which may be gone by then.
        for (size_t i; (i = s.next++) < s.count; ++mine) {
            try {
                (*s.body)(i);
            } catch (...) {
                if (!error) error = std::current_exception();
            }
            // A parallel-for begun inside this one (a picture decoded in bands) waits for
            // helpers that no idle worker may be left to be: lend it a hand between indices.
            while (HelpNewerSplit(s.serial)) {}
        }
        if (mine == 0) return;
        std::lock_guard lock(s.mutex);
        s.done += mine;
        if (error && !s.error) s.error = error;
        if (s.done == s.count) s.finished.notify_all();
    };
    // With 10 indices, maxThreads 4 and 7 workers, this is min(3, 9, 7) = 3 helpers; maxThreads of
    // 0 or 1 gives none.
    const size_t helpers = std::min({static_cast<size_t>(std::max(1u, maxThreads) - 1), count - 1, threads_.size()});
    if (helpers > 0) {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            auto& waiting = lanes_[helpers_.index].waiting;
            for (size_t h = 0; h < helpers; ++h) waiting.push_back({Job{[split, take] { take(*split); }, {}}, split->serial});
            newestWaitingSplit_ = split->serial;
        }
    }
    for (size_t h = 0; h < helpers; ++h) wake_.notify_one();
    take(*split);
    std::unique_lock lock(split->mutex);
    // Helpers use the caller's body through a pointer, so this must not return, even on an
    // exception, before every index is done.
    split->finished.wait(lock, [&] { return split->done == count; });
    if (split->error) std::rethrow_exception(split->error);
}

size_t WorkerPool::Shutdown() {
    std::vector<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (LaneState& lane : lanes_) {
            for (Queued& q : lane.waiting) dropped.push_back(std::move(q.job));
            lane.waiting.clear();
        }
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    // Clearing the queues may have made a lane idle with no job left to announce it to WaitIdle.
    idle_.notify_all();
    for (Job& job : dropped) Run(job.dropped);
    return dropped.size();
}

}  // namespace eng
