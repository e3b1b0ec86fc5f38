#pragma once

#include <string>

#include "screens/OverlayBoard.h"

// Over a lost level: replay, or back to the book after the host's answer 27.
// One line on the board says why the level was lost, so the player learns
// what to do differently.
class Fail : public OverlayBoard {
public:
    // `causeKey` is the layout key of that line (its Chinese text under the
    // key + ".cn"); empty for none.
    static Fail* create(const std::string& causeKey = {});
    bool init() override;

    void callback(engine::Ref* sender) override;

protected:
    explicit Fail(std::string causeKey);

private:
    void addCauseLine();
    void addLine(const std::string& textKey, const std::string& labelKey, const std::string& name);

    std::string mCauseKey;
};
