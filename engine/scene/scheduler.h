#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// Per-node updates (in the order they were scheduled) and interval timers keyed per (node, key).
// Nodes that are not running stay idle; removing or destroying a node from inside its own callback is safe.
class Scheduler {
  public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(Node* node) const;

    void schedule(Node* node, std::function<void(float)> fn, const std::string& key, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* node, const std::string& key);
    bool isScheduled(const Node* node, const std::string& key) const;
    void unscheduleAll(Node* node);
    void clear();

    void runTimers(float dt);
    void runUpdates(float dt);

    size_t timerCount() const;
    size_t updateCount() const;

  private:
    struct Timer {
        Node* node;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned repeat;
        unsigned calls = 0;
        bool waitingDelay;
        bool dead = false;
    };
    struct UpdateEntry {
        Node* node;
        bool dead = false;
    };
    // What a node has scheduled. Most nodes have nothing, and leaving costs them nothing then; a node's
    // update is found by its place, so that one of thousands leaves without a search.
    struct Live {
        int timers = 0;
        bool update = false;
        size_t updateAt = 0;  // in updates_
    };
    void kill(Timer& t);
    void killUpdate(const Node* node);
    bool hasAny(const Node* node) const;
    void compact();
    void compactTimers();
    void compactUpdates();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    std::unordered_map<const Node*, Live> live_;
    int depth_ = 0;  // > 0 while callbacks run: erase lazily
    bool timersDirty_ = false;
    // Dead updates are dropped at the end of a run, or once they outnumber the live ones.
    size_t deadUpdates_ = 0;
};

}  // namespace eng
