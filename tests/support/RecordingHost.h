#pragma once

#include <algorithm>
#include <set>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"

namespace testsupport {

// Stands in for the host application: records every status code and, for
// the codes it is told to, answers at once with delayMessage of the same
// number, as the real host does. Registers itself for its lifetime.
class RecordingHost : public velorine::HostInterface {
public:
    RecordingHost() { setHost(this); }
    explicit RecordingHost(std::set<int> answers) : mAnswers(std::move(answers)) { setHost(this); }
    ~RecordingHost() override {
        if (host() == this) {
            setHost(nullptr);
        }
    }

    void callBackPlayerStatus(int code) override {
        mCodes.push_back(code);
        if (mAnswers.count(code) != 0) {
            delayMessage(code);
        }
    }

    const std::vector<int>& codes() const { return mCodes; }
    void clear() { mCodes.clear(); }
    bool saw(int code) const { return std::find(mCodes.begin(), mCodes.end(), code) != mCodes.end(); }
    void answer(int code) { mAnswers.insert(code); }

private:
    std::vector<int> mCodes;
    std::set<int> mAnswers;
};

} // namespace testsupport
