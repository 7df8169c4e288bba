// Each case must not compile, with the message its test expects (engine/di/CMakeLists.txt).
#include "engine/di/Uses.h"

namespace {

struct Clock {};
struct Sound {};

class Base : public engine::Uses<Clock, engine::Optional<Sound>> {};

#if defined(ENTRY_OF_THE_BASE_AGAIN)
// Sound is the base's already (optional there).
class Derived : public engine::UsesMore<Base, Sound> {};
Derived derived;
#elif defined(BASE_WITHOUT_A_LIST)
struct Plain {};
class Derived : public engine::UsesMore<Plain, Sound> {};
Derived derived;
#elif defined(GET_OF_NO_ENTRY)
struct Other {};
class Derived : public engine::UsesMore<Base, Other> {
public:
    bool Given() const { return Get<int>() != nullptr; }
};
bool given = Derived().Given();
#endif

}  // namespace
