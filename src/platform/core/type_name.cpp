/*
 * Demangles a std::type_info through the C++ ABI and cuts the short form out of that full text.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ps {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(info.name());
}

std::string ShortTypeName(const std::type_info& info) {
    const std::string full = DemangledName(info);
    // Only "::" before any template argument list separates namespaces.
    const size_t limit = full.find('<');
    // For "A::Box<B::C>" the search starts at '<' and yields "Box<B::C>".
    const size_t cut = full.rfind("::", limit == std::string::npos ? std::string::npos : limit);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace ps
