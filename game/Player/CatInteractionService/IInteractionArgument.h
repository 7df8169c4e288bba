#pragma once

#include <memory>
#include <vector>

namespace game::CatInteractionService {

// The marker of everything a place hands its interaction.
class IInteractionArgument {
public:
    virtual ~IInteractionArgument() = default;
};

// The arguments of one interaction, by position; null when there are none.
using InteractionArguments = std::shared_ptr<const std::vector<std::shared_ptr<IInteractionArgument>>>;

// Element `index` as the class the interaction expects; null when absent or of another class.
template <class T>
std::shared_ptr<T> ArgumentAt(const InteractionArguments& arguments, std::size_t index) {
    if (!arguments || index >= arguments->size()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<T>((*arguments)[index]);
}

}  // namespace game::CatInteractionService
