/*
 * Tracks the current platform in one pointer; destroying an older platform leaves a newer one
 * current.
 */
#include "engine/platform/IPlatform.h"

namespace engine {

namespace {
IPlatform* current = nullptr;
}

IPlatform::IPlatform() {
    current = this;
}

IPlatform::~IPlatform() {
    if (current == this) {
        current = nullptr;
    }
}

IPlatform* IPlatform::Current() {
    return current;
}

}  // namespace engine
