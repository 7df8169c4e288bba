#include "game/Cat/CatBehaviourComponents.h"

namespace game::Cat {

void RegisterCatBehaviourComponents() {}

}  // namespace game::Cat
