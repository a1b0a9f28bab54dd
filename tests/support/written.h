#pragma once
// What a writer of raw bytes wrote into the room it asked for, with a check that it kept to it.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace vel::testing {

// The bytes `write` wrote at the start of `room` bytes (it returns the end of what it wrote);
// the test fails when it wrote anything past the room.
template <class Write>
std::string Written(std::size_t room, Write write) {
  constexpr std::size_t kGuard = 64;
  constexpr char kUntouched = '\x5A';
  std::string buffer(room + kGuard, kUntouched);
  const char* end = write(buffer.data());
  EXPECT_LE(end, buffer.data() + room);
  EXPECT_EQ(buffer.substr(room), std::string(kGuard, kUntouched)) << "written past the room";
  return buffer.substr(0, static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace vel::testing
