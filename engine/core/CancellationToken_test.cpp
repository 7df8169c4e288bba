/*
 * Checks cancellation by letting callbacks append characters to a string or set a flag, so that
 * order, omission and repetition show up in plain comparisons. The tests cover a single source,
 * linked sources and the removal of callbacks. Everything runs synchronously inside Cancel() or
 * Register(), so results are checked right after the call.
 */
#include "engine/core/CancellationToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/OperationCanceled.h"

namespace engine {
namespace {

TEST(CancellationToken, CallbacksRunInsideCancelInRegistrationOrder) {
    LogCapture capture;
    std::string out;
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    // The returned registration is dropped on purpose: discarding it does not remove the callback.
    token.Register([&] { out += '1'; });
    CancellationRegistration removed = token.Register([&] { out += 'x'; });
    // Placed between two working callbacks, so the '3' in the result proves that a throwing
    // callback does not end the run.
    token.Register([] { throw std::runtime_error("callback fault"); });
    token.Register([&] { out += '3'; });
    EXPECT_TRUE(removed.Dispose());
    // The first call already removed the callback, so nothing is left to erase.
    EXPECT_FALSE(removed.Dispose());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());

    source.Cancel();
    EXPECT_EQ(out, "13");
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(capture.Contains("callback fault"));
    source.Cancel();  // idempotent
    EXPECT_EQ(out, "13");

    token.Register([&] { out += 'L'; });  // already cancelled: runs at once
    EXPECT_EQ(out, "13L");
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
}

TEST(CancellationToken, NoneAndLinked) {
    CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    bool ran = false;
    none.Register([&] { ran = true; });
    EXPECT_FALSE(ran);

    CancellationTokenSource a;
    CancellationTokenSource b;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    // Cancels the second parent, to show that any one suffices. Cancellation flows from parent to
    // linked source only, so `a` stays untouched.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    // `b` is already cancelled, so the new source is cancelled before CreateLinked returns.
    CancellationTokenSource already = CancellationTokenSource::CreateLinked({b.Token()});
    EXPECT_TRUE(already.IsCancellationRequested());
}

TEST(CancellationToken, DisposedLinkedSourceLeavesItsParent) {
    CancellationTokenSource parent;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({parent.Token()});
    bool ran = false;
    linked.Token().Register([&] { ran = true; });
    // Drops the linked source's own callback and its registration on the parent, so the parent's
    // Cancel() reaches neither the flag nor `ran`.
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(linked.IsCancellationRequested());
    EXPECT_FALSE(ran);
}

TEST(CancellationToken, ManyWaitersOnOneTokenDisposeInAnyOrder) {
    CancellationTokenSource source;
    std::vector<CancellationRegistration> registrations;
    std::string out;
    for (int i = 0; i < 6; ++i)
        registrations.push_back(source.Token().Register([&out, i] { out += char('0' + i); }));
    // Removing 3 and then 0 from 0..5 leaves 1, 2, 4 and 5, still in registration order.
    EXPECT_TRUE(registrations[3].Dispose());
    EXPECT_TRUE(registrations[0].Dispose());
    EXPECT_FALSE(registrations[0].Dispose());
    source.Cancel();
    EXPECT_EQ(out, "1245");
}

}  // namespace
}  // namespace engine
