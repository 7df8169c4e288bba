/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name on failure.
 */
#include "engine/di/TypeTag.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::di_detail {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    // The demangler mallocs its buffer, so std::free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

}  // namespace engine::di_detail
