#pragma once

#include "bridge/HostInterface.h"

#include <vector>

namespace velorine {

// The page is the host in the browser. Every status code goes to the page's
// hook (`velorine.status` in page.js, which calls the replaceable
// `velorine.onStatus`); what the page answers with `velorine.delayMessage(n)`
// or `velorine.exitGame()` reaches the game at the start of its next frame,
// never inside the step that sent the code.
class WebHost : public HostInterface {
public:
    WebHost();
    ~WebHost() override;

    void callBackPlayerStatus(int code) override;
    // Call once per frame before the game steps: delivers the page's answers.
    void onFrame();

    // The live host, or null; the page's calls land here.
    static WebHost* current();
    void queueMessage(int n) { mPending.push_back(n); }
    void queueExit() { mExit = true; }

private:
    std::vector<int> mPending;
    std::vector<int> mDelivering;
    bool mExit = false;
};

} // namespace velorine
