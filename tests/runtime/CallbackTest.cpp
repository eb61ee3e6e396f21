/*
 * Pins when two callbacks are equal: bound methods by object and method, free functions by
 * function, lambdas only as copies of one another. An empty callback equals null and throws when
 * called.
 */
#include <gtest/gtest.h>

#include "runtime/Callback.h"

namespace {

struct Listener {
    // Sums the arguments received; it does not count the calls.
    int calls = 0;
    void onEvent(int v) { calls += v; }
    void other(int v) { calls -= v; }
};

int freeA(int v) { return v + 1; }
int freeB(int v) { return v + 2; }

using runtime::Callback;

TEST(Callback, BoundMethodsCompareByObjectAndMethod) {
    Listener a, b;
    auto a1 = Callback<void(int)>::bind(&a, &Listener::onEvent);
    auto a2 = Callback<void(int)>::bind(&a, &Listener::onEvent);
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, Callback<void(int)>::bind(&b, &Listener::onEvent));
    EXPECT_NE(a1, Callback<void(int)>::bind(&a, &Listener::other));
    a1(3);
    a2(4);
    // Both callbacks point at the same object instead of copying it, so 3 and 4 add up in its own
    // field.
    EXPECT_EQ(a.calls, 7);
}

TEST(Callback, FreeFunctionsCompareByFunction) {
    Callback<int(int)> f1 = freeA, f2 = freeA, g = freeB;
    EXPECT_EQ(f1, f2);
    EXPECT_NE(f1, g);
    EXPECT_EQ(f1(1), 2);
}

TEST(Callback, LambdasEqualOnlyTheirCopies) {
    int hits = 0;
    Callback<void()> l1 = [&] { ++hits; };
    Callback<void()> l2 = [&] { ++hits; };
    Callback<void()> copy = l1;
    EXPECT_EQ(l1, copy);
    EXPECT_NE(l1, l2);
    copy();
    EXPECT_EQ(hits, 1);
}

TEST(Callback, NullIsEmptyAndThrowsWhenCalled) {
    Callback<void()> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(none, Callback<void()>(nullptr));
    EXPECT_THROW(none(), runtime::Error);
    Listener* nobody = nullptr;
    // Binding to a null object gives an empty callback.
    EXPECT_FALSE(Callback<void(int)>::bind(nobody, &Listener::onEvent));
}

}  // namespace
