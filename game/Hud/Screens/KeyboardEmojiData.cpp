/*
 * Looks up the picture of a keyboard key in a table read from config and keeps the sprites it has
 * loaded. The table holds asset references only; a sprite is loaded on the first request for its
 * index.
 */
#include "game/Hud/Screens/KeyboardEmojiData.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::Screens {

void KeyboardEmojiData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_keyboardEmojies));
}

std::shared_ptr<engine::Sprite> KeyboardEmojiData::GetIndexSprite(int index) {
    const auto entry = _keyboardEmojies.find(index);
    if (entry == _keyboardEmojies.end()) {
        return nullptr;
    }
    // Only a loaded picture is really remembered. Without a current asset system, or after a
    // failed read, the slot made here stays null, so the next call for this index tries again.
    std::shared_ptr<engine::Sprite>& sprite = _sprites[index];
    if (!sprite && !entry->second.IsEmpty() && engine::Assets::TryCurrent()) {
        try {
            sprite = Core::Currency::CurrencyIconProviderInstaller::LoadSprite(entry->second);
        } catch (const std::exception& error) {
            engine::Log::Error("KeyboardEmojiData: the picture {0} cannot be read ({1})", entry->second.Key(),
                               error.what());
        }
    }
    return sprite;
}

std::shared_ptr<KeyboardEmojiData> KeyboardEmojiData::Load() {
    return engine::LoadConfigOrDefault<KeyboardEmojiData>("KeyboardEmojiData", "the keys show no emoji");
}

}  // namespace game::Screens
