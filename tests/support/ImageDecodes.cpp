#include "tests/support/ImageDecodes.h"

#include <SDL_image.h>

#include <filesystem>

namespace {
bool counting = false;
std::map<std::string, int> decodes;
} // namespace

namespace test {

void startCountingImageDecodes() {
    decodes.clear();
    counting = true;
}

void stopCountingImageDecodes() {
    counting = false;
}

const std::map<std::string, int>& imageDecodes() {
    return decodes;
}

} // namespace test

extern "C" {
SDL_Surface* __real_IMG_Load(const char* file);

SDL_Surface* __wrap_IMG_Load(const char* file) {
    if (counting)
        ++decodes[std::filesystem::path(file).lexically_normal().string()];
    return __real_IMG_Load(file);
}
}
