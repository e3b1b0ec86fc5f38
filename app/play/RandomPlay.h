#pragma once

#include "app/play/RandomPlayer.h"
#include "app/play/Script.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace velorine::play {

// One seeded random play, headless: a script played first, then lines from
// a RandomPlayer until the play ends.
struct RandomPlayPlan {
    Script prefix;
    std::string dataFrom; // the fresh store starts as a copy of it ("": empty)
    std::string clock;    // "YYYY-MM-DD HH:MM:SS" at launch
    unsigned seed = 1;    // the game's generator
    uint32_t playerSeed = 1;
    RandomPlayer::Bias bias = RandomPlayer::Bias::MONKEY;
    int events = 0;         // random lines at most (0: no limit)
    unsigned maxFrames = 0; // frames at most (0: no limit)
    // Level plays: the level played (the play ends when it is won, lost or
    // left) and the frames of random play with nothing new that make a dead end.
    int level = 0;
    unsigned quietFrames = 0;
};

struct RandomPlayResult {
    enum class End { EVENTS, FRAMES, WON, LOST, LEFT, DEAD_END, SCRIPT_FAILED, GAME_ENDED };
    End end = End::GAME_ENDED;
    unsigned frames = 0;
    int events = 0;
    // Dead end: lines of the play (script and random) that lead into it.
    std::size_t cut = 0;
    std::string state; // where she is and what she holds
    // `expect` lines that hold there, for the end of a script into it.
    std::vector<std::string> expects;
    std::string lastNew; // the last new thing before the quiet
    // Where she is once the quiet stretch is over: a climb or a door in
    // progress at the cut has ended by then.
    std::string stateAfter;
    std::string failure; // the script's, when it failed
};

class Inspector;

const char* endName(RandomPlayResult::End end);

// `expect` lines for the screen, her room, place and state, and the tools.
std::vector<std::string> stateExpects(const Inspector& inspector);

// `line` hears every random line as it starts, with the screen it is made for.
RandomPlayResult
runRandomPlay(const RandomPlayPlan& plan, engine::Application& app, std::function<void(int)> answerHost,
              const std::function<void(const std::string& line, const Inspector& before)>& line);

} // namespace velorine::play
