#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A loaded template: a dormant object tree (never awake, in no scene) that instances are copied from.
// The tree is destroyed with the Template. Templates that its fields refer to stay loaded with it.
class Template {
public:
    Template(std::string key, GameObject& root, std::vector<std::shared_ptr<const Template>> referenced);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Key() const { return _key; }
    // The name of the asset: its root object's name.
    const std::string& Name() const { return _name; }
    // The dormant root; throws MissingReferenceError when the runtime has already destroyed it.
    GameObject& Root() const { return *_root; }

private:
    std::string _key;
    std::string _name;
    Ref<GameObject> _root;
    std::vector<std::shared_ptr<const Template>> _referenced;
};

}  // namespace engine
