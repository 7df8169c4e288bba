#pragma once

namespace vendors::review {

// The store's permission to show one review flow.
struct ReviewInfo {
    int Id = 0;
};

}  // namespace vendors::review
