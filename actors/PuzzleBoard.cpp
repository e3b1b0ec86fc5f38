/*
 * Deals the blocks onto the grid, turns a touch into a slide of one block, and decides whether the
 * heroine may step, dies or can climb where she is. A touch goes through selectPuzzle, which
 * refreshes the blocks' directions and sets mDragPuzzle, then through slidePuzzle, which drops
 * that selection or keeps it until the slide's last action clears it. The walking and climbing
 * checks read the blocks' current bounding boxes, so a block in mid-slide is tested where it is at
 * that moment. Touch points, blocks and heroine must share the maze layer's coordinates.
 */
#include "actors/PuzzleBoard.h"

#include <cmath>
#include <vector>

#include "actors/Puzzle.h"
#include "adventure/Velorine.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"

namespace {

// Centres lie one kCellSize apart and half a cell inside mPuzzleRect: 171 + 119.5 = 290.5 on the
// left, 864 - 119.5 = 744.5 at the top. Change them together.
constexpr float kCellXs[PuzzleBoard::kCols] = {290.5f, 529.5f, 768.5f, 1007.5f, 1246.5f};
constexpr float kCellYs[PuzzleBoard::kRows] = {744.5f, 505.5f, 266.5f};
// Half a cell less the heroine's margin: how far her front may go into a
// dead end before she stops.
constexpr float kDeadEnd = 113.0f;

} // namespace

PuzzleBoard::~PuzzleBoard() {
    for (auto& [num, puzzle] : mPuzzles) {
        // A slide's end calls back into the board; it must not outlive it.
        puzzle->stopAllActions();
        puzzle->release();
    }
}

// Index 7 gives column 7 % 5 = 2 and row 7 / 5 = 1, so (768.5, 505.5). The index must lie in 0 to
// 14.
engine::Vec2 PuzzleBoard::cellCenter(int index) {
    return engine::Vec2(kCellXs[index % kCols], kCellYs[index / kCols]);
}

// Draws types and cells without repeats: the drawn slot is refilled from the end of the range,
// which then shrinks by one. With k = 13 and c = 4, types[13] moves into slot 4 and the next draw
// covers 0 to 12.
void PuzzleBoard::initPuzzle(engine::Node* world, engine::ActionManager* actions) {
    std::vector<engine::Vec2> cells;
    for (int i = 0; i < kRows * kCols; ++i) {
        cells.push_back(cellCenter(i));
    }
    // The two walls, two drops and two ladders always come; the rest is luck.
    std::vector<int> types = {6, 6, 7, 7, 8, 8};
    while (static_cast<int>(types.size()) < kBlocks) {
        types.push_back(engine::Device::randomInt(1, 5));
    }
    for (int k = kBlocks - 1; k >= 0; --k) {
        const int c = engine::Device::randomInt(0, k);
        Puzzle* puzzle = Puzzle::create(types[c]);
        types[c] = types[k];
        // There is one cell more than there are blocks, hence k + 1; the cell left after the last
        // draw is the gap the blocks slide into.
        const int e = engine::Device::randomInt(0, k + 1);
        const engine::Vec2 cell = cells[e];
        cells[e] = cells[k + 1];
        // The type and cell are already used up here, so a block without a picture leaves its cell
        // empty and its number unused.
        if (puzzle == nullptr) {
            continue;
        }
        puzzle->setPosition(cell);
        puzzle->setActionManager(actions);
        if (world != nullptr) {
            world->addChild(puzzle);
        }
        addPuzzle(kBlocks - k, puzzle);
    }
}

void PuzzleBoard::addPuzzle(int num, Puzzle* puzzle) {
    if (puzzle == nullptr) {
        return;
    }
    // Retained before the old entry is released, so adding the same block again under its number
    // cannot destroy it.
    puzzle->retain();
    auto [it, added] = mPuzzles.emplace(num, puzzle);
    if (!added) {
        // Stopping the old block's actions also discards the callback that would clear the
        // selection. Left set, it would make selectPuzzle refuse every later touch.
        if (mDragPuzzle == it->second) {
            mDragPuzzle = nullptr;
        }
        it->second->stopAllActions();
        it->second->release();
        it->second = puzzle;
    }
}

Puzzle* PuzzleBoard::getPuzzle(int num) const {
    auto it = mPuzzles.find(num);
    return it == mPuzzles.end() ? nullptr : it->second;
}

// The points tested lie just outside a block's side. For a block 239 wide in the left column, the
// left point is at 290.5 - 119.5 - 10 = 161, short of the board's edge at 171, so that side is not
// free.
bool PuzzleBoard::isFreeCell(const Puzzle* self, const engine::Vec2& point) const {
    if (!mPuzzleRect.containsPoint(point)) {
        return false;
    }
    for (const auto& [num, q] : mPuzzles) {
        if (q != self && q->getBoundingBox().containsPoint(point)) {
            return false;
        }
    }
    return true;
}

void PuzzleBoard::checkPuzzleCanDrag() {
    for (auto& [num, p] : mPuzzles) {
        p->setCanDragUp(isFreeCell(p, p->getUpPos()));
        p->setCanDragDown(isFreeCell(p, p->getDownPos()));
        p->setCanDragLeft(isFreeCell(p, p->getLeftPos()));
        p->setCanDragRight(isFreeCell(p, p->getRightPos()));
        // With a single gap and all blocks at rest, at most one side is free, so the order of
        // these tests matters only if there are more gaps.
        int dir = Puzzle::kDirNone;
        if (p->getCanDragUp()) {
            dir = Puzzle::kDirUp;
        } else if (p->getCanDragRight()) {
            dir = Puzzle::kDirRight;
        } else if (p->getCanDragDown()) {
            dir = Puzzle::kDirDown;
        } else if (p->getCanDragLeft()) {
            dir = Puzzle::kDirLeft;
        }
        p->setCanDragDir(dir);
    }
}

bool PuzzleBoard::selectPuzzle(const engine::Vec2& point, const engine::Rect& heroineRect) {
    // The selection lasts through the slide as well, so a second block cannot be picked while one
    // is moving.
    if (mDragPuzzle != nullptr) {
        return false;
    }
    checkPuzzleCanDrag();
    for (auto& [num, p] : mPuzzles) {
        const engine::Rect box = p->getBoundingBox();
        if (p->getCanDragDir() == Puzzle::kDirNone || !box.containsPoint(point)) {
            continue;
        }
        // A block she stands in never moves.
        if (!box.intersectsRect(heroineRect)) {
            mDragPuzzle = p;
        }
        // The first movable block under the finger settles the touch, even when the heroine keeps
        // it from being selected.
        break;
    }
    return mDragPuzzle != nullptr;
}

// The longer axis wins and a tie counts as vertical: (30, -12) is right, (10, 10) is up. A zero
// vector would read as down, but slidePuzzle rejects short swipes first.
int PuzzleBoard::swipeDir(const engine::Vec2& d) {
    if (std::fabs(d.x) > std::fabs(d.y)) {
        return d.x > 0.0f ? Puzzle::kDirRight : Puzzle::kDirLeft;
    }
    return d.y > 0.0f ? Puzzle::kDirUp : Puzzle::kDirDown;
}

bool PuzzleBoard::slidePuzzle(const engine::Vec2& begin, const engine::Vec2& end,
                              const engine::Rect& heroineRect) {
    // A block already sliding stays selected; its own callback clears the selection when it
    // arrives.
    if (mDragPuzzle == nullptr || mDragPuzzle->getIsMoving()) {
        return false;
    }
    const engine::Vec2 d = end - begin;
    // She may have walked into the block since it was picked.
    if (begin.distance(end) <= kTapDistance || swipeDir(d) != mDragPuzzle->getCanDragDir() ||
        mDragPuzzle->getBoundingBox().intersectsRect(heroineRect)) {
        mDragPuzzle = nullptr;
        return false;
    }
    engine::Vec2 delta;
    switch (mDragPuzzle->getCanDragDir()) {
    case Puzzle::kDirUp:
        delta = engine::Vec2(0.0f, Puzzle::kCellSize);
        break;
    case Puzzle::kDirDown:
        delta = engine::Vec2(0.0f, -Puzzle::kCellSize);
        break;
    case Puzzle::kDirRight:
        delta = engine::Vec2(Puzzle::kCellSize, 0.0f);
        break;
    // Only left remains: swipeDir yields one of four codes, and the block's direction has just
    // been matched against it.
    default:
        delta = engine::Vec2(-Puzzle::kCellSize, 0.0f);
        break;
    }
    AgentCreater::playEffect("puzzleSound");
    Puzzle* puzzle = mDragPuzzle;
    // Set before the slide starts, because stopsStep shuts a moving block and checkPuzzle does not
    // offer its ladder from above. The callback reopens it and frees the selection together.
    puzzle->setIsMoving(true);
    puzzle->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideTime, delta),
                                               engine::CallFunc::create([this, puzzle] {
                                                   puzzle->setIsMoving(false);
                                                   mDragPuzzle = nullptr;
                                               })));
    return true;
}

bool PuzzleBoard::stopsStep(Puzzle& b, const engine::Vec2& pos, const engine::Vec2& front, int dir) {
    const engine::Rect box = b.getBoundingBox();
    // A sliding block is shut on every side: walking in as it leaves would
    // leave her standing on nothing.
    if (box.containsPoint(front) && b.getIsMoving()) {
        return true;
    }
    if (box.containsPoint(pos)) {
        // Inside a block, a closed side stops her front 113 from the centre, 6.5 short of the
        // cell's edge at 119.5. An open side lets her on, and the next block then checks its own
        // opening.
        const float ahead = front.x - b.getPositionX();
        return (dir == 1 && !b.getRightCross() && ahead > kDeadEnd) ||
               (dir == -1 && !b.getLeftCross() && ahead < -kDeadEnd);
    }
    if (box.containsPoint(front)) {
        // Coming from outside she enters by the facing side: walking right needs the block's left
        // opening, walking left its right one.
        return (dir == 1 && !b.getLeftCross()) || (dir == -1 && !b.getRightCross());
    }
    return false;
}

float PuzzleBoard::limitVelorineInPuzzle(Velorine& velorine, float dx) {
    const int dir = velorine.getDir();
    if (dir != 1 && dir != -1) {
        return dx;
    }
    const engine::Rect rect = velorine.getRect();
    // Tests the leading edge of her rectangle as it would be after the step, at mid height, so she
    // stops before crossing.
    const engine::Vec2 front(dir == 1 ? rect.getMaxX() + dx : rect.getMinX() + dx, rect.getMidY());
    auto stop = [&velorine] {
        velorine.idle();
        return 0.0f;
    };
    // The areas overlap slightly in x (entry 85 to 181, maze 171 to 1366, exit from 1365), so her
    // front finds no seam when passing between them.
    if (!mEntryRect.containsPoint(front) && !mExitRect.containsPoint(front) &&
        !mPuzzleRect.containsPoint(front)) {
        return stop();
    }
    const engine::Vec2 pos = velorine.getPosition();
    bool frontInBlock = false;
    for (auto& [num, b] : mPuzzles) {
        frontInBlock = frontInBlock || b->getBoundingBox().containsPoint(front);
        if (stopsStep(*b, pos, front, dir)) {
            return stop();
        }
    }
    // Inside the maze but in no block means the empty cell, which has no floor to walk on.
    if (mPuzzleRect.containsPoint(front) && !frontInBlock) {
        return stop();
    }
    return dx;
}

bool PuzzleBoard::checkPuzzle(Velorine& velorine) {
    const engine::Vec2 pos = velorine.getPosition();
    // Settled in a pass of its own, since the block with the ladder below may come earlier in the
    // map than the one she stands in.
    bool inOpenFloor = false;
    for (auto& [num, b] : mPuzzles) {
        if (b->getDownCross() && b->getBoundingBox().containsPoint(pos)) {
            inOpenFloor = true;
        }
    }
    for (auto& [num, b] : mPuzzles) {
        const engine::Rect box = b->getBoundingBox();
        if (b->getPuzzleType() == Puzzle::kDeadlyType && box.containsPoint(pos)) {
            AgentCreater::playEffect("girlShout");
            return true;
        }
        engine::Sprite* ladder = b->getLadder();
        engine::MenuItemImage* btn = b->getLadderBtn();
        if (ladder == nullptr || btn == nullptr) {
            continue;
        }
        if (box.containsPoint(pos)) {
            // The ladder's box is in its block's own space, so her position is taken relative to
            // the block's lower left corner.
            const bool onLadder = ladder->getBoundingBox().containsPoint(pos - box.origin);
            btn->setVisible(onLadder);
            if (onLadder) {
                b->setMoveDir(1);
            }
        } else if (inOpenFloor) {
            const engine::Vec2 below = velorine.getBelowPos();
            if (box.containsPoint(below)) {
                // From above, a ladder is offered only while its block is at rest; the same button
                // then carries -1 for down instead of 1 for up.
                const bool onLadder =
                    ladder->getBoundingBox().containsPoint(below - box.origin) && !b->getIsMoving();
                btn->setVisible(onLadder);
                if (onLadder) {
                    b->setMoveDir(-1);
                }
            }
        }
    }
    return false;
}

void PuzzleBoard::climb(Velorine& velorine, int n) {
    const engine::Vec2 pos = velorine.getPosition();
    if (n == -1) {
        for (auto& [num, b] : mPuzzles) {
            if (b->getBoundingBox().containsPoint(pos)) {
                // The ladder is in the block below, but both share a column, so the x of the block
                // she stands in serves.
                velorine.puzzleClimb(b->getPositionX(), -1);
                return;
            }
        }
        // Pressed after she walked out of every block: nothing to climb.
        return;
    }
    bool standing = false;
    float x = 0.0f;
    for (auto& [num, b] : mPuzzles) {
        if (!b->getBoundingBox().containsPoint(pos)) {
            continue;
        }
        standing = true;
        x = b->getPositionX();
        // Looks for the block exactly one cell higher in the same column, as 744.5 - 505.5 = 239.
        // Exact comparison suits blocks resting on cell centres; one caught in mid-slide does not
        // match.
        for (auto& [other, u] : mPuzzles) {
            if (u->getPositionX() == b->getPositionX() &&
                u->getPositionY() - b->getPositionY() == Puzzle::kCellSize) {
                if (u->getDownCross()) {
                    velorine.puzzleClimb(x, n);
                } else {
                    velorine.puzzleFailClimb(x);
                }
                return;
            }
        }
    }
    // No block overhead, as in the top row or under the gap: she tries the ladder and fails.
    if (standing) {
        velorine.puzzleFailClimb(x);
    }
}
