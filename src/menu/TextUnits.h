#pragma once

#include <string>

namespace menu {

// Labels hold UTF-8, but the typewriter types 16-bit text units, so a character outside the
// basic plane takes two steps. Between those steps the label holds a lone surrogate, kept
// in the three-byte form that decodes back to the same unit.
namespace text_units {

std::u16string decode(const std::string& utf8);
std::string encode(const std::u16string& units);

}  // namespace text_units

}  // namespace menu
