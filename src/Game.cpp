#include "src/Game.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Frame.h"
#include "framework/gfx/gfx.h"
#include "framework/input/Input.h"
#include "src/EndScene.h"
#include "src/IntroScene.h"
#include "src/Level.h"
#include "src/NewHighscoreScene.h"
#include "src/Pause.h"
#include "src/Slide.h"
#include "src/media.h"
#include "src/pause_buttons.h"

#include <functional>
#include <optional>
#include <string>

namespace {

using Point = geo::Point<int>;

// The frame loop the screens share: input, the screen's own step and drawing, the fade when the screen
// waits on one, the flip; until the screen is done after a frame, so the frame that ends it is shown.
void runFrames(gfx::Fading* fade, bool clear, const std::function<void()>& frame,
               const std::function<bool()>& done) {
    do {
        input::Input::update();
        frame();
        if (fade != nullptr)
            fade->update();
        gfx::flip(clear);
    } while (!done());
}

// A level scene's frames on the scene clock: `frame` moves the level on in its scene state and steps the
// scene, and says whether it has reached its end. `start` runs after the clock's first update.
void runLevelScene(Level& level, Gui& gui, Timer& clock, gfx::Fading& fade,
                   const std::function<void()>& start, const std::function<bool()>& frame) {
    // So that the first frame measures only its own time.
    clock.update();
    if (start)
        start();
    bool ended = false;
    runFrames(
        &fade, false,
        [&] {
            clock.update();
            ended = frame();
            level.draw();
            gui.draw(level);
        },
        [&] { return ended; });
}

// The scene that ends a level, from its start once the scene clock has had its first update.
void runEndScene(Level& level, Gui& gui, Timer& clock, gfx::Fading& fade, LEVEL_STATE scene) {
    std::optional<EndScene> end;
    runLevelScene(
        level, gui, clock, fade, [&] { end.emplace(level, fade, clock, scene); },
        [&] { return end->frame(clock); });
}

// The intro's splashes, in the order they come.
enum class SplashPhase {
    FIRST_SLIDES_IN,
    FIRST_RESTS,
    SECOND_SLIDES_IN,
    SECOND_RESTS,
    SECOND_SLIDES_OUT,
    OVER
};

bool isResting(SplashPhase phase) {
    return phase == SplashPhase::FIRST_RESTS || phase == SplashPhase::SECOND_RESTS;
}

SplashPhase after(SplashPhase phase) {
    return static_cast<SplashPhase>(static_cast<int>(phase) + 1);
}

struct Run {
    const char* path_base;
    LEVEL_DIFFICULTY difficulty;
};

// Indexed by MAINMENU_SUB_SELECTION.
const Run RUNS[MAINMENU_SUB_END] = {
    {"dat/level/easy_", LEVEL_EASY},
    {"dat/level/medium_", LEVEL_MEDIUM},
    {"dat/level/hard_", LEVEL_HARD},
};

const Run& runOf(u32 subselection) {
    if (subselection >= MAINMENU_SUB_END)
        throw exception::Exception() << "No difficulty for menu entry '" << subselection << "'";
    return RUNS[subselection];
}

bool endsLevelLoop(LEVEL_STATE state) {
    return state == LEVEL_SCENE_SUCCESS || state == LEVEL_SCENE_FAILURE || state == LEVEL_SCENE_QUIT;
}

} // namespace

Game::Game() {
    Init();
    MainIntro();
    MainLoop();
    // Every sound effect stops; the music plays on until the framework closes the audio device.
    audio::SoundPlayer::halt();
    MainQuit();
}

Game::~Game() {
    media::free();
}

void Game::Init() {
    config::load();
    media::load();
    highscore.load();
    gui.load();
    fading.load(gfx::Color(gfx::WHITE), FADING_TIME, gfx::FADE_NOT);
}

void Game::MainIntro() {
    // The two splashes slide in from the right, each resting in full view, and the second uncovers the
    // menu: the slide is the first splash's offset in screen widths, one screen further left each time.
    Timer clock;
    Slide offset(1.0, 0.0, SPLASH_SPEED);
    SplashPhase phase = SplashPhase::FIRST_SLIDES_IN;
    runFrames(
        nullptr, true,
        [&] {
            clock.update();
            if (isResting(phase)) {
                if (clock.getElapsed() >= SPLASH_TIME)
                    phase = after(phase);
            } else if (offset.step(clock)) {
                // On its place, whether it arrived or rounding stopped it short.
                offset = Slide(offset.getTarget(), offset.getTarget() - 1, SPLASH_SPEED);
                clock.reset();
                phase = after(phase);
            }
            if (phase == SplashPhase::SECOND_SLIDES_OUT || phase == SplashPhase::OVER)
                mainmenu.draw(highscore);
            for (u32 i = 0; i < 2; ++i)
                media::gfx::splash::splash[i].drawByCorner(
                    Point(static_cast<int>(i * SCREEN_WIDTH + SCREEN_WIDTH * offset.getValue()), 0), nullptr);
        },
        [&] { return phase == SplashPhase::OVER; });
}

void Game::MainLoop() {
    audio::MusicPlayer::setTrackFinishedCallback(&Game::playNextMusicTrack);
    playNextMusicTrack();
    for (;;) {
        Level level;
        mainmenu.clear();
        RunMainmenu();
        if (mainmenu.getMainSelection() != MAINMENU_START)
            return;
        const Run& run = runOf(mainmenu.getSubSelection());
        gui.clear();
        for (u32 number = DEBUG_STARTLEVEL;; ++number) {
            const Path path(run.path_base + std::to_string(number) + ".tmx");
            if (!path.exists())
                break;
            // A level that fails to load ends the program, but not before the run's score is offered to its
            // table. Checking every level before the run starts would load each of them twice, their images
            // too, and could still not vouch for a file that changes meanwhile.
            try {
                level.load(path, run.difficulty, number);
            } catch (const exception::Exception&) {
                HandleHighscore(level, run.difficulty);
                throw;
            }
            LevelSceneIntro(level);
            level.getMultiplier().run();
            LevelLoop(level);
            level.getMultiplier().pause();
            const LEVEL_STATE state = level.getState();
            if (state == LEVEL_SCENE_SUCCESS)
                LevelSceneSuccess(level);
            else if (state == LEVEL_SCENE_FAILURE)
                LevelSceneFailure(level);
            else if (state == LEVEL_SCENE_QUIT)
                LevelSceneQuit(level);
            if (state == LEVEL_SCENE_FAILURE || state == LEVEL_SCENE_QUIT)
                break;
        }
        HandleHighscore(level, run.difficulty);
    }
}

void Game::MainQuit() {}

void Game::RunMainmenu() {
    // After a run the fade was left at full alpha.
    if (fading.getAlpha() != 0)
        fading.forceStart(gfx::FADE_OUT);
    runFrames(
        &fading, false,
        [&] {
            mainmenu.update();
            if (mainmenu.isSelectionDone() && fading.getType() != gfx::FADE_IN)
                fading.forceStart(gfx::FADE_IN);
            mainmenu.draw(highscore);
        },
        [&] { return mainmenu.isSelectionDone() && fading.isDone(); });
}

void Game::LevelLoop(Level& level) {
    Pause pause;
    for (;;) {
        input::Input::update();
        level.update();
        if (endsLevelLoop(level.getState()))
            return;
        LevelHandlePause(level, pause);
        level.draw();
        LevelDrawUiMain(level);
        LevelDrawUiPause(level, pause);
        fading.update();
        gfx::flip(false);
    }
}

void Game::LevelHandlePause(Level& level, Pause& pause) {
    pause_buttons::handle(level, pause, timer);
}

void Game::LevelDrawUiMain(Level& level) {
    gui.draw(level);
}

void Game::LevelDrawUiPause(Level& level, Pause& pause) {
    if (level.getState() != LEVEL_PAUSED)
        return;
    pause.update();
    gfx::Animation& box = media::gfx::pause::box;
    box.drawByCenter(Point(PAUSE_BOX_MIDDLE_X, PAUSE_BOX_MIDDLE_Y), nullptr);
    // Summed in double with the frames' heights, so that no sum can overflow.
    const double x = PAUSE_BOX_MIDDLE_X;
    double y =
        static_cast<double>(PAUSE_BOX_MIDDLE_Y) - box.getCurrentFrameConst().height / 2 + PAUSE_BOX_FIRST_Y;
    for (u32 s = 0; s < PAUSE_SELECTION_END; ++s) {
        gfx::Animation& choice = media::gfx::pause::selection[s][pause.getSelection() == s ? 1 : 0];
        choice.drawByCenter(geo::Point<double>(x, y), nullptr);
        y += static_cast<double>(choice.getCurrentFrameConst().height) + PAUSE_BOX_DISTANCE_Y;
    }
}

void Game::HandleHighscore(Level& level, LEVEL_DIFFICULTY difficulty) {
    const std::optional<bool> saved = NewHighscoreScene::offer(highscore, difficulty, level.getScore());
    if (saved)
        LevelSceneNewHighscore(level, *saved);
}

void Game::LevelSceneIntro(Level& level) {
    IntroScene scene(level);
    fading.setType(gfx::FADE_OUT);
    runLevelScene(level, gui, timer, fading, nullptr, [&] { return scene.frame(timer); });
    level.setState(LEVEL_PLAYING);
}

void Game::LevelSceneSuccess(Level& level) {
    runEndScene(level, gui, timer, fading, LEVEL_SCENE_SUCCESS);
}

void Game::LevelSceneFailure(Level& level) {
    runEndScene(level, gui, timer, fading, LEVEL_SCENE_FAILURE);
}

void Game::LevelSceneQuit(Level& level) {
    runEndScene(level, gui, timer, fading, LEVEL_SCENE_QUIT);
}

void Game::LevelSceneNewHighscore(Level& level, bool saved) {
    NewHighscoreScene scene(level.getScore(), saved, fading);
    bool ended = false;
    runFrames(
        &fading, true,
        [&] {
            ended = scene.frame();
            scene.draw();
        },
        [&] { return ended; });
}

void Game::playNextMusicTrack() {
    static s32 current_track = -1;
    current_track = current_track + 1 > 1 ? 0 : current_track + 1;
    audio::MusicPlayer::play(&media::music::track[current_track], 0);
}
