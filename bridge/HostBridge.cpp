#include "bridge/HostBridge.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"

void delayMessage(int n) {
    // Listeners read the number during the dispatch; n lives exactly that long.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("delayMessage", &n);
}

void exitGame() {
    engine::Director::getInstance()->end();
}
