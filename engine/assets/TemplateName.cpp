/*
 * Lets the JSON field system store a TemplateName as bare text: the traits supply a custom field
 * type whose Write and Read convert between the object and its key.
 */
#include "engine/assets/TemplateName.h"

#include "engine/json/JsonError.h"
#include "engine/json/JsonValue.h"

namespace engine {
namespace {

class TemplateNameFieldType final : public json_detail::Impl<TemplateName, CustomFieldType> {
public:
    TemplateNameFieldType() : Impl(FieldKind::Custom, "TemplateName") {}
    void Write(const void* value, JsonValue& out) const override {
        out = JsonValue(static_cast<const TemplateName*>(value)->Key());
    }
    void Read(const JsonValue& in, void* value) const override {
        // Null and "" both end as an empty key, so a null that was read is written back as "".
        if (in.IsNull()) {
            *static_cast<TemplateName*>(value) = TemplateName();
        } else if (in.IsString()) {
            *static_cast<TemplateName*>(value) = TemplateName(in.AsString());
        } else {
            throw JsonError("a template name is a template's key (text), found " + in.Dump());
        }
    }
};

}  // namespace

std::unique_ptr<FieldType> FieldTraits<TemplateName>::Make() {
    return std::make_unique<TemplateNameFieldType>();
}

}  // namespace engine
