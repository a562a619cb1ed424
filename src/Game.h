#ifndef SRC_GAME_H
#define SRC_GAME_H

#include "framework/etc/Timer.h"
#include "framework/gfx/ColorFading.h"
#include "src/Gui.h"
#include "src/Highscore.h"
#include "src/Mainmenu.h"
#include "src/config.h"

class Level;
class Pause;

// The game's driver. Constructing it plays the whole game, from loading to the player's quit in the
// main menu; every screen runs its own frame loop. Destroying it releases the sounds and fonts, which
// must go while audio and fonts are still open.
class Game {
public:
    Game();
    ~Game();

private:
    Game(const Game&);
    Game& operator=(const Game&);

    void Init();
    void MainIntro();
    void MainLoop();
    void MainQuit();
    void RunMainmenu();

    void LevelLoop(Level& level);
    void LevelHandlePause(Level& level, Pause& pause);
    void LevelDrawUiMain(Level& level);
    void LevelDrawUiPause(Level& level, Pause& pause);
    // The run's difficulty is the one chosen in the menu: a run that loaded no level has no other.
    void HandleHighscore(Level& level, LEVEL_DIFFICULTY difficulty);

    void LevelSceneIntro(Level& level);
    void LevelSceneSuccess(Level& level);
    void LevelSceneFailure(Level& level);
    void LevelSceneQuit(Level& level);
    // `saved` false: the screen also says that the tables could not be saved.
    void LevelSceneNewHighscore(Level& level, bool saved);

    // Starts the other of the two music tracks; also the music player's track-finished callback.
    static void playNextMusicTrack();

    // Never drawn: its alpha only times the ends of the menu and of the scenes.
    gfx::ColorFading fading;
    Highscore highscore;
    Gui gui;
    // The scenes' clock, paused with the level.
    Timer timer;
    Mainmenu mainmenu;
};

#endif
