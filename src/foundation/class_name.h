#pragma once
// The game's dotted class names ("Data.PlayerData", "GameDataManager") used in log texts.
#include <string>

#include "platform/core/type_name.h"

namespace ps {

namespace foundation {

/// Full class name of T with its groups joined by dots.
template <class T>
std::string FullClassName() {
    std::string name = ps::TypeName<T>();
    for (std::string::size_type at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
    return name;
}

/// Class name of T without its groups.
template <class T>
std::string ShortClassName() {
    std::string name = ps::TypeName<T>();
    const auto at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

}  // namespace foundation

}  // namespace ps
