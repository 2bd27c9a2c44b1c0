#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/random.h"
#include "platform/threads/main_thread_queue.h"

namespace ps::test {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, ListenersRunInOrderAndChangesDuringAFiringAreSafe) {
    Event<int> e;
    std::vector<int> calls;
    // Declared first because the second listener captures both by reference; they are filled in
    // before Invoke runs it.
    Subscription second, third;
    e.Add([&](int v) { calls.push_back(v * 10 + 1); });
    second = e.Add([&](int v) {
        calls.push_back(v * 10 + 2);
        e.Remove(third);                                     // not called later in this firing
        e.Add([&](int w) { calls.push_back(w * 10 + 4); });  // first called at the next firing
        e.Remove(second);                                    // removing itself
    });
    third = e.Add([&](int v) { calls.push_back(v * 10 + 3); });
    e.Invoke(1);
    // Entries are the value times ten plus the listener's number, so 12 is listener 2 called with
    // 1. Listener 3 is removed before its turn, and 4 has to wait.
    EXPECT_THAT(calls, ElementsAre(11, 12));
    EXPECT_EQ(e.Count(), 2);
    calls.clear();
    e.Invoke(2);
    EXPECT_THAT(calls, ElementsAre(21, 24));
    // Removing a listener twice reports false, and a null listener gives an invalid subscription.
    EXPECT_FALSE(e.Remove(third));
    EXPECT_FALSE(e.Add(nullptr).IsValid());
    e.Clear();
    EXPECT_EQ(e.Count(), 0);
}

TEST(EventTest, ReentrantFiringAndClearDuringFiring) {
    Event<> e;
    int depth = 0, calls = 0;
    e.Add([&] {
        ++calls;
        // Only the first call fires again. The inner firing then reaches Clear, which also stops
        // the outer one, so the first listener runs twice and the third not at all.
        if (depth++ == 0) e.Invoke();
    });
    e.Add([&] { e.Clear(); });
    e.Add([&] { ADD_FAILURE() << "called after Clear"; });
    e.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Count(), 0);
}

TEST(EventTest, ScopedSubscriptionEndsWithWhicheverGoesFirst) {
    int calls = 0;
    {  // the subscriber goes first: its listener is removed
        Event<> e;
        {
            ScopedSubscription s = e.Subscribe([&] { ++calls; });
            EXPECT_TRUE(s.IsActive());
            e.Invoke();
        }
        e.Invoke();
        EXPECT_EQ(e.Count(), 0);
    }
    EXPECT_EQ(calls, 1);
    {  // the event goes first: the subscription is left holding nothing
        ScopedSubscription s;
        {
            Event<> e;
            s = e.Subscribe([&] { ++calls; });
        }
        EXPECT_FALSE(s.IsActive());
        s.Reset();
    }
    // A moved event keeps its subscriptions; assigning over one ends those it replaces.
    Event<> first, second;
    ScopedSubscription a = first.Subscribe([&] { calls += 10; });
    ScopedSubscription b = second.Subscribe([&] { calls += 100; });
    second = std::move(first);
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    calls = 0;
    second.Invoke();
    EXPECT_EQ(calls, 10);
    a.Reset();
    EXPECT_EQ(second.Count(), 0);
    EXPECT_FALSE(second.Subscribe(nullptr).IsActive());
}

TEST(EventTest, ScopedSubscriptionMayEndItselfWhileItsEventFires) {
    Event<> e;
    int calls = 0;
    ScopedSubscription once;
    once = e.Subscribe([&] {
        ++calls;
        once.Reset();
    });
    ScopedSubscription after = e.Subscribe([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(e.Count(), 1);
}

TEST(RandomTest, BoundsAndSeeding) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range excludes its upper end, giving the five values -2 to 2. The float
        // range may return its upper end.
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u);  // every value of the range comes up
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(7, 7), 7);
    EXPECT_EQ(r.Range(7, 3), 7);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    // The width of this range is 4294967295, which does not fit in an int.
    const int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);

    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Seeding again restarts the sequence, even after the ten draws above.
    a.Seed(7);
    Random c(7);
    EXPECT_EQ(a.Value(), c.Value());
}

TEST(MainThreadQueueTest, PostsFromOtherThreadsRunAtTheNextDrainInOrder) {
    MainThreadQueue q;
    std::vector<int> ran;
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&q, &ran, t] {
            for (int i = 0; i < 100; ++i) q.Post([&ran, t, i] { ran.push_back(t * 1000 + i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(q.Drain(), 400);
    ASSERT_EQ(ran.size(), 400u);
    // Each thread's posts keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : ran)
            if (v / 1000 == t) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
}

TEST(MainThreadQueueTest, PostsMadeWhileDrainingWaitAndAThrowingTaskLosesNothing) {
    MainThreadQueue q;
    std::vector<int> ran;
    q.Post([&] {
        ran.push_back(1);
        q.Post([&] { ran.push_back(3); });
    });
    q.Post([] { throw std::runtime_error("task failed"); });
    q.Post([&] { ran.push_back(2); });
    // The throwing task counts as run and its exception does not leave Drain. The task posted
    // meanwhile is not counted and stays pending, so a task that posts itself again can't keep
    // Drain from returning.
    EXPECT_EQ(q.Drain(), 3);
    EXPECT_THAT(ran, ElementsAre(1, 2));
    EXPECT_EQ(q.PendingCount(), 1);
    q.Drain();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace ps::test
