/*
 * Holds the settings shared by joints and tells the physics world when they change. Setters store
 * the value first, then mark the world-side record in _state as dirty; while _state is null they
 * only store. Enabling registers the joint with the current world, while disabling and destruction
 * go through the world remembered in _state.
 */
#include "engine/physics/Joint.h"

#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;

// _state is left out, so a copy starts with a null state and does not share the original's world
// record.
Joint::Joint(const Joint& other)
    : Component(other),
      _connectedBody(other._connectedBody),
      _anchor(other._anchor),
      _connectedAnchor(other._connectedAnchor),
      _autoConfigureConnectedAnchor(other._autoConfigureConnectedAnchor),
      _axis(other._axis),
      _enableCollision(other._enableCollision) {}

Joint::~Joint() {
    if (_state)
        _state->world->Forget(*_state);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    SettingsChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
    _anchor = anchor;
    ResetRestPose();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    _connectedAnchor = anchor;
    ResetRestPose();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigureConnectedAnchor = automatic;
    ResetRestPose();
}

void Joint::SetAxis(const Vector3& axis) {
    _axis = axis;
    ResetRestPose();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    SettingsChanged();
}

void Joint::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_connectedBody));
    visitor(ENGINE_FIELD(_anchor));
    visitor(ENGINE_FIELD(_connectedAnchor));
    visitor(ENGINE_FIELD(_autoConfigureConnectedAnchor));
    visitor(ENGINE_FIELD(_axis));
    visitor(ENGINE_FIELD(_enableCollision));
}

void Joint::OnEnable() {
    if (auto world = PhysicsWorld::Current())
        world->Register(*this);
}

void Joint::OnDisable() {
    if (_state)
        _state->world->Unregister(*this);
}

void Joint::SettingsChanged() {
    if (!_state)
        return;
    _state->dirty = true;
    _state->world->StructureChanged();
}

// Clearing configured has the rest pose and automatic anchor taken again; SettingsChanged() alone
// leaves that flag as it is.
void Joint::ResetRestPose() {
    if (_state)
        _state->configured = false;
    SettingsChanged();
}

}  // namespace engine
