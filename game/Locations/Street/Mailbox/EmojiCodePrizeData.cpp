/*
 * Answers lookups in the table from emoji codes to prize templates, which is filled through its
 * field list when the config loads.
 */
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"

#include "engine/assets/Assets.h"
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
    // Uses find because the method is const and an unknown code must not add an entry.
    const auto found = _prizes.find(code);
    return found == _prizes.end() ? std::string() : found->second.Key();
}

std::shared_ptr<EmojiCodePrizeData> EmojiCodePrizeData::Load() {
    // An unreadable config yields an empty table, so lookups still work.
    return engine::LoadConfigOrDefault<EmojiCodePrizeData>("EmojiCodePrizeData", "no code carries a prize");
}

}  // namespace game::Locations::Street
