#ifndef TESTS_SUPPORT_IMAGEDECODES_H
#define TESTS_SUPPORT_IMAGEDECODES_H

#include <map>
#include <string>

namespace test {

// SDL_image's decodes, counted by file (its lexically normal path) from the call on; for the test
// binaries whose build wraps the loader (orvex_count_image_decodes in CMakeLists.txt).
void startCountingImageDecodes();
void stopCountingImageDecodes();
const std::map<std::string, int>& imageDecodes();

} // namespace test

#endif
