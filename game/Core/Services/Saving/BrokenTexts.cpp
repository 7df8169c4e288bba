/*
 * Files a text under the first numbered name that is free or already holds that same text, so
 * nothing kept earlier is overwritten.
 */
#include "game/Core/Services/Saving/BrokenTexts.h"

#include <utility>

namespace game::Core::Services::Saving {

BrokenTexts::BrokenTexts(engine::Preferences& preferences, std::string storePrefix)
    : _preferences(&preferences), _prefix(std::move(storePrefix) + ".broken") {}

std::string BrokenTexts::Keep(const std::string& key, const std::string& text) {
    if (!_kept) {
        _kept.emplace(*_preferences, _prefix);
    }
    // Keeping "a" and then "b" for spot uses spot and spot#2; "a" again returns the first name.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? key : key + "#" + std::to_string(n);
        if (!_kept->Has(name)) {
            _kept->Set(name, text);
        } else if (_kept->Get(name, std::string()) != text) {
            continue;
        }
        return _prefix + "/" + name;
    }
}

}  // namespace game::Core::Services::Saving
