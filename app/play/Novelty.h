#pragma once

#include <set>
#include <string>

namespace velorine::play {

class Inspector;

// What a play has not seen before: an event with its payload, a status code,
// a tool taken, a room entered, a win or a loss. Random play that only
// brings back what it has seen makes no progress.
class Novelty {
public:
    // Each true when it is new.
    bool event(const std::string& name, const int* payload);
    bool status(int code);
    // Looks at the tools held, her room and how the level ended.
    bool look(const Inspector& inspector);

    // The newest thing seen, as "event miaow 6", "tool Fish" ...
    const std::string& last() const { return mLast; }

private:
    bool note(std::string what);

    std::set<std::string> mSeen;
    std::string mLast;
};

} // namespace velorine::play
