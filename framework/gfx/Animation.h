#ifndef FRAMEWORK_GFX_ANIMATION_H
#define FRAMEWORK_GFX_ANIMATION_H

#include "framework/etc/Path.h"
#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/geo/Vector.h"

#include <list>
#include <memory>

namespace gfx {

class Bmp;
class Frame;

// Frames read from an animation file, advanced by the time between updates, looping and counting its loops.
// It owns its frames and the bitmaps they cut from; a frame added by hand points at the caller's bitmap.
class Animation {
public:
    Animation();
    explicit Animation(const Path& path);
    Animation(const Animation& animation);
    ~Animation();

    Animation& operator=(const Animation& animation);

    // A failure keeps the frames read before it, with none of them current.
    void load(const Path& path);
    void load(const Animation& animation);
    void clear();

    const Path& getPath() const;
    u32 getFrameCount() const;
    Frame& getFrame(u32 index) const;
    const Frame& getFrameConst(u32 index) const;
    // The first frame's size, 0 without frames: the size the game gives a sprite.
    int getFirstFrameWidth() const;
    int getFirstFrameHeight() const;
    // Advances first.
    Frame& getCurrentFrame();
    Frame& getCurrentFrameConst() const;
    // A negative index counts from the end: -1 appends.
    void addFrame(const Frame& added, int index);

    const geo::Vector<int>& getOffset() const;
    void setOffset(const geo::Vector<int>& offset);
    u32 getLoopCount() const;
    // On every bitmap the animation owns; a frame added by hand keeps the caller's bitmap as it is.
    void setRleAccelerationActive(bool active);

    void reset();
    void resetLoop();
    void resetFrame();
    // A frame is left only once the time spent on it exceeds its duration; a one-frame animation never runs
    // its clock.
    void update();

    // Each draw advances the animation by the time since its previous update.
    void drawByCorner(const geo::Point<int>& corner, Bmp* bmp);
    void drawByCenter(const geo::Point<int>& center, Bmp* bmp);
    void drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp);
    void drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp);
    void drawByCornerConst(const geo::Point<int>& corner, Bmp* bmp) const;
    void drawByCenterConst(const geo::Point<int>& center, Bmp* bmp) const;

private:
    void init();

    Path path;
    Timer timer;
    geo::Vector<int> offset;
    struct {
        std::list<Frame*> list;
        Frame* current;
        std::list<Frame*>::iterator poll;
        u32 elapsed;
    } frame;
    std::list<std::shared_ptr<Bmp>> bmplist;
    u32 loopcount;
};

} // namespace gfx

#endif
