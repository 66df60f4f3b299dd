// The engine's worker pool: the order its lanes run jobs in, their caps, parallel-for, a pool
// without threads, jobs that throw, and a shutdown with jobs still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/WorkerPool.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// Holds a pool's worker in a job until opened, so jobs submitted meanwhile queue up.
class Gate {
public:
    void Enter() {
        entered_.set_value();
        opened_.wait();
    }
    void WaitEntered() { entered_.get_future().wait(); }
    void Open() { open_.set_value(); }

private:
    std::promise<void> entered_, open_;
    std::shared_future<void> opened_ = open_.get_future().share();
};

// Blocks the pool's workers (all `count` of them) until the gates open.
struct Blocked {
    Blocked(WorkerPool& p, unsigned count)
        : pool(p), lane(p.AddLane({WorkerPool::Order::FirstComeFirst, WorkerPool::Urgency::Soon, count})), gates(count) {
        for (Gate& g : gates) pool.Submit(lane, [&g] { g.Enter(); });
        for (Gate& g : gates) g.WaitEntered();
    }
    // Lets the workers go, and waits until they have left the gates.
    void Open() {
        for (Gate& g : gates) g.Open();
        pool.WaitIdle(lane);
    }
    WorkerPool& pool;
    WorkerPool::Lane lane;
    std::vector<Gate> gates;
};

// Jobs that write down the order they ran in.
struct Journal {
    std::mutex mutex;
    std::vector<int> order;
    std::function<void()> Job(int id) {
        return [this, id] {
            std::lock_guard lock(mutex);
            order.push_back(id);
        };
    }
};

}  // namespace

TEST(WorkerPoolTest, LanesRunTheirJobsInTheirOwnOrderTheMoreUrgentFirst) {
    WorkerPool pool(1);
    auto fifo = pool.AddLane({WorkerPool::Order::FirstComeFirst, WorkerPool::Urgency::Later, 1});
    auto latest = pool.AddLane({WorkerPool::Order::LatestFirst, WorkerPool::Urgency::Soon, 1});
    Journal journal;
    Blocked blocked(pool, 1);
    for (int i = 0; i < 3; ++i) pool.Submit(fifo, journal.Job(i));
    for (int i = 10; i < 13; ++i) pool.Submit(latest, journal.Job(i));
    blocked.Open();
    pool.WaitIdle(fifo);
    pool.WaitIdle(latest);
    EXPECT_EQ(journal.order, (std::vector<int>{12, 11, 10, 0, 1, 2}));
}

TEST(WorkerPoolTest, ALaneRunsNoMoreJobsAtOnceThanItsCap) {
    WorkerPool pool(4);
    auto lane = pool.AddLane({WorkerPool::Order::FirstComeFirst, WorkerPool::Urgency::Soon, 2});
    std::atomic<int> running{0}, most{0}, ran{0};
    for (int i = 0; i < 12; ++i)
        pool.Submit(lane, [&] {
            int now = ++running;
            for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {}
            std::this_thread::sleep_for(2ms);
            --running;
            ++ran;
        });
    EXPECT_TRUE(pool.WaitIdle(lane));
    EXPECT_EQ(ran, 12);
    EXPECT_LE(most, 2);
    EXPECT_FALSE(pool.WaitIdle(lane));  // nothing left to wait for
}

TEST(WorkerPoolTest, ParallelForCallsEveryIndexOnce) {
    struct Case {
        unsigned poolThreads;
        size_t count;
        unsigned maxThreads;
    };
    for (Case c : {Case{3, 0, 4}, Case{3, 1, 4}, Case{3, 7, 1}, Case{3, 1000, 8}, Case{2, 64, 0}, Case{0, 50, 4}}) {
        SCOPED_TRACE(testing::Message() << c.poolThreads << " threads, " << c.count << " indices, at most " << c.maxThreads);
        WorkerPool pool(c.poolThreads);
        std::vector<std::atomic<int>> calls(c.count);
        std::mutex mutex;
        std::vector<std::thread::id> threads;
        pool.ParallelFor(c.count, c.maxThreads, [&](size_t i) {
            ++calls[i];
            std::lock_guard lock(mutex);
            if (std::find(threads.begin(), threads.end(), std::this_thread::get_id()) == threads.end())
                threads.push_back(std::this_thread::get_id());
        });
        for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(calls[i], 1) << "index " << i;
        EXPECT_LE(threads.size(), std::max(1u, c.maxThreads));
        if (c.poolThreads == 0 && c.count > 0) {
            EXPECT_EQ(threads, std::vector{std::this_thread::get_id()});
        }
    }
}

TEST(WorkerPoolTest, ParallelForFinishesWhenEveryWorkerIsBusyAndInsideAJob) {
    WorkerPool pool(1);
    auto lane = pool.AddLane({});
    std::atomic<int> sum{0};
    // From a job that holds the only worker: its helpers never start, the job does it all.
    pool.Submit(lane, [&] { pool.ParallelFor(10, 4, [&](size_t i) { sum += static_cast<int>(i); }); });
    pool.WaitIdle(lane);
    EXPECT_EQ(sum, 45);
    // From outside while the worker is held.
    Blocked blocked(pool, 1);
    pool.ParallelFor(10, 4, [&](size_t i) { sum += static_cast<int>(i); });
    EXPECT_EQ(sum, 90);
    blocked.Open();
}

TEST(WorkerPoolTest, ThreadsBetweenTheirIndicesHelpAParallelForBegunInsideOne) {
    // A picture decoded in bands while a scene's pictures decode: every worker is busy with the
    // outer call, so the inner one's second band is taken by a thread between two pictures.
    WorkerPool pool(2);
    constexpr size_t kOuter = 400;
    std::atomic<size_t> outerStarted{0};
    std::atomic<bool> innerDone{false};
    std::promise<size_t> secondStarted;  // outer indices begun by then
    auto second = secondStarted.get_future();
    std::thread::id first, helper;
    pool.ParallelFor(kOuter, 3, [&](size_t i) {
        ++outerStarted;
        if (i != 0) {
            if (!innerDone) std::this_thread::sleep_for(2ms);
            return;
        }
        pool.ParallelFor(2, 2, [&](size_t k) {
            if (k == 0) {
                first = std::this_thread::get_id();
                second.wait_for(10s);
            } else {
                helper = std::this_thread::get_id();
                secondStarted.set_value(outerStarted);
            }
        });
        innerDone = true;
    });
    EXPECT_NE(first, helper);
    EXPECT_LT(second.get(), kOuter);  // not only once the outer call ran out of indices
}

TEST(WorkerPoolTest, AJobThatThrowsLeavesThePoolWorking) {
    WorkerPool pool(2);
    auto lane = pool.AddLane({});
    std::atomic<int> ran{0};
    pool.Submit(lane, [] { throw std::runtime_error("broken picture"); });
    pool.Submit(lane, [&] { ++ran; });
    pool.WaitIdle(lane);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(pool.failedJobs(), 1u);

    // A parallel-for call that throws: the rest still run once, and the caller gets the exception.
    std::vector<std::atomic<int>> calls(40);
    EXPECT_THROW(pool.ParallelFor(calls.size(), 3,
                                  [&](size_t i) {
                                      ++calls[i];
                                      if (i == 17) throw std::runtime_error("band 17");
                                  }),
                 std::runtime_error);
    for (auto& c : calls) EXPECT_EQ(c, 1);
    pool.Submit(lane, [&] { ++ran; });
    pool.WaitIdle(lane);
    EXPECT_EQ(ran, 2);
}

TEST(WorkerPoolTest, APoolWithoutThreadsRunsEachJobAsItIsSubmitted) {
    WorkerPool pool(0);
    auto lane = pool.AddLane({WorkerPool::Order::LatestFirst, WorkerPool::Urgency::Later, 1});
    Journal journal;
    for (int i = 0; i < 3; ++i) {
        pool.Submit(lane, journal.Job(i));
        EXPECT_EQ(journal.order.size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(journal.order, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(pool.WaitIdle(lane));
}

TEST(WorkerPoolTest, ShutdownLetsTheRunningJobFinishAndGivesBackTheWaitingOnes) {
    WorkerPool pool(1);
    auto lane = pool.AddLane({});
    std::atomic<int> ran{0}, dropped{0};
    auto job = [&] { return WorkerPool::Job{[&] { ++ran; }, [&] { ++dropped; }}; };
    Blocked blocked(pool, 1);
    for (int i = 0; i < 5; ++i) pool.Submit(lane, job());
    auto stopped = std::async(std::launch::async, [&] { return pool.Shutdown(); });
    // Once the pool has stopped taking jobs, the waiting ones have been taken back.
    std::atomic<bool> refused{false};
    int probes = 0;
    for (; !refused && probes < 10000; ++probes) {  // ten seconds at most: a pool that never stops fails
        pool.Submit(lane, {[] {}, [&] { refused = true; }});
        std::this_thread::sleep_for(1ms);
    }
    blocked.Open();  // before any assertion: the pool's end waits for the blocked worker
    ASSERT_TRUE(refused);
    const size_t givenBack = stopped.get();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(dropped, 5);
    EXPECT_EQ(givenBack, 5u + static_cast<size_t>(probes - 1));  // the probes queued before the stop too
    pool.Submit(lane, job());  // after the stop: given back at once
    EXPECT_EQ(dropped, 6);
    EXPECT_EQ(ran, 0);
    pool.ParallelFor(5, 4, [&](size_t) { ++ran; });  // still works, on the calling thread
    EXPECT_EQ(ran, 5);
}
