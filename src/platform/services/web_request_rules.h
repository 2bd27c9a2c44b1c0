#pragma once
// What every web request obeys on every platform: the time-out range, the failure answer, and the
// header check that keeps one header from smuggling in another.
#include <string>

#include "platform/services/web_requests.h"

namespace ps {

inline constexpr double kDefaultWebTimeoutSeconds = 30.0;
inline constexpr double kMaxWebTimeoutSeconds = 300.0;

/// `seconds` when above 0 (capped at kMaxWebTimeoutSeconds); otherwise (also NaN) the default.
double EffectiveWebTimeout(double seconds);

/// An answer that failed with `error` (and `status`, 0 when nothing was answered).
WebResponse WebFailure(std::string error, int status = 0);

/// Why `headers` cannot be sent (a name that is not a token, a line break in a value); empty when
/// they can.
std::string CheckWebHeaders(const WebHeaders& headers);

}  // namespace ps
