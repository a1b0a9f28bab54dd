/*
 * Turns one system clock reading into seconds of the local wall-clock day, not elapsed time across
 * daylight-saving changes.
 */
#include "platform/clock.h"

#include <ctime>

namespace vel::platform {

double LocalSecondsSinceMidnight() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

}  // namespace vel::platform
