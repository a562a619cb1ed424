#ifndef SRC_SCORE_TEXT_H
#define SRC_SCORE_TEXT_H

#include "framework/etc/int.h"

#include <string>

namespace gfx {
class Color;
}

// A score as the display and the high-score bar show it: grey zeros, then its digits in white.
namespace score_text {

extern const gfx::Color ZEROS_COLOR;

// The zeros that pad `digits` to `width` characters; none once the digits are that wide.
std::string zeros(const std::string& digits, u32 width);

} // namespace score_text

#endif
