#pragma once

namespace velorine {

// While one lives, SIGINT and SIGTERM only take note: the run in progress
// ends at its next check (a frame, or the background loop's wait), keeps
// what it must (a recording, the removal of its temporary store), and when
// it goes the process ends as the signal asked.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static bool received();
    // The signal taken, or 0.
    static int signal();

private:
    void (*mOldInt)(int);
    void (*mOldTerm)(int);
};

} // namespace velorine
