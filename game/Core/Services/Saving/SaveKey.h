#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace game::Core::Services::Saving {

// The name of a save package, declared once with the type of the item it holds. The name is what the
// store keeps: the text of a shipped key never changes.
template <class T>
class SaveKey {
public:
    using Item = T;

    explicit SaveKey(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }
    // The key of one package of a family (one per object or code): this name followed by `suffix`.
    SaveKey Child(std::string_view suffix) const { return SaveKey(_name + std::string(suffix)); }

private:
    std::string _name;
};

}  // namespace game::Core::Services::Saving
