#include "src/Highscore.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Color.h"
#include "framework/util/file_bounds.h"
#include "framework/util/replace_file.h"
#include "framework/xml/Xml.h"
#include "src/media.h"
#include "src/score_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef util::Highscore Lists[LEVEL_DIFFICULTY_END];
typedef std::pair<u32, std::string> Entry;

void prepare(font::TtfLabel& label, const gfx::Color& color) {
    label.setFont(&media::font::font);
    label.setColor(color);
}

// The lists as the start reads them from `path`, checked against what the bar shows.
void read(const Path& path, Lists& lists) {
    xml::Xml file;
    file.load(path, util::HIGHSCORE_BYTES_MAX);
    if (!file.toRootBlock("highscores"))
        throw exception::Exception() << "Illegal rootblock of 'hs.xml'";
    for (util::Highscore& list : lists)
        list.clear();
    if (file.toSubBlock("highscore")) {
        u32 index = 0;
        for (bool more = true; more; more = file.toNextBlock("highscore")) {
            if (index >= LEVEL_DIFFICULTY_END)
                throw exception::Exception() << "Too many 'highscore' blocks";
            lists[index++].load(file);
        }
        file.toBaseBlock();
    }
    // The bar shows every place of every list: a shorter one, or one missing, would end the game at the
    // first menu frame instead of here.
    for (u32 d = 0; d < LEVEL_DIFFICULTY_END; ++d)
        if (lists[d].getMaxEntries() < HIGHSCORE_BAR_PLACECOUNT)
            throw exception::Exception()
                << "High-score file " << path << " holds " << lists[d].getMaxEntries() << " entries in list "
                << d + 1 << " (" << Highscore::DIFFICULTY_TEXTS[d] << "), fewer than the "
                << HIGHSCORE_BAR_PLACECOUNT << " places shown";
}

// The entries of `now` beyond those of `before`, each as often as it stands there more often. The game
// only adds entries, each pushing out a lower one, so these are the ones it added since `before`.
std::vector<Entry> entriesBeyond(const util::Highscore& now, const util::Highscore& before) {
    std::map<Entry, u32> counts;
    for (u32 i = 0; i < before.getMaxEntries(); ++i)
        ++counts[Entry(before.getEntryScore(i), before.getEntryName(i))];
    std::vector<Entry> beyond;
    for (u32 i = 0; i < now.getMaxEntries(); ++i) {
        const Entry entry(now.getEntryScore(i), now.getEntryName(i));
        u32& count = counts[entry];
        if (count > 0)
            --count;
        else
            beyond.push_back(entry);
    }
    return beyond;
}

} // namespace

Highscore::Highscore() {
    for (u32 d = 0; d < LEVEL_DIFFICULTY_END; ++d) {
        prepare(label.difficulty[d], gfx::WHITE);
        label.difficulty[d].setText(DIFFICULTY_TEXTS[d]);
        for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
            prepare(label.score[d][j], gfx::WHITE);
            prepare(label.prescore[d][j], score_text::ZEROS_COLOR);
        }
    }
    for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
        prepare(label.place[j], gfx::RED);
        label.place[j].setText(PLACE_TEXTS[j]);
    }
    stored_in_file = false;
    offset = 0;
    haltstart = timer.getTicks();
    difficulty = LEVEL_EASY;
    shifting = false;
}

Highscore::~Highscore() {}

void Highscore::load() {
    // The file tested is the file read: a HIGHSCORE_PATH other than "hs.xml" would be saved and never
    // read back, and the next save would put the default tables over it.
    const Path saved(HIGHSCORE_PATH);
    const bool from_saved = saved.exists();
    read(from_saved ? saved : Path(DEFAULT_HIGHSCORE_PATH), highscore);
    std::copy(std::begin(highscore), std::end(highscore), std::begin(stored));
    stored_in_file = from_saved;
}

void Highscore::save() {
    const Path path(HIGHSCORE_PATH);
    Lists saving;
    util::string_replace_file(path, [&](bool exists) {
        if (exists || stored_in_file) {
            read(path, saving);
            for (u32 d = 0; d < LEVEL_DIFFICULTY_END; ++d)
                for (const Entry& entry : entriesBeyond(highscore[d], stored[d]))
                    saving[d].addEntry(entry.first, entry.second);
        } else {
            std::copy(std::begin(highscore), std::end(highscore), std::begin(saving));
        }
        std::ostringstream text;
        text << "<highscores>";
        for (const util::Highscore& list : saving)
            text << list.getXml().toString();
        text << "</highscores>";
        return text.str();
    });
    std::copy(std::begin(saving), std::end(saving), std::begin(highscore));
    std::copy(std::begin(saving), std::end(saving), std::begin(stored));
    stored_in_file = true;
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
            label.prescore[d][j].setText(score_text::zeros(digits, HIGHSCORE_BAR_SCOREDIGITS));
        }
    }

    // Places summed in double, the configured ones with the labels' widths, so that no sum can overflow;
    // each is drawn at the whole pixel it is held to.
    using At = geo::Point<double>;
    const double shift = std::trunc(offset);
    const u32 slots[] = {(difficulty + LEVEL_DIFFICULTY_END - 1) % LEVEL_DIFFICULTY_END, difficulty,
                         (difficulty + 1) % LEVEL_DIFFICULTY_END};
    const double y = HIGHSCORE_BAR_START_Y;
    for (int slot = 0; slot < 3; ++slot) {
        const u32 shown = slots[slot];
        const double origin = shift + (slot - 1) * width;
        label.difficulty[shown].drawByCorner(At(origin + HIGHSCORE_BAR_DIFFICULTY_START_X, y), nullptr);
        double x = origin + HIGHSCORE_BAR_PLACES_START_X;
        for (u32 j = 0; j < HIGHSCORE_BAR_PLACECOUNT; ++j) {
            label.place[j].drawByCorner(At(x, y), nullptr);
            x += static_cast<double>(label.place[j].getWidth()) + HIGHSCORE_BAR_PLACE_SCORE_SPACING;
            label.prescore[shown][j].drawByCorner(At(x, y), nullptr);
            x += label.prescore[shown][j].getWidth();
            label.score[shown][j].drawByCorner(At(x, y), nullptr);
            x += static_cast<double>(label.score[shown][j].getWidth()) + HIGHSCORE_BAR_SCORE_PLACE_SPACING;
        }
    }
}
