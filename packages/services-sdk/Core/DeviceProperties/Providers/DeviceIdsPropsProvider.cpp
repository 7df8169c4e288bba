/*
 * Gathers three identifiers by separate paths: one straight from the device facts, one reread from
 * a file or generated when none can be read, and one read from a file with the platform as
 * fallback. CollectProps runs them in that order and sets the strict flag that later reads through
 * Idfa obey too. Idfa keeps retrying after the collection, so the advertising id can still appear
 * long after CollectProps has finished.
 */
#include "packages/services-sdk/Core/DeviceProperties/Providers/DeviceIdsPropsProvider.h"

#include <random>
#include <stdexcept>

#include "engine/core/Log.h"
#include "packages/services-sdk/Core/Utils/FileStorage.h"
#include "vendors/device/DeviceFacts.h"

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

namespace {

using TextFile = Utils::FileStorage<std::optional<std::string>>;

// An empty text counts as no id, so an empty file or platform answer still leads to another
// attempt.
bool IsEmpty(const std::optional<std::string>& id) {
    return !id || id->empty();
}

vendors::device::DeviceFacts& Facts() {
    vendors::device::DeviceFacts* facts = vendors::device::DeviceFacts::Current();
    if (!facts) {
        throw std::runtime_error("The device facts are not available");
    }
    return *facts;
}

// 16 bytes of the system's cryptographic source.
std::array<std::uint8_t, 16> RandomBytes() {
    std::random_device source("/dev/urandom");
    std::array<std::uint8_t, 16> bytes{};
    // Each 32-bit word fills four bytes, lowest first: 0x11223344 gives 44 33 22 11. The array
    // size must stay a multiple of 4.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    return bytes;
}

}  // namespace

DeviceIdsPropsProvider::DeviceIdsPropsProvider() {}

DeviceIdsPropsProvider::~DeviceIdsPropsProvider() = default;

std::string DeviceIdsPropsProvider::GetStorageKey(const std::string& key) {
    return "DP_IDS/" + key;
}

std::string DeviceIdsPropsProvider::FormatGuid(const std::array<std::uint8_t, 16>& bytes) {
    static constexpr const char* HEX = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10; 32 digits and 4 dashes fill the reserved 36
        // characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        out += HEX[bytes[i] >> 4];
        out += HEX[bytes[i] & 0x0F];
    }
    return out;
}

engine::Task<> DeviceIdsPropsProvider::CollectProps(bool isStrict) {
    _isStrict = isStrict;
    // Throws without device facts, which fails the task before the other two ids are looked at.
    _idfv = Facts().DeviceUniqueIdentifier();
    CollectIdfm();
    co_await CollectIdfa();
}

void DeviceIdsPropsProvider::CollectIdfm() {
    const std::string key = GetStorageKey(IDFM_KEY);
    std::optional<std::string> stored;
    try {
        stored = TextFile::GetValue(key);
    } catch (const std::exception& e) {
        engine::Log::Error("DeviceIdsPropsProvider can't read the installation id, making a new one: {0}",
                           e.what());
    }
    if (!IsEmpty(stored)) {
        _idfm = std::move(stored);
        return;
    }
    _idfm = FormatGuid(RandomBytes());
    try {
        TextFile::SetValue(key, _idfm);
    } catch (const std::exception& e) {
        engine::Log::Error("DeviceIdsPropsProvider can't store the installation id: {0}", e.what());
    }
}

void DeviceIdsPropsProvider::ReadStoredIdfa() {
    try {
        _idfa = TextFile::GetValue(GetStorageKey(IDFA_KEY));
    } catch (const std::exception& e) {
        // Reads repeat while no id is known; one line is enough.
        if (!_idfaReadErrorLogged) {
            _idfaReadErrorLogged = true;
            engine::Log::Error("DeviceIdsPropsProvider can't read the stored advertising id: {0}", e.what());
        }
    }
}

engine::Task<> DeviceIdsPropsProvider::CollectIdfa() {
    ReadStoredIdfa();
    if (!_isStrict && IsEmpty(_idfa)) {
        co_await AskPlatformIdfa();
    }
}

engine::Task<> DeviceIdsPropsProvider::AskPlatformIdfa() {
    // One question at a time: repeated Idfa calls start no second request, and a collection that
    // finds one under way ends without waiting for its answer.
    if (_askingPlatform) {
        co_return;
    }
    _askingPlatform = true;
    // Taken before the await, because the provider and its _lifetime may be gone when the answer
    // comes; no member may be touched afterwards until this token has been checked.
    const engine::CancellationToken alive = _lifetime.Token();
    std::optional<std::string> answer;
    try {
        answer = co_await Facts().GetAdvertisingIdAsync();
    } catch (const std::exception& e) {
        engine::Log::Info(e.what());
    }
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    _askingPlatform = false;
    // Idfa may have read a stored id during the wait; that one wins over the platform's answer.
    if (answer && IsEmpty(_idfa)) {
        _idfa = std::move(answer);
    }
}

const std::optional<std::string>& DeviceIdsPropsProvider::Idfa() {
    if (IsEmpty(_idfa)) {
        ReadStoredIdfa();
        if (!_isStrict && IsEmpty(_idfa)) {
            // Not awaited, so this call may still return an absent id; the returned reference is
            // to the member and shows a later answer.
            AskPlatformIdfa().Forget();
        }
    }
    return _idfa;
}

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
