#include "src/Highscore.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Color.h"
#include "framework/xml/Xml.h"
#include "src/media.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

const char* const DIFFICULTY_TEXTS[LEVEL_DIFFICULTY_END] = {"EASY", "MEDIUM", "HARD"};
const char* const PLACE_TEXTS[HIGHSCORE_BAR_PLACECOUNT] = {"1ST", "2ND", "3RD"};

const gfx::Color WHITE_TEXT(255, 255, 255, 255);
const gfx::Color PLACE_TEXT(255, 0, 0, 255);
const gfx::Color LEADING_ZEROS(128, 128, 128, 255);

void prepare(font::TtfLabel& label, const gfx::Color& color) {
    label.setFont(&media::font::font);
    label.setColor(color);
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Once the rename is done the new file is in place; syncing its folder only makes the rename itself
// outlast a power cut, so a failure here is no failure of the save.
void syncFolder(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Written aside in the same folder and renamed over the old file, so a crash or a full disk at any moment
// leaves either the old file or the new one, never a part of either.
void replaceFile(const std::string& text, const Path& path) {
    const std::string target = path;
    // A file that is there but cannot be written (a folder, a file made read-only) is refused as before,
    // not replaced; without blocking, should it be a pipe.
    const int existing = ::open(target.c_str(), O_WRONLY | O_NONBLOCK);
    if (existing >= 0)
        ::close(existing);
    else if (errno != ENOENT)
        throw exception::Exception() << "Couldn't open file " << path;
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        throw exception::Exception() << "Couldn't open file " << path;
    // mkstemp makes the file private to its owner; the file it replaces should be as readable as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), target.c_str()) == 0) {
        syncFolder(target);
        return;
    }
    if (written)
        error = errno;
    ::unlink(temporary.c_str());
    throw exception::Exception() << "Couldn't write file " << path << ": '" << std::strerror(error) << "'";
}

} // namespace

Highscore::Highscore() {
    for (u32 d = 0; d < LEVEL_DIFFICULTY_END; ++d) {
        prepare(label.difficulty[d], WHITE_TEXT);
        label.difficulty[d].setText(DIFFICULTY_TEXTS[d]);
        for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
            prepare(label.score[d][j], WHITE_TEXT);
            prepare(label.prescore[d][j], LEADING_ZEROS);
        }
    }
    for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
        prepare(label.place[j], PLACE_TEXT);
        label.place[j].setText(PLACE_TEXTS[j]);
    }
    offset = 0;
    haltstart = timer.getTicks();
    difficulty = LEVEL_EASY;
    shifting = false;
}

Highscore::~Highscore() {}

void Highscore::load() {
    // The test names the file itself, whatever HIGHSCORE_PATH says.
    const Path path(Path("hs.xml").exists() ? HIGHSCORE_PATH : DEFAULT_HIGHSCORE_PATH);
    xml::Xml file(path);
    if (!file.toRootBlock("highscores"))
        throw exception::Exception() << "Illegal rootblock of 'hs.xml'";
    for (util::Highscore& list : highscore)
        list.clear();
    if (!file.toSubBlock("highscore"))
        return;
    u32 index = 0;
    for (bool more = true; more; more = file.toNextBlock("highscore")) {
        if (index >= LEVEL_DIFFICULTY_END)
            throw exception::Exception() << "Too many 'highscore' blocks";
        highscore[index++].load(file);
    }
    file.toBaseBlock();
}

void Highscore::save() {
    std::ostringstream text;
    text << "<highscores>";
    for (const util::Highscore& list : highscore)
        text << list.getXml().toString();
    text << "</highscores>";
    replaceFile(text.str(), Path(HIGHSCORE_PATH));
}

util::Highscore& Highscore::getHighscore(LEVEL_DIFFICULTY difficulty) {
    const u32 index = static_cast<u32>(difficulty);
    if (index >= LEVEL_DIFFICULTY_END)
        throw exception::Exception() << "No high-score table for difficulty '" << index << "'";
    return highscore[index];
}

void Highscore::draw() {
    const double width = SCREEN_WIDTH;
    timer.update();
    if (timer.getTicks() - haltstart > HIGHSCORE_BAR_HALT_TIME) {
        if (shifting) {
            offset -= timer.getPerSecond(width * HIGHSCORE_BAR_SPEED);
        } else {
            offset = width;
            shifting = true;
            difficulty = (difficulty + 1) % LEVEL_DIFFICULTY_END;
        }
    }
    if (offset < 0) {
        offset = 0;
        haltstart = timer.getTicks();
        shifting = false;
    }

    for (u32 d = 0; d < LEVEL_DIFFICULTY_END; ++d) {
        for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
            // As the unsigned number it is: a score past the signed range must not show a minus sign.
            const std::string digits = std::to_string(highscore[d].getEntryScore(j));
            label.score[d][j].setText(digits);
            label.prescore[d][j].setText(digits.size() < HIGHSCORE_BAR_SCOREDIGITS
                                             ? std::string(HIGHSCORE_BAR_SCOREDIGITS - digits.size(), '0')
                                             : std::string());
        }
    }

    const int shift = static_cast<int>(offset);
    const int screen = static_cast<int>(SCREEN_WIDTH);
    const u32 slots[] = {(difficulty + LEVEL_DIFFICULTY_END - 1) % LEVEL_DIFFICULTY_END, difficulty,
                         (difficulty + 1) % LEVEL_DIFFICULTY_END};
    const int y = static_cast<int>(HIGHSCORE_BAR_START_Y);
    for (int slot = 0; slot < 3; ++slot) {
        const u32 shown = slots[slot];
        const int origin = shift + (slot - 1) * screen;
        label.difficulty[shown].drawByCorner(
            geo::Point<int>(origin + static_cast<int>(HIGHSCORE_BAR_DIFFICULTY_START_X), y), nullptr);
        int x = origin + static_cast<int>(HIGHSCORE_BAR_PLACES_START_X);
        for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
            label.place[j].drawByCorner(geo::Point<int>(x, y), nullptr);
            x += static_cast<int>(label.place[j].getWidth() + HIGHSCORE_BAR_PLACE_SCORE_SPACING);
            label.prescore[shown][j].drawByCorner(geo::Point<int>(x, y), nullptr);
            x += static_cast<int>(label.prescore[shown][j].getWidth());
            label.score[shown][j].drawByCorner(geo::Point<int>(x, y), nullptr);
            x += static_cast<int>(label.score[shown][j].getWidth() + HIGHSCORE_BAR_SCORE_PLACE_SPACING);
        }
    }
}
