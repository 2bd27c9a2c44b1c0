#include "platform/i18n/text_arg.h"

#include <utility>

namespace ps::i18n {

TextArg NumberArg(std::string_view name, int64_t number) {
    return {std::string(name), std::to_string(number), number, {}};
}

TextArg Arg(std::string_view name, std::string text) {
    return {std::string(name), std::move(text), std::nullopt, {}};
}

TextArg CountArg(std::string text, int64_t count) {
    return {"count", std::move(text), count, {}};
}

TextArg KeyArg(std::string_view name, std::string key, std::string fallback) {
    return {std::string(name), std::move(fallback), std::nullopt, std::move(key)};
}

}  // namespace ps::i18n
