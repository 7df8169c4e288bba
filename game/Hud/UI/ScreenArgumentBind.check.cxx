// Compiled by the tests ScreenArguments.*: a screen argument is bound only as the type it declares.
#include <string>

#include "game/Hud/UI/ScreenArgument.h"

using PriceArgument = engine::Id<int, "PRICE">;

void Bind(engine::DiContainer& container) {
#if defined(BIND_DECLARED)
    game::UI::BindArgument<PriceArgument>(container, 12);
#elif defined(BIND_OTHER_TYPE)
    game::UI::BindArgument<PriceArgument>(container, std::string("12"));
#endif
}
