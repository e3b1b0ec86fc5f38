#pragma once

#include "bridge/HostInterface.h"

#include <functional>
#include <vector>

namespace velorine {

// The desktop's stand-in for the phone host. It hears every status code and
// answers the four a phone host answers (11, 20, 24, 27) with the same number
// on the next frame, as the phone's host does after its own work.
class DesktopHost : public HostInterface {
public:
    // `answer` is the game's delayed-message entry point.
    explicit DesktopHost(std::function<void(int)> answer, bool verbose = false);
    ~DesktopHost() override;

    void callBackPlayerStatus(int code) override;
    // Call once per frame before the game steps: runs the mailbox, then
    // delivers what is due.
    void onFrame(unsigned frame);

private:
    std::function<void(int)> mAnswer;
    bool mVerbose;
    unsigned mFrame = 0;
    std::vector<int> mPending;
    std::vector<int> mDelivering;
};

} // namespace velorine
