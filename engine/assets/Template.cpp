/*
 * Takes over a dormant tree and destroys it with the template.
 */
#include "engine/assets/Template.h"

#include "engine/core/Runtime.h"

namespace engine {

Template::Template(std::string key, GameObject& root, std::vector<std::shared_ptr<const Template>> referenced)
    : _key(std::move(key)), _name(root.Name()), _root(&root), _referenced(std::move(referenced)) {}

Template::~Template() {
    // The runtime may already be gone, or the root destroyed, by the time the last owner lets go.
    if (Runtime::TryCurrent() != nullptr && _root) {
        Object::Destroy(_root.Get());
    }
}

}  // namespace engine
