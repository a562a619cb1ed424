/*
 * Caches decoded images by file identity, so several paths naming one file decode it only once.
 * Each decode or copy is charged against the remaining pixel budget, pixelsleft.
 */
#include "framework/gfx/ImageSet.h"

#include "framework/gfx/Bmp.h"

namespace gfx {

ImageSet::ImageSet() : pixelsleft(LOAD_PIXELS_MAX) {}

std::shared_ptr<Bmp> ImageSet::share(const Path& path) {
    const util::FileBytes file = readImageFile(path);
    const auto found = images.find(file.identity);
    if (found != images.end())
        return found->second;
    auto made = std::make_shared<Bmp>();
    made->load(path, file, pixelsleft);
    images[file.identity] = made;
    return made;
}

void ImageSet::copy(const Path& path, Bmp& bmp) {
    const util::FileBytes file = readImageFile(path);
    const auto found = images.find(file.identity);
    if (found != images.end()) {
        const Bmp& decoded = *found->second;
        spendPixels(path, decoded.getWidth(), decoded.getHeight(), pixelsleft);
        bmp.load(decoded);
        return;
    }
    bmp.load(path, file, pixelsleft);
    // The deleter does nothing, because the caller owns bmp and the set only borrows it.
    images[file.identity] = std::shared_ptr<Bmp>(&bmp, [](Bmp*) {});
}

u32 ImageSet::getImageCount() const {
    return static_cast<u32>(images.size());
}

u64 ImageSet::getPixelsLeft() const {
    return pixelsleft;
}

} // namespace gfx
