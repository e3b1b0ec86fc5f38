/*
 * Runs callbacks from one tick: first the per-frame functions in priority order, then the timers,
 * both on scaled time. While update() walks the main lists nothing is erased or inserted: removal
 * only sets a dead flag, and additions wait in the mNew lists. compact() then drops the dead and
 * moves in the new, at the end of the tick, or at once when no tick is running. Pauses are kept
 * per target in mPausedTargets as well as on each entry, so that entries scheduled later start
 * paused too.
 */
#include "engine/services/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Elapsed time is summed in doubles; this absorbs the rounding of frames of
// 1/60 s so that 60 frames make a full second.
constexpr double kEpsilon = 1e-6;
} // namespace

Scheduler* Scheduler::create() {
    auto* s = new Scheduler();
    s->autorelease();
    return s;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// upper_bound relies on mUpdates being sorted by priority, so entries get in only through here.
// With priorities 0, 0, 5, another 0 lands at index 2.
void Scheduler::insertUpdate(UpdateEntry entry) {
    // After every entry of lower or equal priority.
    auto it = std::upper_bound(mUpdates.begin(), mUpdates.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    mUpdates.insert(it, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, std::function<void(float)> fn, bool paused) {
    // Leaves at most one live entry per target. It does not touch mPausedTargets, so a paused
    // target's replacement starts paused as well.
    unscheduleUpdate(target);
    paused = paused || isTargetPaused(target);
    UpdateEntry entry{target, priority, std::move(fn), paused, false};
    // Growing mUpdates during a tick could move the very function that is running.
    if (mUpdating) {
        mNewUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&mUpdates, &mNewUpdates}) {
        for (auto& e : *list) {
            if (e.target == target && !e.dead) {
                e.dead = true;
                mNeedsCompact = true;
            }
        }
    }
    if (!mUpdating) {
        compact();
    }
}

// Looks through the waiting list too, so a timer added earlier in the same tick counts as
// scheduled. The pointer holds only until a list changes.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (auto* list : {&mTimers, &mNewTimers}) {
        for (auto& t : *list) {
            if (!t.dead && t.target == target && t.key == key) {
                return &t;
            }
        }
    }
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> fn, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (Timer* existing = findTimer(key, target)) {
        // The new function, repeat, delay and paused flag are dropped, and elapsed stays: at 0.9
        // s, going from an interval of 1 to 0.25 gives three runs on the next short tick.
        existing->interval = interval;
        return;
    }
    paused = paused || isTargetPaused(target);
    Timer timer{target, key, std::move(fn), interval, delay, 0, repeat, 0, paused, false};
    if (mUpdating) {
        mNewTimers.push_back(std::move(timer));
    } else {
        mTimers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) {
        // This may be the timer now running, and its function has to outlive the call, so erasing
        // waits for compact().
        t->dead = true;
        mNeedsCompact = true;
        if (!mUpdating) {
            compact();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&mTimers, &mNewTimers}) {
        for (auto& t : *list) {
            if (t.target == target && !t.dead) {
                t.dead = true;
                mNeedsCompact = true;
            }
        }
    }
    unscheduleUpdate(target);
    // Targets are bare addresses: a pause left behind would also hit a later object at the same
    // address.
    mPausedTargets.erase(std::remove(mPausedTargets.begin(), mPausedTargets.end(), target),
                         mPausedTargets.end());
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&mTimers, &mNewTimers}) {
        for (auto& t : *list) {
            t.dead = true;
        }
    }
    for (auto* list : {&mUpdates, &mNewUpdates}) {
        for (auto& e : *list) {
            e.dead = true;
        }
    }
    mNeedsCompact = true;
    mPausedTargets.clear();
    if (!mUpdating) {
        compact();
    }
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) {
        mPausedTargets.push_back(target);
    }
    for (auto* list : {&mTimers, &mNewTimers}) {
        for (auto& t : *list) {
            if (t.target == target) {
                t.paused = true;
            }
        }
    }
    for (auto* list : {&mUpdates, &mNewUpdates}) {
        for (auto& e : *list) {
            if (e.target == target) {
                e.paused = true;
            }
        }
    }
}

void Scheduler::resumeTarget(void* target) {
    mPausedTargets.erase(std::remove(mPausedTargets.begin(), mPausedTargets.end(), target),
                         mPausedTargets.end());
    // Also wakes entries that were scheduled with paused set, not just those stopped by
    // pauseTarget().
    for (auto* list : {&mTimers, &mNewTimers}) {
        for (auto& t : *list) {
            if (t.target == target) {
                t.paused = false;
            }
        }
    }
    for (auto* list : {&mUpdates, &mNewUpdates}) {
        for (auto& e : *list) {
            if (e.target == target) {
                e.paused = false;
            }
        }
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(mPausedTargets.begin(), mPausedTargets.end(), target) != mPausedTargets.end();
}

void Scheduler::compact() {
    if (mNeedsCompact) {
        mUpdates.erase(
            std::remove_if(mUpdates.begin(), mUpdates.end(), [](const UpdateEntry& e) { return e.dead; }),
            mUpdates.end());
        mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [](const Timer& t) { return t.dead; }),
                      mTimers.end());
        mNeedsCompact = false;
    }
    // Entries added and removed again within one tick are dropped here without ever running.
    for (auto& e : mNewUpdates) {
        if (!e.dead) {
            insertUpdate(std::move(e));
        }
    }
    mNewUpdates.clear();
    for (auto& t : mNewTimers) {
        if (!t.dead) {
            mTimers.push_back(std::move(t));
        }
    }
    mNewTimers.clear();
}

void Scheduler::update(float dt) {
    // A scheduler ticked from its own callbacks would corrupt its lists.
    if (mUpdating) {
        return;
    }
    dt *= mTimeScale;
    mUpdating = true;

    // By index: callbacks may mark entries dead but never move them.
    for (std::size_t i = 0; i < mUpdates.size(); ++i) {
        UpdateEntry& e = mUpdates[i];
        if (!e.dead && !e.paused) {
            e.fn(dt);
        }
    }

    for (std::size_t i = 0; i < mTimers.size(); ++i) {
        tickTimer(i, dt);
    }

    mUpdating = false;
    if (mNeedsCompact || !mNewUpdates.empty() || !mNewTimers.empty()) {
        compact();
    }
}

void Scheduler::retireIfDone(Timer& t) {
    // `repeat` leaves out the first run: with repeat 2, the third run makes runs 3 and ends the
    // timer.
    if (!t.dead && t.repeat != REPEAT_FOREVER && t.runs > t.repeat) {
        t.dead = true;
        mNeedsCompact = true;
    }
}

bool Scheduler::runAfterDelay(std::size_t i, float dt) {
    Timer* t = &mTimers[i];
    if (t->elapsed + kEpsilon < t->delay) {
        return false;
    }
    // Time beyond the delay counts toward the first interval: 1.25 s against a delay of 1 leaves
    // 0.25.
    t->elapsed -= t->delay;
    t->delay = 0;
    t->runs = 1;
    t->fn(dt);
    t = &mTimers[i];
    retireIfDone(*t);
    // With an interval of 0 the timer has had its one run for this tick, so tickTimer() must stop
    // there.
    return !t->dead && t->interval > 0;
}

void Scheduler::tickTimer(std::size_t i, float dt) {
    // Callbacks may mark timers dead but never move them; each is found
    // again by its index after one runs all the same.
    Timer* t = &mTimers[i];
    if (t->dead || t->paused) {
        return;
    }
    t->elapsed += dt;
    if (t->runs == 0 && t->delay > 0 && !runAfterDelay(i, dt)) {
        return;
    }
    t = &mTimers[i];
    if (t->interval <= 0) {
        t->elapsed = 0;
        ++t->runs;
        t->fn(dt);
        t = &mTimers[i];
    } else {
        // 1.25 s with an interval of 0.5 gives two runs and keeps 0.25. The flags are checked
        // before each run because the callback may unschedule or pause its own timer.
        while (!t->dead && !t->paused && t->elapsed + kEpsilon >= t->interval) {
            t->elapsed -= t->interval;
            ++t->runs;
            t->fn(static_cast<float>(t->interval));
            t = &mTimers[i];
            // A long tick must not catch up more runs than the timer has left.
            if (t->repeat != REPEAT_FOREVER && t->runs > t->repeat) {
                break;
            }
        }
    }
    retireIfDone(*t);
}

} // namespace engine
