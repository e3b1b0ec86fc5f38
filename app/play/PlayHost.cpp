/*
 * Registers itself as the game's host, logs each status code with its frame, and queues those
 * needing an automatic answer until onFrame() delivers them.
 */
#include "app/play/PlayHost.h"

#include "bridge/HostBridge.h"

namespace velorine::play {

PlayHost::PlayHost(std::function<void(int)> answer, std::function<unsigned()> frame, bool automatic,
                   std::FILE* out)
    : mAnswer(std::move(answer)), mFrame(std::move(frame)), mAutomatic(automatic), mOut(out) {
    setHost(this);
}

// Another host may have been registered since, and that one must stay in place.
PlayHost::~PlayHost() {
    if (host() == this) {
        setHost(nullptr);
    }
}

void PlayHost::callBackPlayerStatus(int code) {
    const unsigned frame = mFrame ? mFrame() : 0;
    mSent.push_back({frame, code});
    if (mOut) {
        std::fprintf(mOut, "%u status %d\n", frame, code);
    }
    if (mStatusObserver) {
        mStatusObserver(code);
    }
    if (mAutomatic && isAnswered(code)) {
        mPending.push_back(code);
    }
}

void PlayHost::onFrame() {
    HostBridge::runMailbox();
    // Codes sent while answering wait for the frame after.
    std::vector<int> due;
    // Swapping first also keeps the loop valid, since an answer may add to mPending.
    due.swap(mPending);
    for (int code : due) {
        answer(code);
    }
}

void PlayHost::answer(int n) {
    if (mObserver) {
        mObserver(n);
    }
    if (mAnswer) {
        mAnswer(n);
    }
}

} // namespace velorine::play
