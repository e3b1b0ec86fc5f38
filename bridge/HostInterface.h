#pragma once

namespace velorine {

// Whatever hosts the game: the phone application on a device, DesktopHost on
// a desktop. The game reports its status codes here; the host answers, if at
// all, through delayMessage().
class HostInterface {
public:
    virtual ~HostInterface() = default;

    virtual void callBackPlayerStatus(int code) = 0;

    // The four codes a phone host answers with delayMessage of the same
    // number; the game's menu waits for those answers.
    static bool isAnswered(int code) { return code == 11 || code == 20 || code == 24 || code == 27; }

    // Not owned. Null until a host registers; codes sent then are dropped.
    static void setHost(HostInterface* host) { sHost = host; }
    static HostInterface* host() { return sHost; }

private:
    inline static HostInterface* sHost = nullptr;
};

} // namespace velorine
