// The precompiled header of every target of ours but tools/ (see catgame_precompiled_header in
// CatGame.cmake): the standard headers nearly every file includes, the ordered map the JSON layer
// exposes, and the engine headers most files reach. Each source still includes what it uses; a build
// without the precompiled header (CATGAME_PCH=OFF, or with a compiler launcher) checks that.
// List here only headers that change rarely: a change rebuilds everything.

#include <algorithm>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
