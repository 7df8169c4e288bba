#pragma once

namespace engine {

// How a quiet (non-throwing) wait ended.
enum class WaitStatus {
    Completed,
    Canceled,
};

}  // namespace engine
