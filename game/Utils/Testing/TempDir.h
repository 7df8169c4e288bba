#pragma once

#include "engine/testing/TempDir.h"

namespace game::Utils::Testing {

using TempDir = engine::testing::TempDir;

}  // namespace game::Utils::Testing
