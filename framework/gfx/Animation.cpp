/*
 * Loads an animation from an XML file into a list of frames, each cutting a rect out of a bitmap,
 * and steps through them by elapsed time. The bitmaps decoded for the file are held by shared
 * pointers in bmplist, while frame.list owns its frames as raw pointers that clear() deletes.
 * frame.poll and frame.current mark the frame being shown. update() advances them by the timer's
 * period, wrapping to the start and counting loops; the non-const draws and getCurrentFrame run it
 * first, while the Const variants draw whatever is current.
 */
#include "framework/gfx/Animation.h"

#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/geo/geo.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Frame.h"
#include "framework/gfx/ImageSet.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "framework/xml/Xml.h"
#include "framework/xml/sub_blocks.h"

#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// What one frame element of an animation file describes.
struct FrameEntry {
    // A frame without a duration element lasts 1 ms, so update() leaves it as soon as more than 1
    // ms has built up.
    u32 ms = 1;
    Path bmppath;
    geo::Vector<int> offset;
    geo::Rect<int, int> rect;
};

// Reads the offset element under the cursor: a missing or non-integer coordinate counts as 0, and only
// two coordinates that are both present and both not integers are refused.
bool readOffset(const xml::Xml& xml, geo::Vector<int>& offset) {
    const bool xinteger = xml.isInteger("x");
    const bool yinteger = xml.isInteger("y");
    // For example, x="a" y="3" gives (0, 3), x="a" with no y gives (0, 0), and only x="a" y="b" is
    // refused.
    if (xml.hasAttribute("x") && xml.hasAttribute("y") && !xinteger && !yinteger)
        return false;
    offset = geo::Vector<int>(xinteger ? xml.getInteger("x") : 0, yinteger ? xml.getInteger("y") : 0);
    return true;
}

// Reads the frame element under the cursor and leaves the cursor on it.
FrameEntry readFrame(xml::Xml& xml, u32 number, const Path& folder, const std::optional<Path>& defaultbmp) {
    FrameEntry entry;
    // Each sub-block visited is left with toBaseBlock(), which returns the cursor to the frame
    // element before the next sub-block is looked up.
    if (xml.toSubBlock("duration")) {
        if (!xml.isInteger("ms"))
            throw exception::Exception()
                << "Missing or wring typed attribute 'ms' in block 'duration' in frame " << number;
        entry.ms = static_cast<u32>(xml.getInteger("ms"));
        xml.toBaseBlock();
    }
    if (xml.toSubBlock("bmp")) {
        if (!xml.hasAttribute("path"))
            throw exception::Exception()
                << "Missing or wrong typed attribute 'path' in block 'bmp' in frame " << number;
        // The frame's own bmp path is joined to the animation file's folder and takes precedence
        // over the file-wide default.
        entry.bmppath = folder.plus(xml.getString("path"), Path::ABSOLUTE);
        xml.toBaseBlock();
    } else if (defaultbmp) {
        entry.bmppath = *defaultbmp;
    } else {
        // With neither its own bmp nor a file-wide one, a frame has no image, and the whole load
        // fails.
        throw exception::Exception() << "No bmppath defined in frame " << number;
    }
    if (xml.toSubBlock("offset")) {
        if (!readOffset(xml, entry.offset))
            throw exception::Exception() << "Missing or wrong typed attribute in offset of frame " << number;
        xml.toBaseBlock();
    }
    // Unlike duration, bmp and offset, the rect is required, and all four of its attributes must
    // be integers.
    if (!xml.toSubBlock("rect"))
        throw exception::Exception() << "No rect defined in frame " << number;
    if (!xml.isInteger("x") || !xml.isInteger("y") || !xml.isInteger("w") || !xml.isInteger("h"))
        throw exception::Exception() << "Missing or wrong typed attribute in rect of frame " << number;
    entry.rect = geo::Rect<int, int>(xml.getInteger("x"), xml.getInteger("y"), xml.getInteger("w"),
                                     xml.getInteger("h"));
    xml.toBaseBlock();
    return entry;
}

// A frame's rect must cut pixels out of its image: an empty one, or one reaching past the image, would
// give the frame a size that nothing it draws has, and a scene waiting for it to leave the view would
// wait for good. Summed in 64 bits, so that no rect from the file can wrap.
void checkRect(const Path& path, u32 number, const geo::Rect<int, int>& rect, const gfx::Bmp& bmp) {
    const auto refuse = [&](const std::string& reason) {
        throw exception::Exception() << "Couldn't load " << path << ": the rect (x " << rect.x << ", y "
                                     << rect.y << ", w " << rect.width << ", h " << rect.height
                                     << ") of frame " << number << " " << reason;
    };
    if (rect.width <= 0 || rect.height <= 0)
        refuse("is empty");
    // For example, on a 32x16 image, x 16 w 16 covers columns 16 to 31 and passes, while x 24 w 16
    // sums to 40 and is refused.
    if (rect.x < 0 || rect.y < 0 || s64(rect.x) + rect.width > s64(bmp.getWidth()) ||
        s64(rect.y) + rect.height > s64(bmp.getHeight()))
        refuse("reaches past its image of " + std::to_string(bmp.getWidth()) + "x" +
               std::to_string(bmp.getHeight()));
}

} // namespace

namespace gfx {

Animation::Animation() {
    init();
}

Animation::Animation(const Path& path) {
    init();
    // A failed load keeps the frames read so far, which no destructor would release here.
    try {
        load(path);
    } catch (...) {
        clear();
        throw;
    }
}

Animation::Animation(const Animation& animation) {
    init();
    // A copy refused for its pixels keeps the bitmaps copied so far, as a failed file load does.
    try {
        load(animation);
    } catch (...) {
        clear();
        throw;
    }
}

// Deletes the frames and drops this animation's references to its bitmaps.
Animation::~Animation() {
    clear();
}

// load() returns at once on self-assignment; a throw part way leaves what was copied so far, for
// clear() or the destructor to release.
Animation& Animation::operator=(const Animation& animation) {
    load(animation);
    return *this;
}

// Puts the fields into the empty state without freeing anything; clear() calls this after deleting
// the frames.
void Animation::init() {
    path.clear();
    timer.clear();
    offset = geo::Vector<int>(0, 0);
    frame.current = nullptr;
    frame.poll = frame.list.end();
    frame.elapsed = 0;
    loopcount = 0;
}

void Animation::load(const Path& path) {
    // The argument may be this animation's own path, which clear() empties.
    const Path source = path;
    clear();
    xml::Xml xml;
    // The file is read up to util::ANIMATION_BYTES_MAX bytes, and errors from the read are
    // reported under this prefix.
    exception::with_prefix("Error whilst loading xml: ",
                           [&] { xml.load(source, util::ANIMATION_BYTES_MAX); });
    if (!xml.toRootBlock("animation"))
        throw exception::Exception() << "Cannot find root block 'animation'";
    const Path folder = source.getDirectory();

    // Used by every frame that names no bmp of its own.
    std::optional<Path> defaultbmp;
    if (xml.toSubBlock("bmp")) {
        if (!xml.hasAttribute("path"))
            throw exception::Exception() << "Missing or wrong typed attribute 'path' in block 'bmp'";
        defaultbmp = folder.plus(xml.getString("path"), Path::ABSOLUTE);
        xml.toBaseBlock();
    }
    // The animation-wide offset, which each draw adds to the frame's own offset.
    if (xml.toSubBlock("offset")) {
        if (!readOffset(xml, offset))
            throw exception::Exception() << "Wrong typed attribute in animation";
        xml.toBaseBlock();
    }

    // Frames naming the same image file, by whatever path, share one bitmap, and all the bitmaps of one
    // animation file together are bounded.
    ImageSet images;
    xml::for_each_sub_block(xml, "frame", [&](unsigned number) {
        const FrameEntry entry = readFrame(xml, number, folder, defaultbmp);
        const std::string prefix = "Error in frame " + std::to_string(number) + ": ";
        Bmp* bmp = exception::with_prefix(prefix, [&] {
            // share() returns the bitmap already decoded for a file when there is one, so only a
            // rise in the image count shows a new decode, and only that bitmap enters bmplist.
            // Each bitmap is therefore listed once, however many frames use it.
            const u32 decoded = images.getImageCount();
            const std::shared_ptr<Bmp> image = images.share(entry.bmppath);
            if (images.getImageCount() != decoded)
                bmplist.push_back(image);
            return image.get();
        });
        // The rect is checked against the real bitmap before any frame is built on it.
        checkRect(source, number, entry.rect, *bmp);
        exception::with_prefix(
            prefix, [&] { frame.list.push_back(new Frame(bmp, entry.rect, entry.ms, entry.offset)); });
    });

    // The first frame becomes current at once, so getCurrentFrameConst works without an update()
    // first.
    if (!frame.list.empty()) {
        frame.poll = frame.list.begin();
        frame.current = *frame.poll;
    }
    // Set only at the end, so a failed load leaves the path that clear() emptied.
    this->path = source;
}

void Animation::load(const Animation& animation) {
    // Without this check, clear() would delete the very frames about to be copied.
    if (&animation == this)
        return;
    clear();
    path = animation.path;
    offset = animation.offset;
    timer.load(animation.timer);

    // Maps each source bitmap to its copy, so that three frames sharing one bitmap still share a
    // single copied bitmap.
    std::map<const Bmp*, Bmp*> copies;
    for (const std::shared_ptr<Bmp>& bmp : animation.bmplist) {
        bmplist.push_back(std::make_shared<Bmp>(*bmp));
        copies[bmp.get()] = bmplist.back().get();
    }
    for (const Frame* source : animation.frame.list) {
        const Bmp* bmp = source->getBmp();
        // A frame added by hand has a bitmap of the caller's, or none; the copy gets a bitmap of its own.
        if (bmp != nullptr) {
            const auto known = copies.find(bmp);
            if (known != copies.end()) {
                bmp = known->second;
            } else {
                bmplist.push_back(std::make_shared<Bmp>(*bmp));
                bmp = bmplist.back().get();
            }
        }
        Frame* copy = new Frame(*source);
        copy->setBmp(bmp);
        frame.list.push_back(copy);
        // The copy stays on the same frame as the source, with poll pointing at it; elapsed and
        // loopcount keep the zeros from init().
        if (source == animation.frame.current) {
            frame.current = copy;
            frame.poll = std::prev(frame.list.end());
        }
    }
}

// Frames are deleted before the list is emptied; a bitmap is freed once its last shared owner lets
// it go.
void Animation::clear() {
    for (Frame* each : frame.list)
        delete each;
    frame.list.clear();
    bmplist.clear();
    init();
}

const Path& Animation::getPath() const {
    return path;
}

u32 Animation::getFrameCount() const {
    return static_cast<u32>(frame.list.size());
}

int Animation::getFirstFrameWidth() const {
    return frame.list.empty() ? 0 : frame.list.front()->getWidth();
}

int Animation::getFirstFrameHeight() const {
    return frame.list.empty() ? 0 : frame.list.front()->getHeight();
}

// Walks the list from the start, so the cost grows with the index.
Frame& Animation::getFrame(u32 index) const {
    if (index >= getFrameCount())
        throw exception::Exception() << "No such frame with index '" << index << "', listlength is '"
                                     << getFrameCount() << "'";
    return **std::next(frame.list.begin(), index);
}

const Frame& Animation::getFrameConst(u32 index) const {
    return getFrame(index);
}

Frame& Animation::getCurrentFrame() {
    update();
    if (frame.current == nullptr)
        throw exception::Exception() << "No frames";
    return *frame.current;
}

// Does not update, so current stays null until a load finds frames or update() picks the first
// one.
Frame& Animation::getCurrentFrameConst() const {
    if (frame.current == nullptr)
        throw exception::Exception() << "No frames/loop not started";
    return *frame.current;
}

// A negative index counts from the end: with 3 frames, -1 gives 3 (append), -4 gives 0, and -5
// gives -1, which is refused. Inserting does not move current.
void Animation::addFrame(const Frame& added, int index) {
    const int count = static_cast<int>(frame.list.size());
    if (index < 0)
        index += count + 1;
    if (index < 0 || index > count)
        throw exception::Exception() << "Cannot insert frame at index '" << index << "', listlength is '"
                                     << count << "'";
    frame.list.insert(std::next(frame.list.begin(), index), new Frame(added));
}

const geo::Vector<int>& Animation::getOffset() const {
    return offset;
}

void Animation::setOffset(const geo::Vector<int>& offset) {
    this->offset = offset;
}

u32 Animation::getLoopCount() const {
    return loopcount;
}

// Reaches only the bitmaps in bmplist, not those of frames added by hand.
void Animation::setRleAccelerationActive(bool active) {
    for (const std::shared_ptr<Bmp>& bmp : bmplist)
        bmp->setRleAccelerationActive(active);
}

// Unlike resetLoop(), this also zeroes the loop count.
void Animation::reset() {
    resetLoop();
    loopcount = 0;
}

void Animation::resetLoop() {
    timer.reset();
    frame.poll = frame.list.begin();
    frame.current = frame.list.empty() ? nullptr : *frame.poll;
    frame.elapsed = 0;
}

// Keeps the current frame but restarts its time.
void Animation::resetFrame() {
    frame.elapsed = 0;
}

void Animation::update() {
    // After addFrame on an empty animation, current is still null here, and the first frame is
    // picked.
    if (frame.current == nullptr) {
        if (frame.list.empty())
            return;
        frame.poll = frame.list.begin();
        frame.current = *frame.poll;
    }
    // With a single frame there is nothing to advance, and the timer is not run.
    if (frame.list.size() < 2)
        return;
    timer.update();
    frame.elapsed += timer.getPeriod();
    // For frames of 100 and 50 ms and a period of 170: 170 > 100 leaves 70 on the second frame, 70
    // > 50 leaves 20 and wraps with loopcount 1, and 20 < 100 stops. An elapsed time equal to the
    // duration stays.
    while (frame.current->getMilliseconds() < frame.elapsed) {
        frame.elapsed -= frame.current->getMilliseconds();
        if (++frame.poll == frame.list.end()) {
            ++loopcount;
            frame.poll = frame.list.begin();
        }
        frame.current = *frame.poll;
    }
}

void Animation::drawByCorner(const geo::Point<int>& corner, Bmp* bmp) {
    update();
    drawByCornerConst(corner, bmp);
}

void Animation::drawByCenter(const geo::Point<int>& center, Bmp* bmp) {
    update();
    drawByCenterConst(center, bmp);
}

// The point and the offset go to the frame wide, to be added to the frame's own offset and clamped once.
void Animation::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp) {
    update();
    if (frame.current != nullptr)
        frame.current->drawByCorner(s64(corner.x) + offset.x, s64(corner.y) + offset.y, &rect, bmp);
}

void Animation::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp) {
    update();
    // Centred on the given rect's size rather than the frame's: a 20x10 rect at centre (100, 50)
    // draws from (90, 45), plus the offset.
    if (frame.current != nullptr)
        frame.current->drawByCorner(s64(center.x) - rect.width / 2 + offset.x,
                                    s64(center.y) - rect.height / 2 + offset.y, &rect, bmp);
}

void Animation::drawByCornerConst(const geo::Point<int>& corner, Bmp* bmp) const {
    if (frame.current != nullptr)
        frame.current->drawByCorner(s64(corner.x) + offset.x, s64(corner.y) + offset.y, nullptr, bmp);
}

void Animation::drawByCenterConst(const geo::Point<int>& center, Bmp* bmp) const {
    // Centred on the frame's own size, halved with truncation, so a frame 33 wide starts 16 pixels
    // left of the centre.
    if (frame.current != nullptr)
        frame.current->drawByCorner(s64(center.x) - frame.current->width / 2 + offset.x,
                                    s64(center.y) - frame.current->height / 2 + offset.y, nullptr, bmp);
}

} // namespace gfx
