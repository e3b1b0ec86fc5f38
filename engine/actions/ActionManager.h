#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Action;
class Node;

// Steps the actions of many nodes. The Director owns the default one (ticked
// first by its scheduler); a game object may own another and have any
// scheduler tick it, which then sets its time.
//
// Actions are retained while they run. A target is kept alive for the
// duration of its own actions' steps, so an action may remove its own node;
// otherwise the manager does not keep nodes alive (a node's destructor
// removes its actions). Adding and removing actions during update is safe.
class ActionManager : public Ref {
public:
    static ActionManager* create();
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    int getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target;
        Action* action; // null once removed during an update
        bool paused;
    };

    void removeAt(std::size_t index);
    void compact();

    std::vector<Entry> mEntries;
    std::vector<Entry> mAdded; // added during an update, start next update
    std::vector<Action*> mGraveyard;
    std::vector<Node*> mPaused;
    bool mUpdating = false;
    bool mNeedsCompact = false;
};

} // namespace engine
