// A fixed set of threads for the engine's picture work (decoding pictures and tiles, stretching the
// background layer), so nothing makes and joins threads of its own.
// - Lanes: each kind of background work queues in a lane of its own, served first come first
//   served or latest first, with a cap on how many of its jobs run at once; a more urgent lane is
//   served before a less urgent one.
// - ParallelFor: one piece of work split by index, the calling thread taking a share and waiting
//   for the rest. Work is never waited for unless a thread is on it, so it may be called from a job
//   or from inside another ParallelFor, whose threads lend the inner one a hand between indices.
// - A pool without threads (the browser build, or one made with none) runs every job at once on
//   the thread that submits it.
// - Shutdown (also the destructor) lets running jobs finish and gives back the waiting ones: their
//   `dropped` function runs instead, so whoever waits for them learns that they will not run.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WorkerPool {
public:
    enum class Order { FirstComeFirst, LatestFirst };
    enum class Urgency { Soon, Later };
    struct LaneOptions {
        Order order = Order::FirstComeFirst;
        Urgency urgency = Urgency::Soon;
        unsigned maxRunning = 1;  // at most this many of the lane's jobs at once (0 counts as 1)
    };
    // A lane of one pool, made by AddLane.
    struct Lane {
        int index = -1;
    };
    struct Job {
        std::function<void()> run;
        std::function<void()> dropped;  // run instead when the pool stops before the job started
    };

    // A pool of `threads` workers; none makes every job run on the thread that submits it.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The engine's pool: one worker fewer than the machine has cores (the frame thread keeps one),
    // at least two and at most seven; none in the browser build, which has no threads.
    static WorkerPool& Shared();
    static unsigned DefaultThreads();

    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

    Lane AddLane(const LaneOptions& options);
    // Queues a job (or runs it now, on a pool without threads; or drops it once the pool stopped).
    void Submit(Lane lane, Job job);
    void Submit(Lane lane, std::function<void()> run) { Submit(lane, Job{std::move(run), {}}); }
    // Waits until none of the lane's jobs is waiting or running; true when any was.
    bool WaitIdle(Lane lane);

    // Calls body(i) once for every i in [0, count), on this thread and at most maxThreads - 1 others
    // (the pool's workers, or threads of an outer call between two of its indices), and returns
    // when every call has returned. Indices are taken in order.
    // The first exception a call throws is thrown here once all have returned.
    void ParallelFor(size_t count, unsigned maxThreads, const std::function<void(size_t)>& body);

    // Stops the workers once their running jobs finish; the waiting jobs are dropped (see Job),
    // and so is every job submitted later. Returns how many were dropped here.
    size_t Shutdown();

    // Jobs that ended with an exception (the pool goes on).
    size_t failedJobs() const { return failed_; }

private:
    struct Queued {
        Job job;
        std::uint64_t split = 0;  // the parallel-for call a helper serves (0: not a helper)
    };
    struct LaneState {
        LaneOptions options;
        std::deque<Queued> waiting;
        unsigned running = 0;
    };
    void Work();
    // Runs a job taken from `lane`, counting it as running there; mutex_ held, let go meanwhile.
    void RunTaken(int lane, Job& job, std::unique_lock<std::mutex>& lock);
    // Runs one waiting helper of a parallel-for call begun after `split`; false when there is none.
    bool HelpNewerSplit(std::uint64_t split);
    bool Runnable(const LaneState& lane) const;
    // The most urgent lane with a job that may start now; -1 when none. Holding mutex_.
    int NextLane() const;
    void Run(const std::function<void()>& run);

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<LaneState> lanes_;
    std::vector<std::thread> threads_;
    Lane helpers_;  // ParallelFor's helpers: before every other lane
    bool stopping_ = false;
    std::atomic<size_t> failed_{0};
    std::atomic<std::uint64_t> splits_{0};              // parallel-for calls so far
    std::atomic<std::uint64_t> newestWaitingSplit_{0};  // the last one that queued helpers
};

}  // namespace eng
