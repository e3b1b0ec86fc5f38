#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/Puzzle.h"
#include "actors/PuzzleBoard.h"
#include "adventure/Velorine.h"
#include "engine/core/MenuItem.h"
#include "engine/services/Device.h"
#include "tests/actors/ActorsFixture.h"

namespace {

// Cells by index, row by row from the top left; 0 in a board picture is the
// empty cell.
using Picture = std::vector<int>;

// The maze reduced to its cells, for searching a crossing: each cell holds a
// block type (0 for the gap), and her moves and the slides follow the
// board's rules (PuzzleBoard): she walks through facing openings, climbs
// from a ladder block to an open floor above it or back, never enters the
// deadly block, and a block she stands in never slides.
struct Maze {
    static constexpr int kCells = PuzzleBoard::kRows * PuzzleBoard::kCols;
    static constexpr int kEntry = -1;
    using Cells = std::array<int, kCells>;
    struct Sides {
        bool up = false, down = false, right = false, left = false, ladder = false;
    };
    std::array<Sides, 9> sides{};

    static int row(int i) { return i / PuzzleBoard::kCols; }
    static int col(int i) { return i % PuzzleBoard::kCols; }

    bool enterable(int type) const { return type != 0 && type != Puzzle::kDeadlyType; }
    // Whether she can go from a block of type `from` to the neighbouring
    // block of type `to`, lying `step` cells further on.
    bool passes(int from, int to, int step) const {
        const Sides& a = sides[static_cast<std::size_t>(from)];
        const Sides& b = sides[static_cast<std::size_t>(to)];
        switch (step) {
        case 1:
            return a.right && b.left;
        case -1:
            return a.left && b.right;
        case PuzzleBoard::kCols:
            return a.down && b.ladder;
        default:
            return a.ladder && b.down;
        }
    }
    static std::uint64_t key(const Cells& c) {
        std::uint64_t k = 0;
        for (int t : c) {
            k = k * 16 + static_cast<std::uint64_t>(t);
        }
        return k;
    }

    static int holeOf(const Cells& c) {
        return static_cast<int>(std::find(c.begin(), c.end(), 0) - c.begin());
    }
    static bool adjacent(int a, int b) {
        return (std::abs(a - b) == 1 && row(a) == row(b)) || std::abs(a - b) == PuzzleBoard::kCols;
    }

    // Slides the block in `from` to `target` without moving the one in
    // `fixed`: a search over where that block and the gap are, since the
    // other blocks only make way. The boards after each slide, or none.
    static std::optional<Cells> bring(const Cells& start, int fixed, int from, int target, int& slides) {
        using State = std::pair<int, int>; // the block's cell, the gap's cell
        std::map<State, State> came;
        std::queue<State> todo;
        const State first{from, holeOf(start)};
        came[first] = first;
        todo.push(first);
        std::optional<State> end;
        while (!todo.empty() && !end) {
            const auto [at, gap] = todo.front();
            todo.pop();
            for (int q = 0; q < kCells; ++q) {
                if (q == fixed || !adjacent(q, gap)) {
                    continue;
                }
                const State next{q == at ? gap : at, q};
                if (came.emplace(next, State{at, gap}).second) {
                    if (next.first == target) {
                        end = next;
                        break;
                    }
                    todo.push(next);
                }
            }
        }
        if (!end) {
            return std::nullopt;
        }
        std::vector<int> gaps;
        for (State st = *end; st != first; st = came[st]) {
            gaps.push_back(st.second);
        }
        Cells c = start;
        for (auto it = gaps.rbegin(); it != gaps.rend(); ++it) {
            std::swap(c[static_cast<std::size_t>(*it)], c[static_cast<std::size_t>(holeOf(c))]);
        }
        slides += static_cast<int>(gaps.size());
        return c;
    }

    // From where she stands (a cell, or the entry left of the top row), on to
    // the exit right of the bottom row; counts the slides it takes.
    bool cross(const Cells& c, int at, std::set<std::pair<int, std::uint64_t>>& tried, int& slides,
               int depth = 0) const {
        constexpr int kLast = kCells - 1;
        if (at == kLast && sides[static_cast<std::size_t>(c[kLast])].right) {
            return true;
        }
        // Her way is bounded: across and down the board is about a dozen cells.
        if (depth > 24 || tried.size() > 100000 || !tried.insert({at, key(c)}).second) {
            return false;
        }
        std::vector<std::pair<int, int>> ways; // (cell, step)
        if (at == kEntry) {
            ways.emplace_back(0, 0);
        } else {
            for (int step : {1, PuzzleBoard::kCols, -PuzzleBoard::kCols, -1}) {
                const int to = at + step;
                if (to >= 0 && to < kCells && (std::abs(step) != 1 || row(to) == row(at))) {
                    ways.emplace_back(to, step);
                }
            }
        }
        // Each block that lets her on is a way of its own: which one she
        // steps into decides where she can go next.
        for (const auto& [to, step] : ways) {
            for (int from = 0; from < kCells; ++from) {
                const int type = c[static_cast<std::size_t>(from)];
                const bool fits = from != at && enterable(type) &&
                                  (at == kEntry ? sides[static_cast<std::size_t>(type)].left
                                                : passes(c[static_cast<std::size_t>(at)], type, step));
                if (!fits) {
                    continue;
                }
                int used = 0;
                std::optional<Cells> next =
                    from == to ? std::optional<Cells>(c) : bring(c, at, from, to, used);
                if (next && cross(*next, to, tried, used, depth + 1)) {
                    slides += used;
                    return true;
                }
            }
        }
        return false;
    }
};

class PuzzleTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        useFixture(std::string(VELORINE_ACTORS_FIXTURES) + "/mech", "mech", 512);
        board = std::make_unique<PuzzleBoard>();
    }

    void TearDown() override {
        velorine.reset();
        board.reset();
        ActorsTest::TearDown();
    }

    // Lays the blocks out as pictured; numbers go up cell by cell.
    void lay(const Picture& types) {
        int num = 0;
        for (int i = 0; i < static_cast<int>(types.size()); ++i) {
            if (types[static_cast<std::size_t>(i)] == 0) {
                continue;
            }
            Puzzle* p = Puzzle::create(types[static_cast<std::size_t>(i)]);
            ASSERT_NE(p, nullptr);
            p->setPosition(PuzzleBoard::cellCenter(i));
            p->setActionManager(actions);
            world->addChild(p);
            board->addPuzzle(++num, p);
            atCell[i] = p;
        }
        driver.step();
        driver.clearRecordedAudio();
    }

    // Every cell filled but `empty`, all with type 6.
    void layAllBut(int empty) {
        Picture types(15, 6);
        types[static_cast<std::size_t>(empty)] = 0;
        lay(types);
    }

    void heroine(const engine::Vec2& feet, int dir = 1) {
        velorine = Velorine::create(feet, actions, dir);
        ASSERT_NE(velorine, nullptr);
        velorine->addToDisplay(world, 2);
        driver.step();
        ASSERT_EQ(velorine->getRect().size, engine::Size(60, 120));
    }

    engine::Vec2 cell(int i) const { return PuzzleBoard::cellCenter(i); }

    std::unique_ptr<PuzzleBoard> board;
    std::unique_ptr<Velorine> velorine;
    std::map<int, Puzzle*> atCell;
};

TEST_F(PuzzleTest, EachTypeHasItsOpeningsAndLadder) {
    struct Case {
        int type;
        bool up, down, right, left, ladder;
    };
    const Case cases[] = {
        {1, false, false, true, false, false}, {2, false, true, true, false, false},
        {3, false, false, false, true, false}, {4, true, false, false, true, true},
        {5, false, false, true, true, false},  {6, false, false, true, true, false},
        {7, false, true, false, true, false},  {8, true, false, true, false, true},
        {0, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        Puzzle* p = Puzzle::create(c.type);
        ASSERT_NE(p, nullptr) << c.type;
        EXPECT_EQ(p->getPuzzleType(), c.type);
        EXPECT_EQ(p->getUpCross(), c.up) << c.type;
        EXPECT_EQ(p->getDownCross(), c.down) << c.type;
        EXPECT_EQ(p->getRightCross(), c.right) << c.type;
        EXPECT_EQ(p->getLeftCross(), c.left) << c.type;
        EXPECT_EQ(p->getLadder() != nullptr, c.ladder) << c.type;
        EXPECT_EQ(p->getLadderBtn() != nullptr, c.ladder) << c.type;
        EXPECT_EQ(p->getCanDragDir(), 0);
        EXPECT_TRUE(p->getCanDragUp() && p->getCanDragDown() && p->getCanDragLeft() && p->getCanDragRight());
        EXPECT_FALSE(p->getIsMoving());
        if (c.ladder) {
            EXPECT_EQ(p->getLadder()->getParent(), p);
            EXPECT_FLOAT_EQ(p->getLadder()->getScale(), 1.1f);
            ASSERT_NE(p->getLadderBtn()->getParent(), nullptr);
            EXPECT_EQ(p->getLadderBtn()->getParent()->getParent(), p);
            EXPECT_EQ(p->getLadderBtn()->getParent()->getPosition(), engine::Vec2(0, 0));
            EXPECT_FALSE(p->getLadderBtn()->isVisible());
        }
    }
    // No frame named for the type.
    EXPECT_EQ(Puzzle::create(12), nullptr);
}

TEST_F(PuzzleTest, SidePointsLieTenOutsideTheBox) {
    lay({0, 0, 0, 0, 0, 0, 6});
    Puzzle* p = atCell[6];
    EXPECT_EQ(p->getUpPos(), engine::Vec2(529.5f, 635.0f));
    EXPECT_EQ(p->getDownPos(), engine::Vec2(529.5f, 376.0f));
    EXPECT_EQ(p->getLeftPos(), engine::Vec2(400.0f, 505.5f));
    EXPECT_EQ(p->getRightPos(), engine::Vec2(659.0f, 505.5f));
}

TEST_F(PuzzleTest, TheLadderButtonPostsItsClimbCode) {
    lay({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4});
    Puzzle* p = atCell[10];
    p->getLadderBtn()->setVisible(true);
    // Its place in the block, (200, 120), from the block's lower-left corner.
    driver.tap({171.0f + 200.0f, 147.0f + 120.0f});
    Heard click = heard("clickPuzzleBtn");
    EXPECT_EQ(click.count, 1);
    EXPECT_TRUE(click.hasData);
    EXPECT_EQ(click.value, 1);

    p->setMoveDir(-1);
    p->callback();
    click = heard("clickPuzzleBtn");
    EXPECT_EQ(click.count, 2);
    EXPECT_EQ(click.value, -1);
}

TEST_F(PuzzleTest, TheShuffleIsRepeatableAndEveryBlockNextToTheGapCanMoveIntoIt) {
    for (uint32_t seed : {1u, 7u, 2024u}) {
        std::vector<std::pair<int, engine::Vec2>> first;
        for (int round = 0; round < 2; ++round) {
            board = std::make_unique<PuzzleBoard>();
            world->removeAllChildren();
            engine::Device::seed(seed);
            board->initPuzzle(world, actions);
            const auto& puzzles = board->getPuzzles();
            ASSERT_EQ(puzzles.size(), 14u);
            std::vector<std::pair<int, engine::Vec2>> layout;
            for (const auto& [num, p] : puzzles) {
                EXPECT_EQ(p->getParent(), world);
                layout.emplace_back(p->getPuzzleType(), p->getPosition());
            }
            if (round == 0) {
                first = layout;
            } else {
                EXPECT_EQ(layout, first) << seed;
            }
        }
        std::map<int, int> types;
        std::vector<bool> filled(15, false);
        for (const auto& [type, pos] : first) {
            ++types[type];
            int at = -1;
            for (int i = 0; i < 15; ++i) {
                if (cell(i) == pos) {
                    at = i;
                }
            }
            ASSERT_GE(at, 0) << seed;
            EXPECT_FALSE(filled[static_cast<std::size_t>(at)]) << seed;
            filled[static_cast<std::size_t>(at)] = true;
        }
        EXPECT_EQ(types[6], 2);
        EXPECT_EQ(types[7], 2);
        EXPECT_EQ(types[8], 2);
        EXPECT_EQ(types[1] + types[2] + types[3] + types[4] + types[5], 8);
        int empty = 0;
        while (filled[static_cast<std::size_t>(empty)]) {
            ++empty;
        }

        board->checkPuzzleCanDrag();
        const engine::Vec2 gap = cell(empty);
        for (const auto& [num, p] : board->getPuzzles()) {
            const engine::Vec2 to = gap - p->getPosition();
            int expected = 0;
            if (to == engine::Vec2(0, 239)) {
                expected = 1;
            } else if (to == engine::Vec2(239, 0)) {
                expected = 2;
            } else if (to == engine::Vec2(0, -239)) {
                expected = 3;
            } else if (to == engine::Vec2(-239, 0)) {
                expected = 4;
            }
            EXPECT_EQ(p->getCanDragDir(), expected) << "seed " << seed << " block " << num;
        }
    }
}

TEST_F(PuzzleTest, OnlyTheGapsNeighboursGetADirection) {
    struct Case {
        int empty;
        std::map<int, int> dirs; // cell -> direction
    };
    const Case cases[] = {
        {0, {{1, 4}, {5, 1}}},
        {7, {{2, 3}, {6, 2}, {8, 4}, {12, 1}}},
        {14, {{9, 3}, {13, 2}}},
    };
    for (const Case& c : cases) {
        board = std::make_unique<PuzzleBoard>();
        world->removeAllChildren();
        atCell.clear();
        layAllBut(c.empty);
        board->checkPuzzleCanDrag();
        // Twice: the flags start afresh each time.
        board->checkPuzzleCanDrag();
        for (const auto& [i, p] : atCell) {
            const auto it = c.dirs.find(i);
            EXPECT_EQ(p->getCanDragDir(), it == c.dirs.end() ? 0 : it->second)
                << "gap " << c.empty << " cell " << i;
        }
    }
}

TEST_F(PuzzleTest, SwipesSlideABlockIntoTheGapOrAreRefused) {
    struct Case {
        const char* what;
        int cell;
        engine::Vec2 swipe;
        bool slides;
    };
    const Case cases[] = {
        {"a tap of exactly 10", 6, {10, 0}, false},
        {"right, into the gap", 6, {11, 0}, true},
        {"away from the gap", 6, {-30, 0}, false},
        {"diagonal counts as vertical", 6, {20, 20}, false},
        {"diagonal up, into the gap", 12, {20, 20}, true},
        {"down, into the gap", 2, {5, -40}, true},
        {"left, into the gap", 8, {-40, 39}, true},
    };
    for (const Case& c : cases) {
        board = std::make_unique<PuzzleBoard>();
        world->removeAllChildren();
        atCell.clear();
        layAllBut(7);
        Puzzle* p = atCell[c.cell];
        const engine::Vec2 begin = cell(c.cell);
        ASSERT_TRUE(board->selectPuzzle(begin, engine::Rect(0, 0, 10, 10))) << c.what;
        EXPECT_EQ(board->getDragPuzzle(), p);
        EXPECT_EQ(board->slidePuzzle(begin, begin + c.swipe), c.slides) << c.what;
        if (!c.slides) {
            EXPECT_EQ(board->getDragPuzzle(), nullptr) << c.what;
            driver.step(40);
            EXPECT_EQ(p->getPosition(), cell(c.cell)) << c.what;
            EXPECT_TRUE(audio("playEffect").empty()) << c.what;
            continue;
        }
        EXPECT_TRUE(p->getIsMoving()) << c.what;
        ASSERT_EQ(audio("playEffect").size(), 1u);
        EXPECT_EQ(audio("playEffect")[0].file, "sound/puzzleSound.wav");
        EXPECT_FALSE(audio("playEffect")[0].loop);
        driver.step(frames(0.5f) - 1);
        EXPECT_TRUE(p->getIsMoving()) << c.what;
        driver.step(1);
        EXPECT_EQ(p->getPosition(), cell(7)) << c.what;
        EXPECT_FALSE(p->getIsMoving()) << c.what;
        EXPECT_EQ(board->getDragPuzzle(), nullptr) << c.what;
        driver.clearRecordedAudio();
    }
}

TEST_F(PuzzleTest, ABlockCannotBeTakenUnderTheHeroineNorDuringASlide) {
    layAllBut(7);
    // Not next to the gap.
    EXPECT_FALSE(board->selectPuzzle(cell(0), engine::Rect(0, 0, 10, 10)));
    // She stands at the edge of the block left of the gap.
    const engine::Rect her(640, 400, 60, 120);
    EXPECT_FALSE(board->selectPuzzle(cell(6), her));
    EXPECT_EQ(board->getDragPuzzle(), nullptr);

    setSpeed(2.0f);
    ASSERT_TRUE(board->selectPuzzle(cell(8), engine::Rect(0, 0, 10, 10)));
    ASSERT_TRUE(board->slidePuzzle(cell(8), cell(8) + engine::Vec2(-50, 0)));
    driver.step(5);
    EXPECT_FALSE(board->selectPuzzle(cell(12), engine::Rect(0, 0, 10, 10)));
    EXPECT_EQ(board->getDragPuzzle(), atCell[8]);
    // A touch ending meanwhile is left to the heroine, the slide goes on.
    EXPECT_FALSE(board->slidePuzzle(cell(12), cell(12) + engine::Vec2(0, 50)));
    EXPECT_EQ(board->getDragPuzzle(), atCell[8]);
    // At twice the speed the slide takes half the frames.
    driver.step(frames(0.5f) - 5);
    EXPECT_EQ(atCell[8]->getPosition(), cell(7));
    EXPECT_EQ(board->getDragPuzzle(), nullptr);
    EXPECT_TRUE(board->selectPuzzle(cell(9), engine::Rect(0, 0, 10, 10)));
}

TEST_F(PuzzleTest, SheWalksOnlyAlongTheCorridors) {
    struct Case {
        const char* what;
        Picture types;
        engine::Vec2 feet;
        int dir;
        float dx;
        float allowed;
    };
    // dx is signed: walking left it is negative. Top row feet at 640, so her middle (700) is in the top row
    // and the entry.
    const Case cases[] = {
        {"inside an open block", {1, 3}, {350, 640}, 1, 4, 4},
        {"to the dead end of a block", {1, 3}, {600, 640}, 1, 4, 4},
        {"past the dead end (114.5 > 113)", {1, 3}, {610, 640}, 1, 4, 0},
        {"back left past a closed side", {6, 1}, {420, 640}, -1, -4, 0},
        {"into a block through its open side", {1, 3}, {377, 640}, 1, 4, 4},
        {"into a block through a closed side", {1, 2}, {377, 640}, 1, 4, 0},
        {"into the gap", {1, 0}, {377, 640}, 1, 4, 0},
        {"out to the entry", {6, 6}, {200, 640}, -1, -4, -4},
        {"out of the board off the entry", {6, 6, 6, 6, 6, 6}, {200, 400}, -1, -4, 0},
        {"out to the exit", {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, {1330, 150}, 1, 10, 10},
        {"facing nowhere", {1}, {5000, 5000}, 0, 4, 4},
    };
    for (const Case& c : cases) {
        board = std::make_unique<PuzzleBoard>();
        velorine.reset();
        world->removeAllChildren();
        atCell.clear();
        lay(c.types);
        heroine(c.feet, c.dir == 0 ? 1 : c.dir);
        if (c.dir == 0) {
            velorine->setDir(0);
        }
        velorine->setState(Velorine::kStateWalk);
        EXPECT_EQ(board->limitVelorineInPuzzle(*velorine, c.dx), c.allowed) << c.what;
        EXPECT_EQ(velorine->getState(), c.allowed == 0 ? Velorine::kStateIdle : Velorine::kStateWalk)
            << c.what;
    }
}

TEST_F(PuzzleTest, ASlidingBlockIsShutToHerAndNeverSlidesFromUnderHer) {
    // The top row: two open blocks, then the gap.
    lay({6, 6, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    heroine({377, 640});
    velorine->setState(Velorine::kStateWalk);
    ASSERT_EQ(board->limitVelorineInPuzzle(*velorine, 4), 4);

    // Swiped away just before she reaches it: she waits at its edge for the
    // whole slide, and then faces the gap.
    ASSERT_TRUE(board->selectPuzzle(cell(1), engine::Rect(0, 0, 10, 10)));
    ASSERT_TRUE(board->slidePuzzle(cell(1), cell(1) + engine::Vec2(50, 0), velorine->getRect()));
    for (int frame = 0; frame <= frames(0.5f); ++frame) {
        velorine->setState(Velorine::kStateWalk);
        EXPECT_EQ(board->limitVelorineInPuzzle(*velorine, 4), 0) << "frame " << frame;
        driver.step();
    }
    EXPECT_EQ(atCell[1]->getPosition(), cell(2));

    // Picked while she was clear of it, swiped once she has walked into it.
    ASSERT_TRUE(board->selectPuzzle(cell(2), engine::Rect(0, 0, 10, 10)));
    EXPECT_FALSE(
        board->slidePuzzle(cell(2), cell(2) + engine::Vec2(-50, 0), engine::Rect(700, 640, 60, 120)));
    EXPECT_EQ(board->getDragPuzzle(), nullptr);
    EXPECT_FALSE(atCell[1]->getIsMoving());
}

TEST_F(PuzzleTest, StandingInTheDeadlyBlockLosesTheLevel) {
    lay({0, 0, 0, 0, 0, 6, 5});
    heroine({290, 400});
    EXPECT_FALSE(board->checkPuzzle(*velorine));
    EXPECT_TRUE(audio("playEffect").empty());
    velorine->setPostionX(529);
    EXPECT_TRUE(board->checkPuzzle(*velorine));
    ASSERT_EQ(audio("playEffect").size(), 1u);
    EXPECT_EQ(audio("playEffect")[0].file, "sound/girlShout.wav");
}

TEST_F(PuzzleTest, TheLadderButtonShowsOnTheLadderAndAboveIt) {
    // A drop (7) above a ladder (8); ladder 4 elsewhere keeps its button.
    lay({7, 0, 0, 0, 0, 8, 0, 0, 0, 4});
    Puzzle* ladder = atCell[5];
    engine::MenuItemImage* btn = ladder->getLadderBtn();
    engine::MenuItemImage* other = atCell[9]->getLadderBtn();
    other->setVisible(true);

    // On the ladder: local (119, 14) of the block.
    heroine({290, 400});
    board->checkPuzzle(*velorine);
    EXPECT_TRUE(btn->isVisible());
    EXPECT_EQ(ladder->getMoveDir(), 1);
    EXPECT_TRUE(other->isVisible());

    // Beside it, in the same block.
    velorine->setPostionX(200);
    board->checkPuzzle(*velorine);
    EXPECT_FALSE(btn->isVisible());

    // In the drop above, the ladder's top just below her feet.
    velorine->setPostion({290, 630});
    board->checkPuzzle(*velorine);
    EXPECT_TRUE(btn->isVisible());
    EXPECT_EQ(ladder->getMoveDir(), -1);

    // Not while the ladder block slides.
    ladder->setIsMoving(true);
    board->checkPuzzle(*velorine);
    EXPECT_FALSE(btn->isVisible());
}

TEST_F(PuzzleTest, ClimbingGoesThroughAnOpenFloorAndFailsOtherwise) {
    struct Case {
        const char* what;
        Picture types;
        engine::Vec2 feet;
        int code;
        float dy; // after two seconds
    };
    const Case cases[] = {
        {"up into a drop", {7, 0, 0, 0, 0, 8}, {300, 400}, 1, 239},
        {"up under a closed floor", {6, 0, 0, 0, 0, 8}, {300, 400}, 1, 0},
        {"up into the gap", {0, 0, 0, 0, 0, 8}, {300, 400}, 1, 0},
        {"down the ladder", {7, 0, 0, 0, 0, 8}, {300, 630}, -1, -239},
    };
    for (const Case& c : cases) {
        board = std::make_unique<PuzzleBoard>();
        velorine.reset();
        world->removeAllChildren();
        atCell.clear();
        lay(c.types);
        heroine(c.feet);
        board->climb(*velorine, c.code);
        EXPECT_EQ(velorine->getState(), Velorine::kStateClimb) << c.what;
        // Set on the ladder's line.
        EXPECT_EQ(velorine->getPostionX(), 290.5f) << c.what;
        driver.step(frames(2.0f));
        EXPECT_NEAR(velorine->getPostionY(), c.feet.y + c.dy, 1e-3) << c.what;
        EXPECT_EQ(velorine->getState(), Velorine::kStateIdle) << c.what;
    }
    // Out of every block (the button can outlast her stay), a press does nothing.
    velorine->setPostion({5000, 5000});
    board->climb(*velorine, 1);
    board->climb(*velorine, -1);
    EXPECT_EQ(velorine->getState(), Velorine::kStateIdle);
    EXPECT_EQ(velorine->getPosition(), engine::Vec2(5000, 5000));
}

TEST_F(PuzzleTest, AMazeWhoseOnlyWayInIsTheDeadlyBlockCannotBeCrossed) {
    // Every block open to the left is deadly: no slides help.
    Maze maze;
    maze.sides[1] = {false, false, true, false, false};
    maze.sides[5] = {false, false, true, true, false};
    maze.sides[8] = {true, false, true, false, true};
    Maze::Cells cells{};
    cells.fill(1);
    cells[3] = 5;
    cells[7] = 8;
    cells[9] = 0;
    std::set<std::pair<int, std::uint64_t>> tried;
    int slides = 0;
    EXPECT_FALSE(maze.cross(cells, Maze::kEntry, tried, slides));
}

TEST_F(PuzzleTest, EveryShuffledMazeCanBeCrossedWithSlides) {
    // She waits in a block while others slide ahead of her; the maze is not
    // built to be crossed in one walk.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        board = std::make_unique<PuzzleBoard>();
        world->removeAllChildren();
        engine::Device::seed(seed);
        board->initPuzzle(world, actions);
        Maze maze;
        Maze::Cells cells{};
        for (const auto& [num, p] : board->getPuzzles()) {
            for (int i = 0; i < Maze::kCells; ++i) {
                if (cell(i) == p->getPosition()) {
                    cells[static_cast<std::size_t>(i)] = p->getPuzzleType();
                }
            }
            maze.sides[static_cast<std::size_t>(p->getPuzzleType())] = {p->getUpCross(), p->getDownCross(),
                                                                        p->getRightCross(), p->getLeftCross(),
                                                                        p->getLadder() != nullptr};
        }
        ASSERT_EQ(std::count(cells.begin(), cells.end(), 0), 1) << "seed " << seed;
        std::set<std::pair<int, std::uint64_t>> tried;
        int slides = 0;
        EXPECT_TRUE(maze.cross(cells, Maze::kEntry, tried, slides)) << "seed " << seed;
    }
}

} // namespace
