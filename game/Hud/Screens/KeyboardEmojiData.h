#pragma once

#include <map>
#include <memory>

#include <tsl/ordered_map.h>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {
class Sprite;
}

namespace game::Screens {

// The letter keyboard's emoji pictures by key index (editor data, content/configs/KeyboardEmojiData.json).
class KeyboardEmojiData {
public:
    ENGINE_TYPE_NAME(KeyboardEmojiData)
    tsl::ordered_map<int, engine::AssetReference> _keyboardEmojies;
    ENGINE_FIELDS(KeyboardEmojiData);

    // The key's picture, read once; null when the index has no entry or its picture cannot be read.
    std::shared_ptr<engine::Sprite> GetIndexSprite(int index);

    // The asset at content/configs; empty (logged) when it cannot be read.
    static std::shared_ptr<KeyboardEmojiData> Load();

private:
    std::map<int, std::shared_ptr<engine::Sprite>> _sprites;
};

}  // namespace game::Screens
