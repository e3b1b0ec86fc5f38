/*
 * Stores an arriving stop signal's number for the running code to poll, and raises it again when
 * the guard is destroyed.
 */
#include "app/StopSignal.h"

#include <csignal>
#include <cstdio>

namespace velorine {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void onStopSignal(int signal) {
    gStopSignal = signal;
}

} // namespace

StopSignal::StopSignal() {
    mOldInt = std::signal(SIGINT, onStopSignal);
    mOldTerm = std::signal(SIGTERM, onStopSignal);
}

StopSignal::~StopSignal() {
    std::signal(SIGINT, mOldInt);
    std::signal(SIGTERM, mOldTerm);
    if (gStopSignal != 0) {
        std::fflush(stdout);
        // Works only after the old handlers are back; onStopSignal would just note it again.
        std::raise(gStopSignal);
    }
}

bool StopSignal::received() {
    return gStopSignal != 0;
}

int StopSignal::signal() {
    return gStopSignal;
}

} // namespace velorine
