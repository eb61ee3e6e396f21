/*
 * Checks how a promise hands one result, a value or an error text, to the futures taken from it.
 * Both ends work on shared state: listeners are added through a future, and the promise settles it
 * once. The tests have no event loop or waiting, so each expectation relies on listeners having
 * run before the settling or registering call returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Future.h"

namespace {

using platform::app::Future;
using platform::app::Promise;

TEST(Future, ListenersRunWhenThePromiseCompletesAndAfterwards) {
    Promise<int> promise;
    Future<int> future = promise.future();
    std::vector<std::string> log;
    // Listeners run in the order they were added, so the log must read a7 then b7, with the error
    // listener between them silent.
    future.onComplete([&](const int& v) { log.push_back("a" + std::to_string(v)); })
        .onError([&](const std::string& e) { log.push_back("error " + e); })
        .onComplete([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    EXPECT_FALSE(future.isComplete());
    EXPECT_TRUE(log.empty());

    promise.complete(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_TRUE(future.isComplete());
    EXPECT_EQ(future.value(), 7);

    // Late listeners get the value at once; error listeners never run on a completed future.
    future.onComplete([&](const int& v) { log.push_back("late" + std::to_string(v)); });
    future.onError([&](const std::string& e) { log.push_back("error " + e); });
    EXPECT_EQ(log.back(), "late7");
    EXPECT_EQ(log.size(), 3u);

    // A second settling of either kind throws, and the first value stays: still 7, not 8.
    EXPECT_THROW(promise.complete(8), runtime::Error);
    EXPECT_THROW(promise.error("x"), runtime::Error);
    EXPECT_EQ(future.value(), 7);
}

TEST(Future, ErrorsReachErrorListenersOnly) {
    Promise<std::string> promise;
    std::vector<std::string> log;
    promise.future().onComplete([&](const std::string& v) { log.push_back("value " + v); });
    // Another call to future() reaches the same state, so listeners added through separate handles
    // are all heard.
    promise.future().onError([&](const std::string& e) { log.push_back("error " + e); });
    promise.error("missing");
    promise.future().onError([&](const std::string& e) { log.push_back("late " + e); });
    EXPECT_EQ(log, (std::vector<std::string>{"error missing", "late missing"}));
    EXPECT_TRUE(promise.future().isError());
    EXPECT_EQ(promise.future().error(), "missing");
    EXPECT_THROW(promise.future().value(), runtime::Error);
}

TEST(Future, ProgressGoesToCurrentListenersUntilSettled) {
    Promise<int> promise;
    std::vector<std::pair<int, int>> seen;
    // Progress is not kept for later listeners, unlike the result, so 1 of 10 never appears in
    // seen.
    promise.progress(1, 10);  // nobody listens yet
    promise.future().onProgress([&](int loaded, int total) { seen.emplace_back(loaded, total); });
    promise.progress(300, 1000);
    promise.progress(1000, 1000);
    promise.complete(1);
    // Progress after settling is dropped without throwing, where a second complete would throw.
    promise.progress(5, 5);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{300, 1000}, {1000, 1000}}));
}

TEST(Future, ReadyMadeAndNullFutures) {
    int got = 0;
    Future<int>::withValue(4).onComplete([&](const int& v) { got = v; });
    EXPECT_EQ(got, 4);
    std::string error;
    Future<int>::withError("bad").onError([&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "bad");

    Future<int> none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(static_cast<bool>(none));
    // A default-made future has no promise behind it, so adding a listener throws instead of
    // waiting forever.
    EXPECT_THROW(none.onComplete([](const int&) {}), runtime::Error);
}

}  // namespace
