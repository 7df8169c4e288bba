/*
 * Checks when disposables run by letting each append its name to a log, so the log shows both
 * order and count. The cases cover a bag that is disposed, cleared or loses one item, and a holder
 * that keeps one disposable at a time.
 */
#include "engine/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/SerialDisposable.h"

namespace engine {
namespace {

TEST(CompositeDisposableTest, DisposesItsContentInOrderAndLaterAdditionsAtOnce) {
    std::vector<std::string> log;
    CompositeDisposable bag;
    bag.Add(Disposable::Create([&] { log.push_back("a"); }));
    bag.Add(Disposable::Create([&] { log.push_back("b"); }));
    bag.Dispose();
    // The second call must add nothing: "a" and "b" appear once in the log.
    bag.Dispose();
    bag.Add(Disposable::Create([&] { log.push_back("late"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(CompositeDisposableTest, ClearKeepsTheBagUsableAndRemoveDisposesOne) {
    std::vector<std::string> log;
    CompositeDisposable bag;
    bag.Add(Disposable::Create([&] { log.push_back("a"); }));
    bag.Clear();
    auto b = Disposable::Create([&] { log.push_back("b"); });
    bag.Add(b);
    bag.Add(Disposable::Create([&] { log.push_back("c"); }));
    EXPECT_TRUE(bag.Remove(b));
    // The first Remove took b out, so this one finds nothing and doesn't dispose it again.
    EXPECT_FALSE(bag.Remove(b));
    EXPECT_EQ(bag.Count(), 1u);
    EXPECT_FALSE(bag.IsDisposed());
    // "c" is missing because it is still in the bag.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(SerialDisposableTest, ReplacingDisposesThePreviousOne) {
    std::vector<std::string> log;
    SerialDisposable serial;
    serial.SetDisposable(Disposable::Create([&] { log.push_back("first"); }));
    serial.SetDisposable(Disposable::Create([&] { log.push_back("second"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    serial.Dispose();
    // Once the holder is disposed, a new item is disposed on arrival.
    serial.SetDisposable(Disposable::Create([&] { log.push_back("after"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "after"}));
}

}  // namespace
}  // namespace engine
