#pragma once

namespace game::Cat {

class CatState;

// One change of the cat's state: the state entered and the one left (null on the first change).
struct StateChangeData {
    CatState* CurrentState = nullptr;
    CatState* PreviousState = nullptr;
};

}  // namespace game::Cat
