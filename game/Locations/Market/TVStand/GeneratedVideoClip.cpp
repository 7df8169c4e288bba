/*
 * Builds a noise or colour-bar clip from the component's own fields in Awake and hands it to the
 * VideoPlayer on the same object, logging a warning if there is none.
 */
#include "game/Locations/Market/TVStand/GeneratedVideoClip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"

namespace game::Locations::Market::TVStand {

void GeneratedVideoClip::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pattern));
    v(ENGINE_FIELD(_width), engine::Range(1, 1024));
    v(ENGINE_FIELD(_height), engine::Range(1, 1024));
    v(ENGINE_FIELD(_frameCount), engine::Range(1, 600));
    v(ENGINE_FIELD(_frameRate));
}

void GeneratedVideoClip::Awake() {
    auto* player = GetGameObject().GetComponent<engine::VideoPlayer>();
    if (!player) {
        engine::Log::Warning("GeneratedVideoClip {0}: no video player on the object", Name());
        return;
    }
    if (player->Clip()) {
        return;
    }
    // A pattern other than Noise gives colour bars. With the default fields the clip is 64 by 36
    // with 8 frames at 12 a second, so it lasts about 0.67 seconds.
    player->SetClip(_pattern == GeneratedVideoPattern::Noise
                        ? engine::VideoClip::Noise(Name(), _width, _height, _frameCount, _frameRate)
                        : engine::VideoClip::ColorBars(Name(), _width, _height, _frameCount, _frameRate));
}

}  // namespace game::Locations::Market::TVStand

ENGINE_REGISTER_COMPONENT(game::Locations::Market::TVStand::GeneratedVideoClip);
