#include "framework/gfx/__assert.h"

#include "framework/audio/__assert.h"
#include "framework/font/__assert.h"
#include "framework/input/__assert.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// `text` as a POSIX extended regular expression that matches exactly it.
std::string literally(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace

TEST(ModuleGuardDeathTest, UnopenedModuleAbortsWithTheCallerAndTheModule) {
    struct Case {
        void (*guard)(const char*, u32);
        const char* line;
    };
    const Case cases[] = {
        {gfx::__assert_open,
         "Video call before subsystem 'gfx' was opened via gfx::open(...) or orvx::open(...). Terminating."},
        {font::__assert_open,
         "Font call before subsystem 'font' was opened via font::open(...) or orvx::open(...). Terminating."},
        {input::__assert_open, "Input call before subsystem 'input' was opened via gfx::open(...) or "
                               "orvx::open(...). Terminating."},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(c.guard("framework/some/File.cpp", 4294967295u), testing::KilledBySignal(SIGABRT),
                    "^" + literally("Error: in 'framework/some/File.cpp' line '4294967295'\n") +
                        literally(c.line) + "\n$");
}

TEST(ModuleGuard, OpenModulesLetTheCallThrough) {
    test::openMedia();
    gfx::__assert_open(__FILE__, __LINE__);
    audio::__assert_open(__FILE__, __LINE__);
    font::__assert_open(__FILE__, __LINE__);
    input::__assert_open(__FILE__, __LINE__);
}

TEST(ModuleGuard, AudioNeedsOnlyTheOggDecoderNotAnOpenDevice) {
    EXPECT_EXIT(
        {
            audio::__assert_open(__FILE__, __LINE__);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
