#pragma once

#include <array>
#include <string>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

// The hall of doors. A ghost bars the way out on the right; a caged spirit
// can drive it off once the cage is opened with the wand. The wand lies in
// the press room behind the fourth door, which opens only with the blue gem
// won from the stone face by pressing the colours its eyes show.
//
// Sections: 1 the hall's upper floor, 2 its lower floor, 3 the face room,
// 4 the press room.
class LevelFive : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(5);
    // Colour buttons are tagged 200 + their place in kColorNames.
    static constexpr int kFirstColorTag = 200;
    static constexpr int kFirstHelmTag = 204;
    static constexpr std::array<const char*, 4> kColorNames = {"red", "green", "blue", "yellow"};
    // The shape drawn on each colour's button and in the eyes when it is
    // asked, so the face can be answered without telling the colours apart.
    static constexpr std::array<const char*, 4> kSymbolNames = {"triangle", "cross", "square", "star"};

    static LevelFive* create();

    bool init() override;
    void update(float dt) override;

    void initWorld() override;
    void initItem() override;
    void initRole() override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    void scaleCallback() override;

    void listenerFunc(engine::EventCustom* event);
    void colorCallback(engine::Ref* sender);
    void clickCallback();
    void triggerCallback();
    void gemCallback();
    void helmCallback(engine::Ref* sender);
    void rotateCallback();
    void magic();
    void magicCallback();
    void killCallback();

    // What tests and tools look at.
    engine::Sprite* getGhost() const { return mGhost; }
    engine::Sprite* getSpirit() const { return mSpirit; }
    engine::Sprite* getGem() const { return mGem; }
    engine::Sprite* getGemSocket() const { return mGemSocket; }
    engine::Sprite* getDoorAnim4() const { return mDoorAnim4; }
    engine::Sprite* getTable() const { return mTable; }
    engine::Sprite* getEyeLeft() const { return mEyeLeft; }
    engine::Sprite* getWall() const { return mWall; }
    // Pieces 1 .. 3; null for any other number.
    engine::Sprite* getJigsaw(int n) const;
    // By tag, 200 .. 203 the colours and 204 .. 206 the helms; else null.
    engine::MenuItemImage* getButton(int tag) const;
    int getExpectedTag() const { return mExpectedTag; }
    int getColorsFound() const { return mColorsFound; }
    int getColorsLeft() const { return mColorsLeft; }
    bool getTableTriggered() const { return mTableTriggered; }
    bool getColorsEnabled() const { return mColorsEnabled; }
    bool getWallMoving() const { return mWallMoving; }
    const WatchMarkers* getSigns() const { return getWatchMarkers(); }

protected:
    LevelFive();
    ~LevelFive() override;

private:
    // In the press room's doorway, the wand the cage wants.
    void addWandWay();
    engine::Sprite* addDoorAnim(const std::string& pointKey);
    // The face room's chin, table and eyes; the press room's wall, wand,
    // turning pieces and their helms.
    void initFace();
    void addColourButtons();
    void initPressRoom();
    void addHelms();
    // Nods the chin three times, then `done`.
    void shakeChin(std::function<void()> done);
    void showEyes(const std::string& color);
    void closeEyes();
    void useGem();
    void driveGhostAway();
    // Seen by the ghost: the shout, the mark above it and the failure zoom.
    void caughtByGhost();
    void updateHall(const engine::Rect& hero);
    void updateFaceRoom(const engine::Rect& hero);
    void updatePressRoom(const engine::Rect& hero);
    // Between questions the colour buttons take no tap: they look it.
    void dimColours(bool dim);
    // The wheel turns with its piece, so the turn shows where she stands.
    void turnWheel(engine::MenuItemImage* helm);
    // A tap kept while the piece turned, taken once it stops.
    void takeQueuedTurn(int helm);
    void startTurn(engine::MenuItem* helm, engine::Sprite* piece, int i);
    // A rule of the room written near what it is about, in the language.
    engine::Label* addSaying(const std::string& key, engine::Node* world);

    engine::Sprite* mDoorAnim4 = nullptr;
    engine::Sprite* mSpirit = nullptr;
    engine::Sprite* mGemSocket = nullptr;
    engine::Sprite* mWandWay = nullptr;
    engine::Sprite* mGem = nullptr;
    engine::Sprite* mGhost = nullptr;
    engine::Sprite* mChin = nullptr;
    engine::Sprite* mTable = nullptr;
    engine::Menu* mColorMenu = nullptr;
    engine::Sprite* mEyeLeft = nullptr;
    engine::Sprite* mEyeRight = nullptr;
    engine::Sprite* mWall = nullptr;
    engine::Sprite* mJigsaw1 = nullptr;
    engine::Sprite* mJigsaw2 = nullptr;
    engine::Sprite* mJigsaw3 = nullptr;
    int mColorsFound = 0;
    int mExpectedTag = kFirstColorTag;
    std::array<std::string, 4> mColors;
    int mColorsLeft = 0;
    bool mTableTriggered = false;
    bool mColorsEnabled = false;
    bool mWallMoving = false;

    std::array<engine::MenuItemImage*, 4> mColorButtons{};
    std::array<engine::MenuItemImage*, 3> mHelms{};
    // Taps waiting for the turn under way, one turn each.
    std::array<int, 3> mHelmQueued{};
    engine::Label* mGhostSaying = nullptr;
    engine::Label* mColoursSaying = nullptr;
    engine::Label* mDiskSaying = nullptr;
    engine::Label* mDiskDoneSaying = nullptr;
};
