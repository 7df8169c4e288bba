#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace game::Locations::Street {

// The mailbox's prize table (editor data, content/configs/EmojiCodePrizeData.json): an emoji code (the
// letter keyboard's key indices in decimal, one after another) to the key of its prize's template.
class EmojiCodePrizeData {
public:
    ENGINE_TYPE_NAME(EmojiCodePrizeData)
    tsl::ordered_map<std::string, engine::TemplateName> _prizes;
    ENGINE_FIELDS(EmojiCodePrizeData);

    // Every code of the table, in table order.
    std::vector<std::string> GetPrizeCodes() const;
    // The prize template's key of the code; empty when the table does not hold it.
    std::string GetEmojiCodePrize(const std::string& code) const;

    // The asset at content/configs; empty (logged) when it cannot be read.
    static std::shared_ptr<EmojiCodePrizeData> Load();
};

}  // namespace game::Locations::Street
