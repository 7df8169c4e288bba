#include "engine/core/CancellationToken.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/OperationCanceled.h"

namespace engine {
namespace {

TEST(CancellationToken, CallbacksRunInsideCancelInRegistrationOrder) {
    LogCapture capture;
    std::string out;
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    token.Register([&] { out += '1'; });
    CancellationRegistration removed = token.Register([&] { out += 'x'; });
    token.Register([] { throw std::runtime_error("callback fault"); });
    token.Register([&] { out += '3'; });
    EXPECT_TRUE(removed.Dispose());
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
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationTokenSource already = CancellationTokenSource::CreateLinked({b.Token()});
    EXPECT_TRUE(already.IsCancellationRequested());
}

}  // namespace
}  // namespace engine
