/*
 * Each late update rewrites the line renderer's three points from the current world positions of
 * the left tip, the stone and the right tip.
 */
#include "game/World/Weapons/SlingshotWeapon/SlingshotBandView.h"

#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons::SlingshotWeapon {

void SlingshotBandView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_line), engine::Required);
    v(ENGINE_FIELD(_left), engine::Required);
    v(ENGINE_FIELD(_stone), engine::Required);
    v(ENGINE_FIELD(_right), engine::Required);
}

void SlingshotBandView::LateUpdate() {
    engine::LineRenderer* line = _line.Get();
    if (!line || !_left || !_stone || !_right) {
        return;
    }
    // The points below are world positions; read as local ones they would be shifted by the line's
    // own transform.
    line->SetUseWorldSpace(true);
    line->SetPositions({_left->Position(), _stone->Position(), _right->Position()});
}

ENGINE_REGISTER_COMPONENT(SlingshotBandView);

}  // namespace game::Weapons::SlingshotWeapon
