/*
 * Grey colour and zero padding for displayed scores.
 */
#include "src/score_text.h"

#include "framework/gfx/Color.h"

namespace score_text {

const gfx::Color ZEROS_COLOR(128, 128, 128, 255);

// Example: "42" at width 5 gives "000".
std::string zeros(const std::string& digits, u32 width) {
    return digits.size() < width ? std::string(width - digits.size(), '0') : std::string();
}

} // namespace score_text
