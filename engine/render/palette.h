/*
 * Builds named float colours at compile time from 24-bit red, green and blue literals, through one
 * shared conversion.
 */
#pragma once
// The built-in look: warm honey, amber and wax colours for content and the default widgets.
#include "engine/core/math.h"

namespace eng::palette {

constexpr Color FromHex(unsigned rgb, float a = 1.f) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
}
// Replaces the alpha instead of scaling it: Outline at 0.85 with a of 0.5 ends at 0.5.
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

constexpr Color Honey = FromHex(0xf0b030);
constexpr Color HoneyLight = FromHex(0xf8d070);
constexpr Color HoneyDark = FromHex(0xc07818);
constexpr Color Amber = FromHex(0xe08a1e);
constexpr Color AmberDeep = FromHex(0xa85a12);
constexpr Color Wax = FromHex(0xf6e3b0);
constexpr Color WaxShadow = FromHex(0xd8bd7a);
constexpr Color Comb = FromHex(0xe9c25a);
constexpr Color Pollen = FromHex(0xffe066);
constexpr Color BeeBlack = FromHex(0x2b2118);
constexpr Color Bark = FromHex(0x6b4a2b);
constexpr Color BarkDark = FromHex(0x3f2a18);
constexpr Color Leaf = FromHex(0x7fa845);
constexpr Color LeafDark = FromHex(0x4f7a2c);
constexpr Color Sky = FromHex(0xbfe3e8);
constexpr Color Cream = FromHex(0xfff6e0);
constexpr Color Ink = FromHex(0x3a2a1c);
constexpr Color Outline = FromHex(0x5a3a1a, 0.85f);
constexpr Color Shade = FromHex(0x1a1008, 0.6f);
constexpr Color Nope = FromHex(0xc8503a);

}  // namespace eng::palette
