#include "app/play/RandomPlayer.h"

#include "adventure/Velorine.h"
#include "app/play/Inspector.h"
#include "bridge/StatusCodes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velorine::play {

namespace {

constexpr float kWidth = 800;
constexpr float kHeight = 480;

// The host numbers the game listens for, and a few it does not.
constexpr auto kAnswers = status::kAnswered;

engine::Vec2 rounded(engine::Vec2 p) {
    return {std::round(std::clamp(p.x, 1.0f, kWidth - 1)), std::round(std::clamp(p.y, 1.0f, kHeight - 1))};
}

} // namespace

RandomPlayer::RandomPlayer(uint32_t seed, Bias bias, const Inspector& inspector)
    : mRandom(seed), mBias(bias), mInspector(inspector) {}

// Not std::uniform_int_distribution: its draws differ between standard
// libraries, and a seed should name the same play everywhere.
int RandomPlayer::uniform(int lo, int hi) {
    const auto span = static_cast<uint32_t>(hi - lo) + 1;
    return lo + static_cast<int>(mRandom() % span);
}

bool RandomPlayer::chance(double p) {
    return static_cast<double>(mRandom()) < p * 4294967296.0;
}

Command RandomPlayer::waitLine(int frames) const {
    Command c;
    c.kind = Command::Kind::WAIT;
    c.count = frames;
    c.source = scriptLine(c);
    return c;
}

Command RandomPlayer::tapLine(engine::Vec2 p) const {
    return touchLine(Command::Kind::TAP, p);
}

Command RandomPlayer::dragLine(engine::Vec2 from, engine::Vec2 to, int frames) const {
    Command c;
    c.kind = Command::Kind::DRAG;
    from = rounded(from);
    to = rounded(to);
    c.x1 = from.x;
    c.y1 = from.y;
    c.x2 = to.x;
    c.y2 = to.y;
    c.count = frames;
    c.source = scriptLine(c);
    return c;
}

Command RandomPlayer::touchLine(Command::Kind kind, engine::Vec2 p) const {
    Command c;
    c.kind = kind;
    p = rounded(p);
    c.x1 = p.x;
    c.y1 = p.y;
    c.source = scriptLine(c);
    return c;
}

Command RandomPlayer::hostLine(int n) const {
    Command c;
    c.kind = Command::Kind::HOST;
    c.count = n;
    c.source = scriptLine(c);
    return c;
}

engine::Vec2 RandomPlayer::anywhere() {
    return {static_cast<float>(uniform(1, static_cast<int>(kWidth) - 1)),
            static_cast<float>(uniform(1, static_cast<int>(kHeight) - 1))};
}

bool RandomPlayer::panLine(Command& c) {
    // Mostly sideways, as the worlds are wide; sometimes up or down a floor.
    if (chance(0.2)) {
        mHeading = -mHeading;
    }
    // Dragging the world left shows what lies to her right.
    const float dx = static_cast<float>(uniform(100, 450) * (chance(0.8) ? -mHeading : mHeading));
    const float dy = chance(0.3) ? static_cast<float>(uniform(-300, 300)) : 0.0f;
    engine::Vec2 from;
    if (!mInspector.panStart({dx, dy}, from)) {
        return false;
    }
    c = dragLine(from, from + engine::Vec2(dx, dy), uniform(5, 15));
    return true;
}

bool RandomPlayer::levelLine(Command& c) {
    Velorine* hero = mInspector.heroine();
    engine::Vec2 feet;
    if (!hero || !mInspector.worldToScreen(hero->getPosition(), feet)) {
        return false;
    }
    const bool stuck = mPanned && feet.distance(mPanFeet) < 1;
    mPanned = false;
    if (stuck) {
        mHeading = -mHeading;
    }
    // A door or a ladder may leave her at the edge of the view or out of
    // it: bring her in first, as a player would, unless the world ends there.
    const bool inView = feet.x > 80 && feet.x < kWidth - 80 && feet.y > 60 && feet.y < kHeight - 120;
    if (!inView && !stuck && chance(0.8)) {
        const engine::Vec2 delta(std::clamp(kWidth / 2 - feet.x, -450.0f, 450.0f),
                                 std::clamp(kHeight / 3 - feet.y, -300.0f, 300.0f));
        engine::Vec2 from;
        if (mInspector.panStart(delta, from)) {
            c = dragLine(from, from + delta, 10);
            mPanned = true;
            mPanFeet = feet;
            return true;
        }
    }
    const auto buttons = mInspector.shownButtons();
    const std::string room = "@" + std::to_string(hero->getInSceneNum());
    std::vector<const Inspector::Button*> targets;
    std::vector<const Inspector::Button*> untried;
    for (const Inspector::Button& b : buttons) {
        if (b.place == Inspector::Place::WORLD) {
            targets.push_back(&b);
            if (!mTapped.count(b.name + room)) {
                untried.push_back(&b);
            }
        }
    }
    // A tap on her floor, a little above her feet, at `x` on screen; moved
    // off the HUD and the speed buttons, which the level player leaves alone.
    const auto floorAt = [&](float x) {
        engine::Vec2 p(x, feet.y + static_cast<float>(uniform(0, 40)));
        for (const Inspector::Button& b : buttons) {
            if (b.place != Inspector::Place::WORLD && b.box.containsPoint(rounded(p))) {
                p.y = b.box.getMinY() > kHeight / 2 ? b.box.getMinY() - 5 : b.box.getMaxY() + 5;
            }
        }
        return tapLine(p);
    };
    // Mostly, time for her to get there.
    const auto walkTime = [&](float x) {
        const float step = std::max(hero->getSpeedX(), 1.0f);
        return chance(0.8)
                   ? std::clamp(static_cast<int>(std::fabs(x - feet.x) / step) + uniform(5, 40), 20, 400)
                   : 0;
    };
    const int roll = uniform(0, 99);
    // Buttons all tried already mostly lead back where she has been: the
    // way on is more often a walk.
    if (roll < 25 && !targets.empty() && (!untried.empty() || chance(0.3))) {
        const auto& from = !untried.empty() && chance(0.75) ? untried : targets;
        const Inspector::Button* b =
            from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
        mTapped.insert(b->name + room);
        c = tapLine(b->centre);
        mThen = chance(0.6) ? uniform(30, 150) : 0;
        return true;
    }
    if (roll < 40) {
        const auto things = mInspector.worldThings();
        if (!things.empty()) {
            c = floorAt(things[static_cast<std::size_t>(uniform(0, static_cast<int>(things.size()) - 1))].x);
            mThen = walkTime(c.x1);
            return true;
        }
    }
    if (roll < 42) {
        const auto tools = mInspector.barTools();
        if (!tools.empty()) {
            c = tapLine(tools[static_cast<std::size_t>(uniform(0, static_cast<int>(tools.size()) - 1))]);
            return true;
        }
    }
    if (roll < 75) {
        // Half the walks go ahead, to the edge of the view that way.
        const int x = chance(0.5) ? uniform(10, static_cast<int>(kWidth) - 10)
                      : mHeading > 0
                          ? uniform(static_cast<int>(kWidth) * 3 / 4, static_cast<int>(kWidth) - 10)
                          : uniform(10, static_cast<int>(kWidth) / 4);
        c = floorAt(static_cast<float>(x));
        mThen = walkTime(c.x1);
        return true;
    }
    if (roll < 85 && panLine(c)) {
        mPanned = true;
        mPanFeet = feet;
        return true;
    }
    c = waitLine(uniform(10, 120));
    return true;
}

bool RandomPlayer::monkeyLine(Command& c) {
    const int roll = uniform(0, 99);
    if (roll < 25) {
        const auto buttons = mInspector.shownButtons();
        if (!buttons.empty()) {
            c = tapLine(
                buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))].centre);
            return true;
        }
    }
    if (roll < 40) {
        return levelLine(c);
    }
    if (roll < 52) {
        c = tapLine(anywhere());
        return true;
    }
    if (roll < 62) {
        const engine::Vec2 from = anywhere();
        const engine::Vec2 to =
            chance(0.5) ? anywhere() : from + engine::Vec2(uniform(-300, 300), uniform(-60, 60));
        c = dragLine(from, to, uniform(1, 30));
        return true;
    }
    if (roll < 67) {
        // Touches with no tap around them: a finger left down, moved, lifted
        // or taken away by the system.
        static constexpr Command::Kind kPhases[] = {Command::Kind::DOWN, Command::Kind::MOVE,
                                                    Command::Kind::UP, Command::Kind::CANCEL};
        c = touchLine(kPhases[uniform(0, 3)], anywhere());
        return true;
    }
    if (roll < 72) {
        c = hostLine(chance(0.7) ? kAnswers[uniform(0, 3)] : uniform(-3, 40));
        return true;
    }
    if (roll < 95) {
        c = waitLine(chance(0.7) ? uniform(1, 20) : uniform(20, 90));
        return true;
    }
    c = waitLine(uniform(120, 600));
    return true;
}

Command RandomPlayer::next() {
    if (mThen > 0) {
        const int frames = mThen;
        mThen = 0;
        return waitLine(frames);
    }
    Command c;
    if (mBias == Bias::MONKEY && monkeyLine(c)) {
        return c;
    }
    if (mBias == Bias::LEVEL && levelLine(c)) {
        return c;
    }
    // A fade or a screen between levels: let it pass.
    return waitLine(mBias == Bias::LEVEL ? 10 : uniform(1, 30));
}

std::string scriptLine(const Command& c) {
    const auto point = [](float x, float y) { return formatNumber(x) + " " + formatNumber(y); };
    switch (c.kind) {
    case Command::Kind::WAIT:
        return "wait " + std::to_string(c.count);
    case Command::Kind::TAP:
        return "tap " + point(c.x1, c.y1);
    case Command::Kind::DRAG:
        return "drag " + point(c.x1, c.y1) + " " + point(c.x2, c.y2) + " " + std::to_string(c.count);
    case Command::Kind::HOST:
        return "host " + std::to_string(c.count);
    case Command::Kind::DOWN:
        return "down " + point(c.x1, c.y1);
    case Command::Kind::MOVE:
        return "move " + point(c.x1, c.y1);
    case Command::Kind::UP:
        return "up " + point(c.x1, c.y1);
    case Command::Kind::CANCEL:
        return "cancel " + point(c.x1, c.y1);
    default:
        // Lines of a script given to play first keep their own text.
        return c.source;
    }
}

} // namespace velorine::play
