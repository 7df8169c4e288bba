#pragma once

#include <filesystem>

namespace engine {
class IPlatform;
class PlatformDriver;
class Runtime;
}  // namespace engine

namespace app {

struct AppOptions;

// What the executable has set up when the game is installed.
struct AppContext {
    const AppOptions& Options;
    // Where saves live; it exists and is writable. Also Application::PersistentDataPath().
    std::filesystem::path DataDir;
    engine::Runtime& Runtime;
    engine::IPlatform& Platform;
    // Frame loop, screenshots and the clear colour shown until cameras draw.
    engine::PlatformDriver& Driver;
};

}  // namespace app
