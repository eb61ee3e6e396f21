/*
 * Tests the object pool and the helpers that destroy or return objects and hand back null for the
 * caller's variable. The pool deals in raw pointers: get() takes the last spare or asks the
 * factory, put() destroys the object's state and stores it again. Counters in the test types show
 * how often that happened, and the test, not the pool, deletes the objects at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPool.h"

namespace {

using quorvane::util::PoolFactory;
using quorvane::util::QvDestroyUtil;
using quorvane::util::QvPool;

struct Item : quorvane::util::IQvDestroyable {
    // Shared by all tests in the program, so a test compares it with a value taken at its start.
    static int made;
    int destroyed = 0;
    Item() { ++made; }
    void destroy() override { ++destroyed; }
};
int Item::made = 0;

Item* makeItem() { return new Item(); }

// Objects handed out by a pool are owned by the test until they go back.
struct Owned {
    std::vector<Item*> items;
    // Register a pointer once only: the destructor deletes each entry, so a second entry for the
    // same object would delete it twice. Later get() calls that return a known object are
    // therefore not wrapped.
    Item* operator()(Item* item) {
        items.push_back(item);
        return item;
    }
    ~Owned() {
        for (Item* item : items) delete item;
    }
};

TEST(QvPool, GetMakesNewObjectsUntilSomethingComesBack) {
    QvPool<Item> pool(PoolFactory<Item>::fromFunction(makeItem));
    Owned owned;
    int before = Item::made;
    Item* a = owned(pool.get());
    Item* b = owned(pool.get());
    EXPECT_NE(a, b);
    EXPECT_EQ(Item::made - before, 2);
    EXPECT_EQ(pool.length(), 0);

    pool.put(a);
    pool.put(b);
    // Last in, first out: b went back last and comes out first.
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(a->destroyed, 1);
}

TEST(QvPool, PutIgnoresNullAndSpares) {
    QvPool<Item> pool(PoolFactory<Item>::fromFunction(makeItem));
    Owned owned;
    Item* a = owned(pool.get());
    pool.put(nullptr);
    pool.putUnsafe(nullptr);
    pool.put(a);
    // The object is already a spare, so the second put() neither destroys it again nor stores it
    // twice.
    pool.put(a);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(pool.length(), 1);
    // Taken again, its reference stays in slot 0: giving it back stores it once more.
    EXPECT_EQ(pool.get(), a);
    pool.put(a);
    EXPECT_EQ(pool.length(), 1);
    EXPECT_EQ(a->destroyed, 2);
    pool.get();
    pool.putUnsafe(a);
    // putUnsafe() destroys the state too, taking the count from 2 to 3.
    EXPECT_EQ(a->destroyed, 3);
    pool.clear();
}

TEST(QvPool, PreAllocateAndClear) {
    QvPool<Item> pool(PoolFactory<Item>::fromClass());
    Owned owned;
    pool.preAllocate(0);
    pool.preAllocate(-1);
    EXPECT_EQ(pool.length(), 0);
    pool.preAllocate(3);
    EXPECT_EQ(pool.length(), 3);
    // Objects made ahead were never put back, so destroy() has not run on them. clear() hands over
    // the pointers and with them the duty to delete.
    for (Item* item : pool.clear()) EXPECT_EQ(owned(item)->destroyed, 0);

    Item* a = owned(pool.get());
    Item* b = owned(pool.get());
    pool.put(a);
    pool.put(b);
    // Takes b and lowers the length to 1, but b's pointer stays in its slot, which is why clear()
    // below still returns both a and b.
    pool.get();
    std::vector<Item*> former = pool.clear();
    EXPECT_EQ(former, (std::vector<Item*>{a, b}));
    EXPECT_EQ(pool.length(), 0);
    EXPECT_EQ(b->destroyed, 1);
}

TEST(QvPool, WithoutAFactoryAnEmptyPoolHandsOutNothing) {
    // The braces matter: with parentheses this line would declare a function named pool.
    QvPool<Item> pool{PoolFactory<Item>()};
    EXPECT_EQ(pool.get(), nullptr);
    pool.preAllocate(2);
    EXPECT_EQ(pool.length(), 0);
}

struct Destroyable : quorvane::util::IQvDestroyable {
    std::vector<int>* log;
    int id;
    Destroyable(std::vector<int>* log, int id) : log(log), id(id) {}
    void destroy() override { log->push_back(id); }
};

TEST(QvDestroyUtil, NullSafeHelpersReturnNull) {
    std::vector<int> log;
    auto a = std::make_shared<Destroyable>(&log, 1);
    std::shared_ptr<Destroyable> none;
    EXPECT_EQ(QvDestroyUtil::destroy(none), nullptr);
    // The log lives outside the object, so it can still be read after the last reference is gone.
    a = QvDestroyUtil::destroy(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(QvDestroyUtil::put(nullptr), nullptr);
    EXPECT_EQ(QvDestroyUtil::putWeak(nullptr), nullptr);
    // The cast gives the bare null an element type and selects the overload that takes a pointer.
    EXPECT_EQ(QvDestroyUtil::destroyArray(static_cast<std::vector<Destroyable*>*>(nullptr)), nullptr);
}

TEST(QvDestroyUtil, DestroyArrayDestroysInOrderAndEmptiesTheSameList) {
    std::vector<int> log;
    // These live on the stack, so destroyArray() may call destroy() on them but must not delete
    // them.
    Destroyable one(&log, 1), three(&log, 3);
    std::vector<Destroyable*> list{&one, nullptr, &three};
    EXPECT_EQ(QvDestroyUtil::destroyArray(list), nullptr);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    EXPECT_TRUE(list.empty());
}

}  // namespace
