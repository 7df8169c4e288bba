#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// Collects, while it lives, every entry of a Uses list that no container on this thread could answer: an
// optional one that arrived empty, or a required one whose request threw (which a caller may have caught
// and logged). The wiring test of the game's locations holds one while it builds them.
class UnresolvedDependencies {
public:
    struct Miss {
        // The type asked for, with its id.
        std::string dependency;
        // The chain of classes being made, outermost first; the last one lists the dependency.
        std::string neededBy;
        // The path of the object whose component was being injected; empty for a service.
        std::string object;
        bool optional = false;
    };

    UnresolvedDependencies();
    ~UnresolvedDependencies();
    UnresolvedDependencies(const UnresolvedDependencies&) = delete;
    UnresolvedDependencies& operator=(const UnresolvedDependencies&) = delete;

    const std::vector<Miss>& Misses() const { return _misses; }
    // One line for each miss, or empty.
    std::string Text() const;

    // Called by the container when it finds no binding for a Uses entry.
    static bool Active();
    static void Note(Miss miss);

private:
    UnresolvedDependencies* _outer = nullptr;
    std::vector<Miss> _misses;
};

namespace di_detail {

// Names the object whose components the container is injecting, for the misses noted meanwhile.
class InjectingObjectScope {
public:
    explicit InjectingObjectScope(const GameObject& object);
    ~InjectingObjectScope();
    InjectingObjectScope(const InjectingObjectScope&) = delete;
    InjectingObjectScope& operator=(const InjectingObjectScope&) = delete;

    static std::string CurrentPath();

private:
    const GameObject* _outer;
};

}  // namespace di_detail

}  // namespace engine
