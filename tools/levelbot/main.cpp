// Plays level files with the game's own rules, for the level generator, which asks many plays of one
// process. One request a line on standard input:
//
//     SKILL PATH        skill novice, average or expert; the level file, played at the speed it names,
//                       from where the intro scene leaves the ship
//
// and one answer a line on standard output:
//
//     won SECONDS MARGIN | lost SECONDS MARGIN | error MESSAGE
//
// SECONDS is the length of the play, MARGIN the closest the failure line came to the lowest tile, in
// rows. A play in which the tiles make a pattern that no shape has is an error. Runs headless, from a
// folder that holds the game's data (dat/): the plays use its configuration and media.

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/framework/framework.h"
#include "src/config.h"
#include "src/media.h"
#include "tools/levelbot/LevelBot.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string answer(const std::string& request) {
    const std::string::size_type space = request.find(' ');
    const std::string name = request.substr(0, space);
    const LevelBot::Skill* skill = LevelBot::findSkill(name);
    if (skill == nullptr)
        return "error No such skill '" + name + "'";
    if (space == std::string::npos)
        return "error No level file named";
    try {
        const LevelBot::Result result = LevelBot::play(Path(request.substr(space + 1)), *skill);
        std::string output = result.output;
        std::replace(output.begin(), output.end(), '\n', ' ');
        if (result.isShapeless())
            return "error A tile pattern without a shape arose: " + output;
        if (!output.empty())
            std::cerr << "levelbot: the game wrote: " << output << std::endl;
        std::ostringstream verdict;
        verdict << (result.won ? "won " : "lost ") << std::fixed << std::setprecision(3) << result.seconds
                << " " << result.margin;
        return verdict.str();
    } catch (const exception::Exception& e) {
        return "error " + e.getDescription();
    }
}

} // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::cerr << "usage: levelbot < requests (one 'SKILL PATH' a line)" << std::endl;
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The answers own the standard output; whatever the game writes there goes to the error stream.
    std::ostream answers(std::cout.rdbuf());
    std::cout.rdbuf(std::cerr.rdbuf());
    try {
        orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, false, false);
        config::load();
        media::load();
    } catch (const exception::Exception& e) {
        std::cerr << "levelbot: " << e.getDescription()
                  << " (run it from a folder that holds the game's dat/)" << std::endl;
        return 1;
    }
    std::string request;
    while (std::getline(std::cin, request))
        answers << answer(request) << std::endl;
    media::free();
    orvex::close();
    std::cout.rdbuf(answers.rdbuf());
    return 0;
}
