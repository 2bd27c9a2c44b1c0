#pragma once
// Readable name of a C++ type, as written in code ("Data::PlayerData", "GameDataManager").
#include <string>
#include <typeinfo>

namespace ps {

/// Demangled name of `info`.
std::string DemangledName(const std::type_info& info);

/// Name of T with its namespaces.
template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

/// Name of T without its namespaces ("Core::Ads::InterstitialLoader" -> "InterstitialLoader").
std::string ShortTypeName(const std::type_info& info);
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace ps
