#pragma once

#include <optional>
#include <string>

#include "engine/prefs/Preferences.h"
#include "game/Utils/Persistent/PersistentStringDictionary.h"

namespace game::Core::Services::Saving {

// Where unreadable stored texts of a dictionary are kept so that they can still be recovered: the text of
// `key` goes under "<prefix>.broken/<key>", then "<key>#2", ... when that name already holds another text.
class BrokenTexts {
public:
    BrokenTexts(engine::Preferences& preferences, std::string storePrefix);

    // Keeps `text` (once: the same text kept again reuses its name); the full name it is kept under.
    std::string Keep(const std::string& key, const std::string& text);

private:
    engine::Preferences* _preferences;
    std::string _prefix;
    // Made at the first text kept, so that an intact store gets no list of broken texts.
    std::optional<Utils::Persistent::PersistentStringDictionary> _kept;
};

}  // namespace game::Core::Services::Saving
