#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Care/WashingZone/IWashingRepository.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"

namespace game::WashingZone {

// A soap lying in a location: a tap takes it for good (its world object id goes to the restore set),
// adds one soap of its kind to the stock and flies it away. One tap counts: later ones are ignored.
class SoapCollectable final : public engine::Uses<engine::Optional<ObjectsRestore::IObjectsRestoreService>,
                                                  engine::Optional<IWashingRepository>>,
                              public engine::Component {
    ENGINE_COMPONENT(SoapCollectable)

public:
    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SoapCollectable);

    const std::string& ID() const { return _id; }
    SoapType Kind() const { return _soapType; }
    bool PickedUp() const { return _pickedUp; }

private:
    void OnClick();
    engine::Task<> Fly(engine::CancellationToken token);

    SoapType _soapType = SoapType::BLUE;
    std::string _id;
    bool _pickedUp = false;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Sequence _sequence;
    std::optional<engine::CancellationTokenSource> _cts;
};

}  // namespace game::WashingZone
