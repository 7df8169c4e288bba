#pragma once

#include <cstdint>
#include <string>

#include "engine/render/TextureWrapMode.h"
#include "engine/render/detail/GpuHandle.h"

namespace engine {

// Base of pictures a material or a UI graphic can show. Shared through std::shared_ptr.
class Texture {
public:
    virtual ~Texture() = default;

    virtual int Width() const noexcept = 0;
    virtual int Height() const noexcept = 0;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    TextureWrapMode WrapMode() const noexcept { return _wrap; }
    void SetWrapMode(TextureWrapMode mode) noexcept {
        _wrap = mode;
        ++_version;
    }
    bool Bilinear() const noexcept { return _bilinear; }
    void SetBilinear(bool bilinear) noexcept {
        _bilinear = bilinear;
        ++_version;
    }
    // Changes whenever the pixels or the sampling change (the GPU copy is remade).
    std::uint64_t Version() const noexcept { return _version; }

    detail::GpuHandle& Gpu() const noexcept { return _gpu; }

protected:
    Texture() = default;
    Texture(const Texture& other) : _name(other._name), _wrap(other._wrap), _bilinear(other._bilinear) {}
    Texture& operator=(const Texture&) = delete;
    void Touch() noexcept { ++_version; }

private:
    std::string _name;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    bool _bilinear = true;
    std::uint64_t _version = 1;
    mutable detail::GpuHandle _gpu;
};

}  // namespace engine
