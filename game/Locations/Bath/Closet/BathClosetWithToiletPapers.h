#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Locations/Bath/Closet/BathCloset.h"

namespace engine {
class DiContainer;
class GameObject;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::Closet {

// The closet with the toilet rolls: its first opening in its life spills `_count` rolls, pushed out into
// the room; later openings spill none. The rolls it made go with it.
class BathClosetWithToiletPapers final : public BathCloset,
                                         public engine::Uses<engine::Optional<engine::DiContainer>> {
public:
    ENGINE_COMPONENT(BathClosetWithToiletPapers)
    ENGINE_FIELDS(BathClosetWithToiletPapers);

    const std::vector<engine::Ref<engine::GameObject>>& ToiletPapers() const noexcept {
        return _toiletPapers;
    }

    void OnDestroy() override;

protected:
    void OpenDoor() override;

private:
    engine::Task<> PushRolls(std::vector<engine::Ref<engine::GameObject>> rolls);

    engine::TemplateName _toiletPaperPrefab;
    engine::Ref<engine::Transform> _spawnPoint;
    int _count = 5;
    float _forwardForce = 100.0f;
    std::vector<engine::Ref<engine::GameObject>> _toiletPapers;
};

}  // namespace game::Locations::Bath::Closet
