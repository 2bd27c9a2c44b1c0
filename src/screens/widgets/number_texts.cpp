#include "screens/widgets/number_texts.h"

#include <algorithm>

#include "data/game_utilities.h"
#include "platform/i18n/strings.h"

namespace ps {

std::string MoneyText(const i18n::Strings* strings, float amount) {
    if (!strings) return GameUtilities::NumberToMoney(amount);
    GameUtilities::MoneyParts parts = GameUtilities::MoneyPartsOf(amount);
    const std::string mark = strings->Text("number.decimal_mark");
    if (mark != "." && parts.number.find('.') != std::string::npos) {
        const size_t at = parts.number.find('.');
        parts.number.replace(at, 1, mark);
    }
    static constexpr const char* kPatterns[] = {"number.million", "number.billion", "number.trillion"};
    if (parts.abbreviation < 0 || parts.abbreviation >= static_cast<int>(std::size(kPatterns)))
        return parts.number;
    return strings->Text(kPatterns[parts.abbreviation], {i18n::Arg("amount", parts.number)});
}

std::string DurationText(const i18n::Strings* strings, int64_t ticks) {
    if (!strings) return GameUtilities::TimeToString(ticks);
    const GameUtilities::DurationParts parts = GameUtilities::TimeParts(ticks);
    if (!parts.hasHours)
        return strings->Text("time.minutes_seconds",
                             {i18n::Arg("minutes", parts.minutes), i18n::Arg("seconds", parts.seconds)});
    return strings->Text("time.hours_minutes_seconds",
                         {i18n::Arg("hours", parts.hours), i18n::Arg("minutes", parts.minutes),
                          i18n::Arg("seconds", parts.seconds)});
}

}  // namespace ps
