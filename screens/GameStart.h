#pragma once

#include <memory>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Ref;
} // namespace engine

// The title screen. Play only asks the host; the book follows the host's
// answer 11.
class GameStart : public engine::Layer {
public:
    static GameStart* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    void callBack();
    void soundCallback(engine::Ref* sender);
    void listenFunc(engine::EventCustom* event);

protected:
    GameStart();
    ~GameStart() override;

private:
    void forgetListener();

    // Ours, kept so that a layer leaving without an exit transition still
    // takes its listener with it.
    engine::RefPtr<engine::EventListenerCustom> mListener;
    // The host answered play: the book is on its way, and a repeated answer
    // must not build another.
    bool mAnswered = false;
    // Cleared when the layer goes: a listener that outlives it then does nothing.
    std::shared_ptr<GameStart*> mSelf = std::make_shared<GameStart*>(this);
};
