#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

// The advertising id (idfa), the platform's device id (idfv) and the SDK's installation id (idfm, a
// GUID text kept in the file "DP_IDS/IDFM"). A stored advertising id is read from "DP_IDS/IDFA"; when
// not strict and none is stored, the platform is asked (not written to the file).
//
// Files that cannot be read or written do not stop the collection: the error is logged, the advertising
// id stays absent, and a new installation id is made (and kept in memory when it cannot be written).
class DeviceIdsPropsProvider {
public:
    static constexpr const char* IDFA_KEY = "IDFA";
    static constexpr const char* IDFM_KEY = "IDFM";

    DeviceIdsPropsProvider();
    ~DeviceIdsPropsProvider();

    engine::Task<> CollectProps(bool isStrict);

    // While no advertising id is known, each read looks at the file again and, when not strict, asks the
    // platform (the answer fills the id once it arrives).
    const std::optional<std::string>& Idfa();
    const std::optional<std::string>& Idfv() const { return _idfv; }
    const std::optional<std::string>& Idfm() const { return _idfm; }

    // "DP_IDS/" followed by the key.
    static std::string GetStorageKey(const std::string& key);
    // The 36-character GUID text of 16 bytes (lower-case hex, 8-4-4-4-12, no version bits set).
    static std::string FormatGuid(const std::array<std::uint8_t, 16>& bytes);

private:
    void CollectIdfm();
    void ReadStoredIdfa();
    engine::Task<> CollectIdfa();
    engine::Task<> AskPlatformIdfa();

    bool _isStrict = true;
    std::optional<std::string> _idfa;
    std::optional<std::string> _idfv;
    std::optional<std::string> _idfm;
    bool _askingPlatform = false;
    bool _idfaReadErrorLogged = false;
    engine::Lifetime _lifetime;  // expires with this provider, for routines still waiting
};

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
