#include "tests/support/ImageDecodes.h"

#include "framework/etc/Path.h"
#include "framework/util/std.h"

#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace {
bool counting = false;
std::map<std::string, int> decodes;
// The bitmaps hand their decoder the bytes of the file they read last.
std::string lastread;

SDL_Surface* counted(SDL_Surface* (*decoder)(SDL_RWops*), SDL_RWops* source) {
    if (counting)
        ++decodes[lastread];
    return decoder(source);
}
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

// util::file_to_bytes(const Path&, u64), under the names the linker gives the wrapped and the real one.
util::FileBytes realFileToBytes(const Path& path,
                                u64 size_max) __asm__("__real__ZN4util13file_to_bytesERK4Pathm");
util::FileBytes wrappedFileToBytes(const Path& path,
                                   u64 size_max) __asm__("__wrap__ZN4util13file_to_bytesERK4Pathm");

util::FileBytes wrappedFileToBytes(const Path& path, u64 size_max) {
    lastread = std::filesystem::path(std::string(path)).lexically_normal().string();
    return realFileToBytes(path, size_max);
}

extern "C" {
SDL_Surface* __real_IMG_LoadPNG_RW(SDL_RWops* source);
SDL_Surface* __real_IMG_LoadBMP_RW(SDL_RWops* source);

SDL_Surface* __wrap_IMG_LoadPNG_RW(SDL_RWops* source) {
    return counted(__real_IMG_LoadPNG_RW, source);
}

SDL_Surface* __wrap_IMG_LoadBMP_RW(SDL_RWops* source) {
    return counted(__real_IMG_LoadBMP_RW, source);
}
}
