#include "game/Configs/AnalyticsConfig.h"

#include "engine/json/FieldVisitor.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"

namespace game::Configs {

void AnalyticsConfig::ApplyLocalOverride(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / LOCAL_OVERRIDE_FILE;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return;
    }
    std::ifstream stream(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.good() && !stream.eof()) {
        engine::Log::Error("{0}: cannot be read; the shipped analytics keys are used", file.string());
        return;
    }
    // Decode into a copy so that a bad file leaves every value as it was. The decoder's message may
    // quote the text, so it is not logged.
    AnalyticsConfig merged = *this;
    try {
        engine::JsonCodec::DecodeInto(text, merged);
    } catch (const std::exception&) {
        engine::Log::Error("{0}: not a valid analytics configuration; the shipped analytics keys are used",
                           file.string());
        return;
    }
    *this = merged;
    engine::Log::Info("Analytics keys taken from {0}", file.string());
}

}  // namespace game::Configs

namespace game::Configs {

void AnalyticsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_androidAnalyticsKeys));
    v(ENGINE_FIELD(_iOSAnalyticsKeys));
}

}  // namespace game::Configs
