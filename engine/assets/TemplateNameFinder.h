#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

// Collects every TemplateName held by the fields it visits, however deep: in records, lists,
// dictionaries, optionals and the objects behind pointers (as their own class). Visit a component's
// fields (`component.Fields(finder)`) or a whole value (`finder.Visit("", FieldTypeOf<T>(), &value)`).
// Empty names are listed too.
class TemplateNameFinder final : public FieldVisitor {
public:
    struct Found {
        std::string field;  // the member path: "_settings[2]._weapon", "_prizes[\"1234\"]"
        TemplateName name;
    };

    void Visit(std::string_view name, const FieldType& type, void* value) override;

    const std::vector<Found>& Names() const noexcept { return _found; }

private:
    void Walk(const std::string& path, const FieldType& type, void* value);

    std::string _prefix;
    std::vector<Found> _found;
};

}  // namespace engine
