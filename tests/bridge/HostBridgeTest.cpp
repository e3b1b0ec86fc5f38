#include <gtest/gtest.h>

#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "bridge/PxAdHandler.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/support/RecordingHost.h"

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

class HostBridgeTest : public ::testing::Test {
protected:
    engine::testing::HeadlessDriver mDriver;
};

TEST_F(HostBridgeTest, CodesReachTheHostInOrderAndAreDroppedWithoutOne) {
    velorine::HostInterface::setHost(nullptr);
    PxAdHandler::callAndroidFunction(5); // nobody listens: no crash, nothing kept

    testsupport::RecordingHost host;
    PxAdHandler::callAndroidFunction(0);
    PxAdHandler::callAndroidFunction(10000);
    PxAdHandler::callAndroidFunction(-1);
    EXPECT_EQ(host.codes(), (std::vector<int>{0, 10000, -1}));
}

TEST_F(HostBridgeTest, DelayMessageCarriesTheNumberDuringTheDispatch) {
    std::vector<int> heard;
    bool hadData = true;
    dispatcher()->addCustomEventListener("delayMessage", [&](engine::EventCustom* event) {
        const auto* n = static_cast<const int*>(event->getUserData());
        hadData = hadData && n != nullptr;
        heard.push_back(n ? *n : -999);
    });
    delayMessage(11);
    delayMessage(24);
    delayMessage(-7);
    EXPECT_TRUE(hadData);
    EXPECT_EQ(heard, (std::vector<int>{11, 24, -7}));
}

TEST_F(HostBridgeTest, DelayMessageWithNobodyListeningIsIgnored) {
    dispatcher()->removeCustomEventListeners("delayMessage");
    delayMessage(11);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(HostBridgeTest, ExitGameEndsTheMainLoop) {
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    exitGame();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

} // namespace
