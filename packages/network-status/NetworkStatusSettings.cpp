/*
 * Lets a FieldVisitor reach the one settings field, the address of the connectivity probe.
 */
#include "packages/network-status/NetworkStatusSettings.h"

#include "engine/json/FieldVisitor.h"

namespace game::Quillo::NetworkStatus {

void NetworkStatusSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ConnectivityProbeUrl));
}

}  // namespace game::Quillo::NetworkStatus
