#pragma once

#include "bridge/HostInterface.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace velorine::play {

// The host of scripted and recorded play: prints every status code with its
// frame, keeps them for `status` conditions and, when automatic, answers
// 11, 20, 24 and 27 on the next frame as the desktop host does.
class PlayHost : public HostInterface {
public:
    struct Sent {
        unsigned frame;
        int code;
    };

    // `answer` is the game's delayed-message entry point; `frame` tells the
    // frame in progress. Lines go to `out` (null: nowhere).
    PlayHost(std::function<void(int)> answer, std::function<unsigned()> frame, bool automatic,
             std::FILE* out);
    ~PlayHost() override;
    PlayHost(const PlayHost&) = delete;
    PlayHost& operator=(const PlayHost&) = delete;

    void callBackPlayerStatus(int code) override;
    // Before each frame: runs the mailbox, then delivers the automatic
    // answers that are due.
    void onFrame();
    // A `host N` line, or any answer: sent to the game at once.
    void answer(int n);

    const std::vector<Sent>& sent() const { return mSent; }
    // Called with every answer the game is given.
    void setAnswerObserver(std::function<void(int)> observer) { mObserver = std::move(observer); }
    // Called with every status code the game sends.
    void setStatusObserver(std::function<void(int)> observer) { mStatusObserver = std::move(observer); }

private:
    std::function<void(int)> mAnswer;
    std::function<unsigned()> mFrame;
    std::function<void(int)> mObserver;
    std::function<void(int)> mStatusObserver;
    bool mAutomatic;
    std::FILE* mOut;
    std::vector<Sent> mSent;
    std::vector<int> mPending;
};

} // namespace velorine::play
