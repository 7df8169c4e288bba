#pragma once

#include <compare>
#include <memory>
#include <string>
#include <utility>

#include "engine/json/FieldTraits.h"

namespace engine {

// The key of a template (its file under templates/, without ".json") held as text, for data that names a
// template to load later by name. Empty names none. In templates and configuration assets it is written
// as the key's plain text; null reads as none.
class TemplateName {
public:
    TemplateName() = default;
    explicit TemplateName(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const noexcept { return _key; }
    bool IsEmpty() const noexcept { return _key.empty(); }
    // The key, for logs.
    const std::string& ToString() const noexcept { return _key; }

    friend bool operator==(const TemplateName&, const TemplateName&) = default;
    friend std::strong_ordering operator<=>(const TemplateName&, const TemplateName&) = default;

private:
    std::string _key;
};

template <>
struct FieldTraits<TemplateName> {
    static std::unique_ptr<FieldType> Make();
};

}  // namespace engine
