#pragma once

#include <map>

#include "engine/core/Types.h"

namespace engine {
class ActionManager;
class Node;
} // namespace engine

class Puzzle;
class Velorine;

// The maze of sliding blocks: fourteen blocks on 3 x 5 cells of 239 points,
// one cell left empty. The level owns one, passes it touches in the maze
// layer's coordinates and asks it where the heroine may walk and climb.
class PuzzleBoard {
public:
    static constexpr int kRows = 3;
    static constexpr int kCols = 5;
    static constexpr int kBlocks = 14;
    // A swipe no longer than this is a tap.
    static constexpr float kTapDistance = 10.0f;
    static constexpr float kSlideTime = 0.5f;

    PuzzleBoard() = default;
    ~PuzzleBoard();
    PuzzleBoard(const PuzzleBoard&) = delete;
    PuzzleBoard& operator=(const PuzzleBoard&) = delete;

    // Shuffles the blocks into `world` with the device's random generator;
    // slides run on `actions` (the level's, so they follow the game speed).
    void initPuzzle(engine::Node* world, engine::ActionManager* actions);
    // Keeps `puzzle` (already placed in the maze layer) under `num`.
    void addPuzzle(int num, Puzzle* puzzle);
    // Cell centres, row by row from the top left.
    static engine::Vec2 cellCenter(int index);

    // Sets each block's one direction into the empty cell (0 when none).
    void checkPuzzleCanDrag();
    // Touch began at `point` (maze layer space): selects the first movable
    // block under it unless the heroine's rectangle touches it. True when
    // a block was selected.
    bool selectPuzzle(const engine::Vec2& point, const engine::Rect& heroineRect);
    // Touch ended with a block selected: slides it when the swipe from
    // `begin` to `end` points into the empty cell and the heroine's
    // rectangle does not touch it. True when the touch was used up; false
    // when it goes on to walk the heroine (the selection is then dropped).
    bool slidePuzzle(const engine::Vec2& begin, const engine::Vec2& end,
                     const engine::Rect& heroineRect = engine::Rect());
    // Direction code of a swipe (2 right, 4 left, 1 up, 3 down).
    static int swipeDir(const engine::Vec2& d);

    // The step the heroine may take in the maze (0 stops her, idle).
    float limitVelorineInPuzzle(Velorine& velorine, float dx);
    // Each frame in the maze: true when she stands in a deadly block (the
    // shout is played; the level then runs its failure zoom). Otherwise
    // shows and hides the ladder buttons.
    bool checkPuzzle(Velorine& velorine);
    // "clickPuzzleBtn" with climb code n.
    void climb(Velorine& velorine, int n);

    const std::map<int, Puzzle*>& getPuzzles() const { return mPuzzles; }
    Puzzle* getPuzzle(int num) const;
    Puzzle* getDragPuzzle() const { return mDragPuzzle; }
    void setDragPuzzle(Puzzle* puzzle) { mDragPuzzle = puzzle; }
    const engine::Rect& getPuzzleRect() const { return mPuzzleRect; }
    const engine::Rect& getEntryRect() const { return mEntryRect; }
    const engine::Rect& getExitRect() const { return mExitRect; }

private:
    // Whether `point` is a cell of the board that no block but `self` covers.
    bool isFreeCell(const Puzzle* self, const engine::Vec2& point) const;
    // Whether block `b` stops her step from `pos` to `front`, going `dir`.
    static bool stopsStep(Puzzle& b, const engine::Vec2& pos, const engine::Vec2& front, int dir);

    // Retained; the maze layer holds them too.
    std::map<int, Puzzle*> mPuzzles;
    Puzzle* mDragPuzzle = nullptr;
    engine::Rect mPuzzleRect{171.0f, 147.0f, 1195.0f, 717.0f};
    engine::Rect mEntryRect{85.0f, 625.0f, 96.0f, 239.0f};
    engine::Rect mExitRect{1365.0f, 147.0f, 75.0f, 239.0f};
};
