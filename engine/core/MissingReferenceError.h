#pragma once

#include <stdexcept>

namespace engine {

// Thrown when a null or destroyed Ref<T> is dereferenced with -> or *.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace engine
