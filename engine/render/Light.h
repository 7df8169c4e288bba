#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The directional light: it shines along its object's forward axis. The first enabled one lights the
// scene; without one, only the ambient light does.
class Light : public Component {
public:
    ENGINE_COMPONENT(Light)

    // The light used this frame, or nullptr.
    static Light* Main();

    const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { _color = color; }
    float Intensity() const noexcept { return _intensity; }
    void SetIntensity(float intensity) noexcept { _intensity = intensity; }

    ENGINE_FIELDS(Light);
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Light>(*this); }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    Color _color{1.0f, 0.96f, 0.84f, 1.0f};
    float _intensity = 1.0f;
};

}  // namespace engine
