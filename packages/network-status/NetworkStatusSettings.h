#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Quillo::NetworkStatus {

// The connectivity probe (configuration asset, content/configs/NetworkStatusSettings.json): an address
// that answers a GET with a success status, such as "https://<host>/status". Empty: every probe fails,
// so the game counts as offline. The app hands it to NetworkStatusChecker::SetDefaultProbeUrl at start;
// `catgame --services-url URL` puts "URL/status" in its place (test runs against tools/services-server).
struct NetworkStatusSettings {
    ENGINE_TYPE_NAME(NetworkStatusSettings)
    std::string ConnectivityProbeUrl;

    ENGINE_FIELDS(NetworkStatusSettings);
};

}  // namespace game::Quillo::NetworkStatus
