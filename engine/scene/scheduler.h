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
    void kill(Timer& t);
    void kill(UpdateEntry& u);
    bool hasAny(const Node* node) const;
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    // Live timers and updates per node: most nodes have none, and leaving costs them nothing then.
    std::unordered_map<const Node*, int> live_;
    int depth_ = 0;  // > 0 while callbacks run: erase lazily
    bool dirty_ = false;
};

}  // namespace eng
