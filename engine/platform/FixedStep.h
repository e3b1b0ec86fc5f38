#pragma once

namespace engine {

// Turns wall time into whole game frames of a fixed length, whatever the
// display's rate: time accumulates and each frame's worth of it becomes one
// step. After a stall at most `maxSteps` run at once and the rest of the lost
// time is dropped, so a slow device falls behind instead of spiralling.
class FixedStep {
public:
    explicit FixedStep(double frameSeconds = 1.0 / 60.0, int maxSteps = 4)
        : mFrame(frameSeconds), mMaxSteps(maxSteps) {}

    // Wall time since the previous call; returns how many steps to run now.
    int advance(double seconds) {
        if (seconds > 0) {
            mCarry += seconds;
        }
        // Display timestamps jitter by a millisecond or so; a frame that is
        // nearly due counts as due, so a 60 Hz screen steps once per refresh
        // instead of alternately none and two.
        int steps = static_cast<int>((mCarry + mFrame * kSlack) / mFrame);
        if (steps > mMaxSteps) {
            steps = mMaxSteps;
            mCarry = 0;
            return steps;
        }
        mCarry -= steps * mFrame;
        return steps;
    }

    // Time spent away (a hidden tab, a background window) is not game time.
    void reset() { mCarry = 0; }

private:
    static constexpr double kSlack = 0.125;
    double mFrame;
    int mMaxSteps;
    double mCarry = 0;
};

} // namespace engine
