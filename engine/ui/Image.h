#pragma once

#include <memory>
#include "engine/json/Fields.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"

namespace engine::ui {

// A sprite (or plain colour) in the rect; filled images show FillAmount of it.
class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)

    ENGINE_FIELDS(Image);

    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    ImageType Type() const noexcept { return _type; }
    void SetType(ImageType type) noexcept { _type = type; }
    FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method) noexcept { _fillMethod = method; }
    int FillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int origin) noexcept { _fillOrigin = origin; }
    // Clamped to 0..1.
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount) noexcept;
    bool FillClockwise() const noexcept { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) noexcept { _fillClockwise = clockwise; }
    // Shrinks the drawn box to the sprite's aspect, centred on the pivot's place.
    bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool value) noexcept { _preserveAspect = value; }

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* MainTexture() const override;
    // Filled images are hit only where they show.
    bool IsRaycastLocationValid(const Vector2& local) const override;

    // The drawn box in rect space (after preserve-aspect).
    Rect DrawingRect() const;

private:
    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine::ui
