#pragma once

#include "bridge/StatusCodes.h"

namespace velorine {

// Whatever hosts the game: the phone application on a device, DesktopHost on
// a desktop. The game reports its status codes here; the host answers, if at
// all, through delayMessage().
class HostInterface {
public:
    virtual ~HostInterface() = default;

    virtual void callBackPlayerStatus(int code) = 0;

    // The codes a phone host answers with delayMessage of the same number.
    static bool isAnswered(int code) { return status::isAnswered(code); }

    // Not owned. Null until a host registers; codes sent then are dropped.
    static void setHost(HostInterface* host) { sHost = host; }
    static HostInterface* host() { return sHost; }

private:
    inline static HostInterface* sHost = nullptr;
};

} // namespace velorine
