#pragma once

#include <string_view>

// Stable class names, declared once per class (never typeid().name()).
//
//   class Cat : public engine::Component {
//       ENGINE_COMPONENT(Cat)         // components: also overrides GetTypeName()
//   };
//   class SavingService {
//       ENGINE_TYPE_NAME(SavingService)  // any other class
//   };
//   ENGINE_REGISTER_TYPE_NAME(std::string, "String")  // types you cannot edit; at global scope
//
// engine::TypeName<T>() then gives the name; TypeKey (TypeKey.h) pairs it with std::type_index.
// Both macros leave the access at `public:`. A class that inherits the macro without repeating it
// reports its base's name: repeat it in every class.

#define ENGINE_TYPE_NAME(Name)                                    \
public:                                                           \
    static constexpr std::string_view StaticTypeName() noexcept { \
        return #Name;                                             \
    }

#define ENGINE_COMPONENT(Name)                               \
    ENGINE_TYPE_NAME(Name)                                   \
    std::string_view GetTypeName() const noexcept override { \
        return #Name;                                        \
    }

#define ENGINE_REGISTER_TYPE_NAME(Type, Text)          \
    template <>                                        \
    struct engine::TypeNameTraits<Type> {              \
        static constexpr std::string_view Name = Text; \
    }

namespace engine {

// Specialise (through ENGINE_REGISTER_TYPE_NAME) to name a type from outside.
template <class T>
struct TypeNameTraits;

template <class T>
concept HasTypeName = requires {
    TypeNameTraits<T>::Name;
}
|| requires {
    T::StaticTypeName();
};

// The declared name of T.
template <class T>
requires HasTypeName<T>
constexpr std::string_view TypeName() noexcept {
    if constexpr (requires { TypeNameTraits<T>::Name; }) {
        return TypeNameTraits<T>::Name;
    } else {
        return T::StaticTypeName();
    }
}

}  // namespace engine
