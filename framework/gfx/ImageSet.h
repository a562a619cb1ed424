#ifndef FRAMEWORK_GFX_IMAGESET_H
#define FRAMEWORK_GFX_IMAGESET_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/util/std.h"

#include <map>
#include <memory>

namespace gfx {

class Bmp;

// The image files of one load, an animation file's or a map's: each file decoded once, by its identity
// (device, inode), whatever path names it, a link's too; and the images of the load together held to
// LOAD_PIXELS_MAX. A decoded bitmap's pixels count among those the program holds (heldPixels) until its
// last user lets it go.
class ImageSet {
public:
    ImageSet();

    ImageSet(const ImageSet&) = delete;
    ImageSet& operator=(const ImageSet&) = delete;

    // The set's bitmap of the file `path` names: decoded, its pixels spent, the first time the file is
    // named; the same bitmap after that.
    std::shared_ptr<Bmp> share(const Path& path);
    // Loads into `bmp` the image of the file `path` names: decoded the first time the file is named; after
    // that copied, as decoded, from the bitmap that holds it, its pixels spent again since the copy holds
    // pixels of its own. `bmp` must outlive the set, which copies from it.
    void copy(const Path& path, Bmp& bmp);

    // The files decoded.
    u32 getImageCount() const;
    // The pixels the load's images may still take.
    u64 getPixelsLeft() const;

private:
    // Decoded into a bitmap that `share` made, or into the caller's that `copy` was given, not owned.
    std::map<util::FileIdentity, std::shared_ptr<Bmp>> images;
    u64 pixelsleft;
};

} // namespace gfx

#endif
