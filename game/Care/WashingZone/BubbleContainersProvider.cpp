/*
 * Holds the bubble regions as engine references and hands them out as plain pointers, with
 * SetContainers as the way to fill the list from code.
 */
#include "game/Care/WashingZone/BubbleContainersProvider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::WashingZone {

void BubbleContainersProvider::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(containers));
}

std::vector<BubbleContainer*> BubbleContainersProvider::Containers() const {
    std::vector<BubbleContainer*> out;
    for (const engine::Ref<BubbleContainer>& container : containers) {
        // Empty references are left out, so a position in the result can differ from the position
        // in the field.
        if (container) {
            out.push_back(container.Get());
        }
    }
    return out;
}

void BubbleContainersProvider::SetContainers(std::vector<BubbleContainer*> list) {
    containers.clear();
    for (BubbleContainer* container : list) {
        containers.emplace_back(container);
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::BubbleContainersProvider);
