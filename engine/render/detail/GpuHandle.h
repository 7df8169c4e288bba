#pragma once

#include <cstdint>

namespace engine::detail {

// GL objects of a mesh or texture on the device that made them. A handle whose Serial is not the live
// device's is stale (its context is gone) and is remade on the next draw.
struct GpuHandle {
    std::uint64_t Serial = 0;
    std::uint64_t Version = 0;
    unsigned Ids[3] = {0, 0, 0};
    int Kind = 0;
    int Count = 0;

    GpuHandle() = default;
    GpuHandle(const GpuHandle&) noexcept {}
    GpuHandle& operator=(const GpuHandle&) noexcept { return *this; }
    ~GpuHandle();
};

}  // namespace engine::detail
