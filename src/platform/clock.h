#pragma once
// The machine's clock: the local time of day the generators are seeded from.

namespace vel::platform {

// Seconds since local midnight, with the clock's fraction.
double LocalSecondsSinceMidnight();

}  // namespace vel::platform
