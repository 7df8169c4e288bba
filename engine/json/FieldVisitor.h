#pragma once

#include <string_view>
#include <type_traits>

#include "engine/json/FieldTraits.h"
#include "engine/json/Fields.h"

namespace engine {

// Walks the serialized fields of a record or component. A class lists its own fields once, under the
// members' own names, and declares that it has fields with ENGINE_FIELDS in its body:
//
//     class CatView : public engine::MonoBehaviour {
//         ENGINE_FIELDS(CatView);   // in the header
//         ...
//     };
//     void CatView::OwnFields(engine::FieldVisitor& v) {   // in the .cpp
//         v(ENGINE_FIELD(_jumpForce), engine::Range(0, 20));
//         v(ENGINE_FIELD(_head), engine::Required);
//     }
//
// `Fields(v)` visits the fields of every class of the chain that declares them, the most basic first:
// a derived class cannot lose its bases' fields. Each call hands the visitor the field's name, the
// description of its type, its address and its hints; the JSON codecs, the save encoding, the template
// loader and the component copier are visitors.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T, class... Hints>
    void operator()(FieldName name, T& value, Hints... hints) {
        if constexpr (sizeof...(Hints) == 0) {
            Visit(name.Text(), FieldTypeOf<T>(), &value);
        } else {
            FieldHints all;
            (AddHint<T>(all, hints), ...);
            VisitHinted(name.Text(), FieldTypeOf<T>(), &value, all);
        }
    }

    virtual void Visit(std::string_view name, const FieldType& type, void* value) = 0;
    // A field with hints; visitors that do not check them treat it as any other.
    virtual void VisitHinted(std::string_view name, const FieldType& type, void* value, const FieldHints&) {
        Visit(name, type, value);
    }

private:
    template <class T>
    static void AddHint(FieldHints& hints, RequiredHint) {
        static_assert(json_detail::IS_REF<T>, "engine::Required applies to references (engine::Ref<T>)");
        hints.required = true;
    }
    template <class T>
    static void AddHint(FieldHints& hints, RangeHint range) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                      "engine::Range applies to numbers");
        hints.min = range.min;
        hints.max = range.max;
    }
};

}  // namespace engine
