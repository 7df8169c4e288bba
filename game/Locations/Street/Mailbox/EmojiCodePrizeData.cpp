#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace game::Locations::Street {

void EmojiCodePrizeData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_prizes));
}

std::vector<std::string> EmojiCodePrizeData::GetPrizeCodes() const {
    std::vector<std::string> codes;
    codes.reserve(_prizes.size());
    for (const auto& [code, prize] : _prizes) {
        codes.push_back(code);
    }
    return codes;
}

std::string EmojiCodePrizeData::GetEmojiCodePrize(const std::string& code) const {
    const auto found = _prizes.find(code);
    return found == _prizes.end() ? std::string() : found->second;
}

std::shared_ptr<EmojiCodePrizeData> EmojiCodePrizeData::Load() {
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        return std::make_shared<EmojiCodePrizeData>();
    }
    try {
        return assets->LoadConfig<EmojiCodePrizeData>();
    } catch (const std::exception& error) {
        engine::Log::Error("EmojiCodePrizeData: cannot be read ({0}); no code carries a prize", error.what());
        return std::make_shared<EmojiCodePrizeData>();
    }
}

}  // namespace game::Locations::Street
