/*
 * Keeps the enabled lights in the order they were enabled, so the main light is the one enabled
 * longest ago and, when it is disabled, the next in line takes over.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

namespace {

std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light* Light::Main() {
    return Lights().empty() ? nullptr : Lights().front();
}

void Light::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_color));
    visitor(ENGINE_FIELD(_intensity));
}

void Light::OnEnable() {
    Lights().push_back(this);
}

void Light::OnDisable() {
    auto& all = Lights();
    // std::remove keeps the remaining lights in order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Light);
