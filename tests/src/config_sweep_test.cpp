// Every key of the configuration at both ends of what the game accepts, each with the shipped values
// around it, played through the tour of every screen (harness/scenario/Tour.h) on the harness clock. Run
// in the sanitizer build, no value may reach undefined behaviour: each plays the whole tour, or is refused
// at start with a message that names its key. The ends are asked of the configuration's own reader, so
// they follow its bounds wherever these are set. The media are loaded again only where a value changes
// that their load reads (harness/scenario/MediaReuse.cpp).
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "harness/TempDir.h"
#include "harness/scenario/Driver.h"
#include "harness/scenario/Tour.h"
#include "src/config.h"
#include "tests/src/ConfigKeys.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using config_test::Key;
using config_test::KeyType;

// Keys a test process sweeps: ctest runs the processes side by side.
const std::size_t KEYS_PER_TEST = 16;

std::string shippedConfig() {
    return util::file_to_string(Path("dat/config.conf"), util::CONFIG_BYTES_MAX);
}

// Where the value of `key` lies in `config`, a line of the shipped form "KEY = VALUE".
std::pair<std::size_t, std::size_t> valueOf(const std::string& config, const std::string& key) {
    std::size_t at = config.find("\n" + key + " ");
    EXPECT_NE(at, std::string::npos) << key;
    at = config.find_first_not_of(' ', config.find('=', at) + 1);
    return {at, config.find('\n', at)};
}

std::string withValue(const std::string& config, const std::string& key, const std::string& value) {
    const auto [begin, end] = valueOf(config, key);
    return config.substr(0, begin) + value + config.substr(end);
}

// A double as text that reads back as the same double.
std::string exactly(double value) {
    std::ostringstream text;
    text.precision(std::numeric_limits<double>::max_digits10);
    text << value;
    return text.str();
}

// The doubles in their order as whole numbers, so that a search can halve the distance between two.
std::int64_t orderOf(double value) {
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits >= 0 ? bits : std::numeric_limits<std::int64_t>::min() - bits;
}

double fromOrder(std::int64_t order) {
    const std::int64_t bits = order >= 0 ? order : std::numeric_limits<std::int64_t>::min() - order;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The key's two ends and the shipped value between them, as text.
struct Ends {
    std::string low;
    std::string shipped;
    std::string high;
};

// Whether the reader takes `config`, written where the game reads it.
bool accepts(const std::string& config) {
    std::ofstream("dat/config.conf", std::ios::binary | std::ios::trunc) << config;
    return test::messageOf([] { config::load(); }) == test::NO_EXCEPTION;
}

// The last value from `from` toward `to` that the reader takes, `from` taken: the values are the whole
// numbers of the key's order, the shipped ones around the key unchanged. Most ends lie at `to` or next
// to it (the largest double beside infinity); an integer's end is first bracketed by steps that double
// from `from`, as most lie near their shipped value; then the bracket is halved until its ends meet.
std::int64_t lastAccepted(const std::string& config, const Key& key, std::int64_t from, std::int64_t to) {
    const auto text = [&](std::int64_t order) {
        return key.type == KeyType::REAL ? exactly(fromOrder(order)) : std::to_string(order);
    };
    const auto taken = [&](std::int64_t order) { return accepts(withValue(config, key.name, text(order))); };
    // Unsigned, as the distance between the ends of the doubles' order passes the signed range.
    const bool up = from < to;
    const auto distance = [&] {
        return up ? std::uint64_t(to) - std::uint64_t(from) : std::uint64_t(from) - std::uint64_t(to);
    };
    const auto moved = [&](std::uint64_t by) {
        return static_cast<std::int64_t>(up ? std::uint64_t(from) + by : std::uint64_t(from) - by);
    };
    if (taken(to))
        return to;
    if (distance() > 1 && taken(to + (up ? -1 : 1)))
        return to + (up ? -1 : 1);
    for (std::uint64_t step = 1; key.type == KeyType::INTEGER && step < distance(); step *= 2) {
        const std::int64_t next = moved(step);
        if (!taken(next)) {
            to = next;
            break;
        }
        from = next;
    }
    while (distance() > 1) {
        const std::int64_t middle = moved(distance() / 2);
        (taken(middle) ? from : to) = middle;
    }
    return from;
}

Ends endsOf(const std::string& config, const Key& key) {
    const auto [begin, end] = valueOf(config, key.name);
    Ends ends{"", config.substr(begin, end - begin), ""};
    if (key.type == KeyType::REAL) {
        const std::int64_t at = orderOf(std::stod(ends.shipped));
        const double infinity = std::numeric_limits<double>::infinity();
        ends.low = exactly(fromOrder(lastAccepted(config, key, at, orderOf(-infinity))));
        ends.high = exactly(fromOrder(lastAccepted(config, key, at, orderOf(infinity))));
    } else {
        // The reader holds integers to the signed 32-bit range.
        const std::int64_t at = std::stoll(ends.shipped);
        ends.low = std::to_string(lastAccepted(config, key, at, std::numeric_limits<s32>::min()));
        ends.high = std::to_string(lastAccepted(config, key, at, std::numeric_limits<s32>::max()));
    }
    return ends;
}

bool has(const std::vector<std::string>& record, const std::string& line) {
    return std::find(record.begin(), record.end(), line) != record.end();
}

std::string lastLines(const std::vector<std::string>& record) {
    std::string text;
    for (std::size_t i = record.size() > 30 ? record.size() - 30 : 0; i < record.size(); ++i)
        text += "  " + record[i] + "\n";
    return text;
}

// Plays the tour with `key` at `value`: the whole tour, through the new high score, or a refusal at
// start that names the key.
void expectPlaysOrNamedRefusal(const std::string& config, const std::string& key, const std::string& value) {
    const std::string what = key + " = " + value;
    // Before the play, so that a sanitizer's report that ends the process says which value it met.
    std::cerr << "sweep: " << what << std::endl;
    std::vector<std::string> record;
    std::string refusal;
    try {
        refusal = test::messageOf([&] { record = scenario::playTour(withValue(config, key, value)); });
    } catch (const scenario::Stopped& stopped) {
        // A value with which the level is lost before the tour can pause it (a view too short to hold a
        // row, say) leaves the tour's way; the game itself goes on to the menu.
        const std::vector<std::string> so_far = scenario::recorded();
        const auto screens = std::find_if(so_far.rbegin(), so_far.rend(), [](const std::string& line) {
            return line.rfind("screen ", 0) == 0;
        });
        const bool lost = has(so_far, "screen scene failure") && screens != so_far.rend() &&
                          *screens == "screen menu start";
        EXPECT_TRUE(lost) << what << ": the tour stopped: " << stopped.what() << "\n" << lastLines(so_far);
        if (lost)
            std::cerr << "sweep: " << what << ": the level was lost before its pause" << std::endl;
        return;
    }
    if (refusal != test::NO_EXCEPTION) {
        EXPECT_NE(refusal.find("Value of '" + key + "'"), std::string::npos) << what << ": " << refusal;
        return;
    }
    EXPECT_TRUE(has(record, "screen highscore " + std::to_string(scenario::TOUR_SCORE))) << what << "\n"
                                                                                         << lastLines(record);
}

std::vector<Key> sweptKeys() {
    std::vector<Key> keys = config_test::allKeys();
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Key& k) { return k.type == KeyType::TEXT; }),
               keys.end());
    return keys;
}

// The parameter is the index of the test's first key.
class ConfigSweep : public testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        test::openMedia();
        config = shippedConfig();
        const fs::path data = fs::absolute("dat");
        here.emplace(dir.path());
        scenario::prepareTour(data.string());
        // A run begins at DEBUG_STARTLEVEL: the tour's level at both its ends too.
        for (const char* number : {"0", "2147483647"})
            fs::create_symlink("easy_1.tmx",
                               fs::path("dat/level") / ("easy_" + std::string(number) + ".tmx"));
    }

    test::TempDir dir;
    std::optional<test::WorkingDirectory> here;
    std::string config;
};

TEST_P(ConfigSweep, KeysAtBothEndsPlayOrAreRefusedByName) {
    const std::vector<Key> keys = sweptKeys();
    const std::size_t first = GetParam();
    if (first == 0)
        expectPlaysOrNamedRefusal(config, keys[0].name, endsOf(config, keys[0]).shipped);
    for (std::size_t i = first; i < std::min(first + KEYS_PER_TEST, keys.size()); ++i) {
        const Ends ends = endsOf(config, keys[i]);
        for (const std::string& value : {ends.low, ends.high})
            expectPlaysOrNamedRefusal(config, keys[i].name, value);
    }
}

std::vector<std::size_t> firstKeys() {
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < sweptKeys().size(); i += KEYS_PER_TEST)
        firsts.push_back(i);
    return firsts;
}

// Each test named by its first key.
INSTANTIATE_TEST_SUITE_P(From, ConfigSweep, testing::ValuesIn(firstKeys()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::regex_replace(sweptKeys()[info.param].name, std::regex("[^A-Z0-9_]"),
                                                       "_");
                         });

} // namespace

// In the sanitizer build, a small quarantine of freed memory, as a play frees and makes screens of
// pixels: with the default one every play's would count as new pages. The environment's options come after.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
}
