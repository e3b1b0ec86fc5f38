/*
 * Keeps one entry per running action and steps them in the order they were added. While update is
 * walking the entries, additions wait in a second list and removals only null the entry and park
 * the action, so neither shifts what the loop is indexing. Once the pass ends, compact erases the
 * nulled entries, appends the waiting ones and releases the parked actions. Outside an update,
 * removals compact straight away. Paused targets are remembered apart from the entries, so the
 * state also reaches actions added later.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

ActionManager* ActionManager::create() {
    auto* m = new ActionManager();
    m->autorelease();
    return m;
}

ActionManager::ActionManager() = default;

// Gives back the references without calling stop on the actions. Entries already nulled by a
// removal hold no reference, because that went to the graveyard or was released.
ActionManager::~ActionManager() {
    for (auto& e : mEntries) {
        if (e.action) {
            e.action->release();
        }
    }
    for (auto& e : mAdded) {
        if (e.action) {
            e.action->release();
        }
    }
    for (Action* a : mGraveyard) {
        a->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // This reference belongs to the entry and is given up through removeAt or the destructor.
    action->retain();
    paused = paused || isTargetPaused(target);
    // The action starts at once even during an update; only its first step waits for the next
    // pass.
    action->startWithTarget(target);
    Entry entry{target, action, paused};
    if (mUpdating) {
        mAdded.push_back(entry);
    } else {
        mEntries.push_back(entry);
    }
}

// With 3 entries and 2 waiting ones, index 3 means mAdded[0]. Slots are nulled rather than erased,
// so callers can go on looping over the same indices.
void ActionManager::removeAt(std::size_t index) {
    // index over mEntries then mAdded.
    Entry& e = index < mEntries.size() ? mEntries[index] : mAdded[index - mEntries.size()];
    if (!e.action) {
        return;
    }
    Action* action = e.action;
    // Cleared before stop runs, so a removal triggered from there finds an empty slot and cannot
    // release the action twice.
    e.action = nullptr;
    mNeedsCompact = true;
    // Stopping clears the action's target, which tells a composite in the
    // middle of its step to go no further.
    if (action->getTarget()) {
        action->stop();
    }
    if (mUpdating) {
        // The action may be the one being stepped right now.
        mGraveyard.push_back(action);
    } else {
        action->release();
    }
}

// Must run only while mUpdating is false, since it moves entries and may destroy actions.
void ActionManager::compact() {
    if (mNeedsCompact) {
        mEntries.erase(
            std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.action; }),
            mEntries.end());
        mAdded.erase(std::remove_if(mAdded.begin(), mAdded.end(), [](const Entry& e) { return !e.action; }),
                     mAdded.end());
        mNeedsCompact = false;
    }
    if (!mAdded.empty()) {
        mEntries.insert(mEntries.end(), mAdded.begin(), mAdded.end());
        mAdded.clear();
    }
    for (Action* a : mGraveyard) {
        a->release();
    }
    mGraveyard.clear();
}

void ActionManager::removeAllActions() {
    std::size_t total = mEntries.size() + mAdded.size();
    for (std::size_t i = 0; i < total; ++i) {
        removeAt(i);
    }
    if (!mUpdating) {
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::size_t total = mEntries.size() + mAdded.size();
    bool any = false;
    for (std::size_t i = 0; i < total; ++i) {
        const Entry& e = i < mEntries.size() ? mEntries[i] : mAdded[i - mEntries.size()];
        if (e.target == target && e.action) {
            removeAt(i);
            any = true;
        }
    }
    // Forgets the pause as well, so a later node at the same address does not begin paused.
    mPaused.erase(std::remove(mPaused.begin(), mPaused.end(), target), mPaused.end());
    if (any && !mUpdating) {
        compact();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    std::size_t total = mEntries.size() + mAdded.size();
    for (std::size_t i = 0; i < total; ++i) {
        const Entry& e = i < mEntries.size() ? mEntries[i] : mAdded[i - mEntries.size()];
        if (e.action == action) {
            removeAt(i);
            break;
        }
    }
    if (!mUpdating) {
        compact();
    }
}

// Removes only the first match; entries already running are searched before waiting ones.
void ActionManager::removeActionByTag(int tag, Node* target) {
    std::size_t total = mEntries.size() + mAdded.size();
    for (std::size_t i = 0; i < total; ++i) {
        const Entry& e = i < mEntries.size() ? mEntries[i] : mAdded[i - mEntries.size()];
        if (e.target == target && e.action && e.action->getTag() == tag) {
            removeAt(i);
            break;
        }
    }
    if (!mUpdating) {
        compact();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    std::size_t total = mEntries.size() + mAdded.size();
    for (std::size_t i = 0; i < total; ++i) {
        const Entry& e = i < mEntries.size() ? mEntries[i] : mAdded[i - mEntries.size()];
        if (e.target == target && e.action && e.action->getTag() == tag) {
            removeAt(i);
        }
    }
    if (!mUpdating) {
        compact();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto* list : {&mEntries, &mAdded}) {
        for (const Entry& e : *list) {
            if (e.target == target && e.action && e.action->getTag() == tag) {
                return e.action;
            }
        }
    }
    return nullptr;
}

// Counts paused and waiting actions too; only removed ones are left out.
int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    int n = 0;
    for (auto* list : {&mEntries, &mAdded}) {
        for (const Entry& e : *list) {
            if (e.target == target && e.action) {
                ++n;
            }
        }
    }
    return n;
}

int ActionManager::getNumberOfRunningActions() const {
    int n = 0;
    for (auto* list : {&mEntries, &mAdded}) {
        for (const Entry& e : *list) {
            if (e.action) {
                ++n;
            }
        }
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (!isTargetPaused(target)) {
        mPaused.push_back(target);
    }
    for (auto* list : {&mEntries, &mAdded}) {
        for (Entry& e : *list) {
            if (e.target == target) {
                e.paused = true;
            }
        }
    }
}

// Also wakes actions that were added with paused set to true, even if pauseTarget was never called
// for the node.
void ActionManager::resumeTarget(Node* target) {
    mPaused.erase(std::remove(mPaused.begin(), mPaused.end(), target), mPaused.end());
    for (auto* list : {&mEntries, &mAdded}) {
        for (Entry& e : *list) {
            if (e.target == target) {
                e.paused = false;
            }
        }
    }
}

bool ActionManager::isTargetPaused(Node* target) const {
    return std::find(mPaused.begin(), mPaused.end(), target) != mPaused.end();
}

void ActionManager::update(float dt) {
    // A nested call from inside an action's step does nothing, so no action is stepped twice in
    // one pass.
    if (mUpdating) {
        return;
    }
    mUpdating = true;
    retain(); // an action may drop the last reference to this manager
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        Entry& e = mEntries[i];
        if (!e.action || e.paused) {
            continue;
        }
        Node* target = e.target;
        Action* action = e.action;
        // The action may remove its own node; keep it until the step is over.
        target->retain();
        action->step(dt);
        // The step may have removed this action already, which leaves the slot null; the graveyard
        // still holds the object until compact.
        if (mEntries[i].action == action && action->isDone()) {
            removeAt(i);
        }
        target->release();
    }
    // Cleared before compact, so that actions added while it releases objects go directly into
    // mEntries.
    mUpdating = false;
    compact();
    // Comes last because it may destroy this manager.
    release();
}

} // namespace engine
