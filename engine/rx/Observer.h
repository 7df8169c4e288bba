#pragma once

#include <functional>

namespace engine {

// What a subscription calls: each value, and the end of the stream (optional).
template <class T>
struct Observer {
    std::function<void(const T&)> OnNext;
    std::function<void()> OnCompleted;
};

}  // namespace engine
