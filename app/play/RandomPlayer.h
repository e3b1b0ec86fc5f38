#pragma once

#include "app/play/Script.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace velorine::play {

class Inspector;

// The random players' one generator of script lines. It looks at what is on
// screen and picks the next line: a tap on an item button or a door, a walk
// to something drawn in her world, a tap along her floor or on a tool in the
// bar, a pan, a wait. The monkey's mix adds every other button (HUD,
// overlays, screens), taps and drags anywhere, touches left hanging and
// stray host messages.
//
// It draws from a generator of its own: the game's draws must not depend on
// how many the player made, or its lines would not replay the play.
class RandomPlayer {
public:
    enum class Bias {
        LEVEL,  // stays in the level being played: no HUD, no speed, no host
        MONKEY, // anything a stranger's fingers and a host can do
    };

    RandomPlayer(uint32_t seed, Bias bias, const Inspector& inspector);

    // The next line, for the screen as it is now.
    Command next();

private:
    int uniform(int lo, int hi);
    bool chance(double p);
    Command waitLine(int frames) const;
    Command tapLine(engine::Vec2 p) const;
    Command dragLine(engine::Vec2 from, engine::Vec2 to, int frames) const;
    Command touchLine(Command::Kind kind, engine::Vec2 p) const;
    Command hostLine(int n) const;
    engine::Vec2 anywhere();
    // Level lines; false when the level is not on screen.
    bool levelLine(Command& c);
    bool monkeyLine(Command& c);
    bool panLine(Command& c);

    std::mt19937 mRandom;
    Bias mBias;
    const Inspector& mInspector;
    // Frames to wait before the next line: she is given time to walk there
    // or to go through the door.
    int mThen = 0;
    // World buttons tapped so far, by name and her room: the untried ones
    // are the likelier way on.
    std::set<std::string> mTapped;
    // The way she is being taken, +1 right or -1 left: pans and walks keep
    // to it for a while, or a wide world is never crossed.
    int mHeading = 1;
    // Where she was on screen when the last pan was made: a pan that did not
    // move her hit the end of the world, and the heading turns.
    bool mPanned = false;
    engine::Vec2 mPanFeet;
};

// The text of a line RandomPlayer makes, as parseScript reads it back.
std::string scriptLine(const Command& c);

} // namespace velorine::play
