/*
 * Shows a column of setting rows and key rows over another screen and keeps touches from reaching
 * that screen. A tap on a setting row goes to flip, which stores the new value through GameData
 * and redraws the row from it, so the labels hold no state of their own. A tap on a key row sets
 * mWaiting, and takeKey later passes the pressed key to KeyMap. Closing hides the board at once,
 * runs the close callback and leaves the removal to an action.
 */
#include "screens/SettingsBoard.h"

#include "engine/actions/ActionInstant.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

namespace {

constexpr const char* kName = "settings";
constexpr const char* kMusic = "sound/background.mp3";
// Has to match the number of Row values and the size of the item and label arrays; init casts 0 to
// 3 to Row, and the key rows start at index 4.
constexpr int kRows = 4;
constexpr std::uint8_t kShade = 150;
// Wide enough for the longest row in either language, so a row is tapped
// the same wherever its text ends.
constexpr float kRowWidth = 400.0f;

std::size_t at(SettingsBoard::Row row) {
    return static_cast<std::size_t>(row);
}

const char* languageSuffix() {
    return GameData::IsEnglish ? ".en" : ".cn";
}

} // namespace

// Gives back the reference taken in init. The pointer is still null if init failed before making
// the listener.
SettingsBoard::~SettingsBoard() {
    if (mBlocker != nullptr) {
        mBlocker->release();
    }
}

SettingsBoard* SettingsBoard::create() {
    auto* layer = new SettingsBoard();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// Null means that no board was added. A closing board keeps its name and parent until its removal
// action runs, so a call made from the close callback also gets null.
SettingsBoard* SettingsBoard::openOver(engine::Node* parent) {
    if (parent == nullptr || parent->getChildByName(kName) != nullptr) {
        return nullptr;
    }
    SettingsBoard* board = create();
    if (board != nullptr) {
        parent->addChild(board, 100);
    }
    return board;
}

std::string SettingsBoard::rowName(Row row) {
    switch (row) {
    case Row::kEffects:
        return "effects";
    case Row::kMusic:
        return "music";
    case Row::kCaptions:
        return "captions";
    case Row::kMotion:
        return "motion";
    }
    return "";
}

bool SettingsBoard::isOn(Row row) {
    switch (row) {
    case Row::kEffects:
        return GameData::effectsOn();
    case Row::kMusic:
        return GameData::musicOn();
    case Row::kCaptions:
        return GameData::ShowCaptions;
    case Row::kMotion:
        return GameData::ReducedMotion;
    }
    return false;
}

bool SettingsBoard::init() {
    if (!Layer::init()) {
        return false;
    }
    setName(kName);
    if (auto* shade = engine::LayerColor::create(engine::Color4B(30, 20, 15, kShade), 800.0f, 480.0f)) {
        addChild(shade);
    }
    // Taps anywhere stop here: nothing under the board may be pressed.
    mBlocker = engine::EventListenerTouchOneByOne::create();
    // Keeps the listener alive for onExit and the destructor, which both use the pointer after the
    // dispatcher may have dropped it.
    mBlocker->retain();
    mBlocker->setSwallowTouches(true);
    mBlocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // With scene graph priority the nodes drawn on top are asked first, so the board's own menu
    // gets a tap before this blocker swallows it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mBlocker,
                                                                                                  this);

    engine::Node* board = AgentCreater::getSprite("settings.board");
    if (board == nullptr) {
        // The rows still work without their picture.
        board = engine::Node::create();
        if (board == nullptr) {
            return false;
        }
        // The bare node takes its base settings from the same layout entry, because the rows are
        // placed relative to it.
        AgentCreater::setNodeBase("settings.board", board);
    }
    board->setName("settings.board");
    addChild(board);

    auto* menu = engine::Menu::create();
    if (menu == nullptr) {
        return false;
    }
    menu->setPosition(0, 0);
    board->addChild(menu, 1);
    for (int i = 0; i < kRows; ++i) {
        addRow(menu, static_cast<Row>(i), i);
    }
    for (int i = 0; i < KeyMap::kActions; ++i) {
        const auto action = static_cast<KeyMap::Action>(i);
        addItem(
            menu, "key." + KeyMap::name(action), kRows + i, [this, action] { chooseKey(action); },
            mKeyNormal[i], mKeyPressed[i]);
        // Comes after addItem, which fills the two label pointers that showKeyRow writes to.
        showKeyRow(action);
    }
    if (auto* close = AgentCreater::getMenuItemImageByPlist("settings.close")) {
        close->setName("settings.close");
        // The local variable `close` hides the method of that name, hence the explicit this->.
        close->setCallback([this](engine::Ref*) { this->close(); });
        menu->addChild(close);
    }
    if (auto* keys = AgentCreater::getLabel(std::string("settings.keys") + languageSuffix())) {
        board->addChild(keys, 1);
    }
    return true;
}

void SettingsBoard::onExit() {
    if (mBlocker != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mBlocker);
    }
    Layer::onExit();
}

// Off wins over quiet. Music that is on and quiet, in English, reads the layout string
// "settings.music.low.en".
std::string SettingsBoard::rowText(Row row) const {
    const bool quiet =
        (row == Row::kEffects && GameData::EffectsQuiet) || (row == Row::kMusic && GameData::MusicQuiet);
    const char* state = !isOn(row) ? ".off" : quiet ? ".low" : ".on";
    return AgentCreater::getLayoutString("settings." + rowName(row) + state + languageSuffix());
}

// Hands the labels back through `normal` and `pressed`: either both are set or both are null, and
// the functions that write row text skip null ones. A row left out keeps its index, so the others
// do not move up.
engine::MenuItemSprite* SettingsBoard::addItem(engine::Node* menu, const std::string& name, int index,
                                               std::function<void()> tapped, engine::Label*& normal,
                                               engine::Label*& pressed) {
    const std::string style = std::string("settings.text") + languageSuffix();
    normal = AgentCreater::getLabel(style);
    pressed = AgentCreater::getLabel(style);
    if (normal == nullptr || pressed == nullptr) {
        engine::log("settings: row \"%s\" left out, no text style", name.c_str());
        normal = pressed = nullptr;
        return nullptr;
    }
    const float step = AgentCreater::getLayoutValue("settings.row.step");
    pressed->setColor(engine::Color3B(58, 163, 154));
    for (engine::Label* label : {normal, pressed}) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(kRowWidth / 2, step / 2);
    }
    auto* item = engine::MenuItemSprite::create(normal, pressed, [tapped](engine::Ref*) { tapped(); });
    if (item == nullptr) {
        normal = pressed = nullptr;
        return nullptr;
    }
    item->setName("settings." + name);
    // Rows touch but never overlap, so a tap has one row.
    item->setContentSize(engine::Size(kRowWidth, step));
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const float top = AgentCreater::getLayoutValue("settings.row.top");
    // Rows go downwards from the top: with a top of 300 and a step of 30, index 4 would lie at
    // 180.
    item->setPosition(AgentCreater::getLayoutValue("settings.row.x"), top - step * static_cast<float>(index));
    menu->addChild(item);
    return item;
}

void SettingsBoard::addRow(engine::Node* menu, Row row, int index) {
    mItems[at(row)] = addItem(
        menu, rowName(row), index, [this, row] { flip(row); }, mNormal[at(row)], mPressed[at(row)]);
    showRow(row);
}

void SettingsBoard::showRow(Row row) {
    const std::string text = rowText(row);
    for (engine::Label* label : {mNormal[at(row)], mPressed[at(row)]}) {
        if (label != nullptr) {
            label->setString(text);
        }
    }
}

void SettingsBoard::showKeyRow(KeyMap::Action action) {
    const auto i = static_cast<std::size_t>(action);
    const std::string what =
        mWaiting == static_cast<int>(i)
            ? AgentCreater::getLayoutString(std::string("settings.key.wait") + languageSuffix())
            : engine::keycode::label(KeyMap::code(action));
    const std::string text =
        AgentCreater::getLayoutString("settings.key." + KeyMap::name(action) + languageSuffix()) + " " + what;
    for (engine::Label* label : {mKeyNormal[i], mKeyPressed[i]}) {
        if (label != nullptr) {
            label->setString(text);
        }
    }
}

// With row 1 waiting, a tap on row 3 moves the wait there and row 1 shows its key again; another
// tap on row 3 sets mWaiting back to -1. It is changed before the redraws because showKeyRow reads
// it to choose between prompt and key.
void SettingsBoard::chooseKey(KeyMap::Action action) {
    const int was = mWaiting;
    mWaiting = was == static_cast<int>(action) ? -1 : static_cast<int>(action);
    if (was >= 0) {
        showKeyRow(static_cast<KeyMap::Action>(was));
    }
    showKeyRow(action);
    AgentCreater::playEffect("buttonSound");
}

void SettingsBoard::takeKey(int code) {
    // KeyMap::choose is reached only while a row waits; if it refuses the key, mWaiting stays as
    // it was.
    if (mWaiting < 0 || !KeyMap::choose(static_cast<KeyMap::Action>(mWaiting), code)) {
        return;
    }
    mWaiting = -1;
    // A change of places shows on both rows.
    for (int i = 0; i < KeyMap::kActions; ++i) {
        showKeyRow(static_cast<KeyMap::Action>(i));
    }
    AgentCreater::playEffect("buttonSound");
}

void SettingsBoard::flip(Row row) {
    auto* audio = engine::AudioEngine::getInstance();
    const bool on = !isOn(row);
    switch (row) {
    // Effects and music go loud, off, quiet and loud again: the first tap
    // still turns them off, as the one switch does.
    case Row::kEffects:
        // Stores (on, quiet). From loud, `on` is false and the pair is (false, false), off; from
        // off it is (true, true), quiet; from quiet it is (true, false), loud.
        GameData::storeEffects(on || GameData::EffectsQuiet, on);
        // `on` is also false in the step from quiet to loud, so HaveEffects is needed to stop the
        // sounds only when they really go off.
        if (!on && !GameData::HaveEffects) {
            audio->stopAllEffects();
        }
        break;
    case Row::kMusic: {
        const bool wasOn = GameData::musicOn();
        GameData::storeMusic(on || GameData::MusicQuiet, on);
        // Music starts only when coming from off. From quiet to loud neither branch runs: the
        // track plays on, and storeMusic has already applied the new volume.
        if (GameData::musicOn() && !wasOn) {
            audio->playBackgroundMusic(kMusic, true);
        } else if (!GameData::musicOn()) {
            audio->stopBackgroundMusic();
        }
        break;
    }
    case Row::kCaptions:
        GameData::storeCaptions(on);
        break;
    case Row::kMotion:
        GameData::storeReducedMotion(on);
        break;
    }
    showRow(row);
    AgentCreater::playEffect("buttonSound");
}

void SettingsBoard::close() {
    // The board lives on until its removal action runs, so a second call could arrive and would
    // run the callback twice.
    if (mClosing) {
        return;
    }
    mClosing = true;
    AgentCreater::playEffect("buttonSound");
    setVisible(false);
    if (mOnClose) {
        mOnClose();
    }
    // Not from inside the close button's own press: the menu is still at work.
    runAction(engine::RemoveSelf::create(true));
}
