#pragma once

#include "engine/rx/Unit.h"

namespace engine {

class Object;
template <class T>
class Observable;

// Streams of the frame loop (of the current FrameStreamRunner): one value per frame after the
// components' Update (and the task continuations), per frame after LateUpdate, and per physics step
// after the step's simulation and callbacks. The owner forms end when the owner is destroyed.
// Declared before Observable.h is included: its operators use them.
Observable<Unit> EveryUpdate();
Observable<Unit> EveryLateUpdate();
Observable<Unit> EveryFixedUpdate();
Observable<Unit> EveryUpdate(const Object& owner);
Observable<Unit> EveryLateUpdate(const Object& owner);
Observable<Unit> EveryFixedUpdate(const Object& owner);

}  // namespace engine

#include "engine/rx/Observable.h"
