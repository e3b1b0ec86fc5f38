#pragma once

#include "engine/core/Ref.h"

#include <climits>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Calls per-frame update functions and interval timers. update(dt) first
// multiplies dt by the time scale, so a scheduler ticked by another one
// (a level's own scheduler, whose time scale is the game speed) hands the
// scaled time on to everything it ticks, its own action manager included:
//
//   director->getScheduler()->scheduleUpdate(levelScheduler, 0, ...);
//   levelScheduler->scheduleUpdate(levelActionManager, INT_MIN, ...);
//
// Targets are only keys (any pointer). Scheduling and unscheduling from inside
// a callback is safe: new entries start on the next update, removed ones are
// never called again.
class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    static Scheduler* create();
    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    void setTimeScale(float scale) { mTimeScale = scale; }
    float getTimeScale() const { return mTimeScale; }

    // Lower priority runs first; equal priorities run in scheduling order.
    // Scheduling a target again replaces its function and priority.
    void scheduleUpdate(void* target, int priority, std::function<void(float)> fn, bool paused = false);
    // For anything with update(float): schedulers, action managers, nodes.
    // The flag must be a real bool, so that a function passed as the third
    // argument always picks the overload above.
    template <class T, class Flag = bool, std::enable_if_t<std::is_same_v<Flag, bool>, int> = 0>
    void scheduleUpdate(T* target, int priority, Flag paused = false) {
        scheduleUpdate(
            static_cast<void*>(target), priority, [target](float dt) { target->update(dt); }, paused);
    }
    void unscheduleUpdate(void* target);

    // Calls fn(elapsed) every `interval` seconds of scaled time (0: every
    // update), first after `delay`; `repeat` counts the runs after the first
    // (REPEAT_FOREVER for no end). Missed intervals are caught up in the same
    // update. Scheduling an existing key of the target again only changes
    // its interval.
    void schedule(std::function<void(float)> fn, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(std::function<void(float)> fn, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

private:
    struct UpdateEntry {
        void* target;
        int priority;
        std::function<void(float)> fn;
        bool paused;
        bool dead;
    };
    struct Timer {
        void* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned runs;
        bool paused;
        bool dead;
    };

    void insertUpdate(UpdateEntry entry);
    void compact();
    // One timer's share of a tick: the run that ends its delay, then one for
    // each interval that has passed.
    void tickTimer(std::size_t i, float dt);
    // False when the timer is still waiting or has nothing left for this tick.
    bool runAfterDelay(std::size_t i, float dt);
    // Marks a timer that has run its repeats for removal.
    void retireIfDone(Timer& t);
    Timer* findTimer(const std::string& key, const void* target);

    float mTimeScale = 1;
    bool mUpdating = false;
    bool mNeedsCompact = false;
    std::vector<UpdateEntry> mUpdates;
    std::vector<UpdateEntry> mNewUpdates;
    std::vector<Timer> mTimers;
    std::vector<Timer> mNewTimers;
    std::vector<void*> mPausedTargets;
};

} // namespace engine
