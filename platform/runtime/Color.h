#pragma once
// A 24-bit RGB colour, compared exactly.
#include <cstdint>

namespace platform {

struct Color {
  uint32_t rgb = 0;  // 0xRRGGBB
  friend bool operator==(Color a, Color b) { return a.rgb == b.rgb; }
};

constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b) { return Color{(uint32_t(r) << 16) | (uint32_t(g) << 8) | b}; }

}  // namespace platform
