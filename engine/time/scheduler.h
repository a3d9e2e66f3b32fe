// Scheduled calls: a method of one component called by name after a delay in scaled seconds,
// once or repeating.
//
// Rules the game relies on:
// - scheduling a name that is already pending adds another call (calls accumulate);
// - delays run on scaled game time, so nothing comes due while the time scale is 0;
// - a zero delay runs at the next scheduling point, never inside the call that schedules it;
// - cancelling a name removes every pending call of that name on that component;
// - calls keep running while their component is disabled or its object inactive; only the
//   owner's destruction removes them (cancelOwner).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

using OwnerId = std::uint64_t;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls a method by name on an owner. Returns false when the owner is gone or paused for
    /// good (the call is then dropped).
    using Invoker = std::function<bool(OwnerId, const std::string&)>;

    void schedule(OwnerId owner, std::string name, double now, double delay);
    void scheduleRepeating(OwnerId owner, std::string name, double now, double firstDelay, double period);
    void cancel(OwnerId owner, const std::string& name);
    void cancelOwner(OwnerId owner);
    bool isPending(OwnerId owner, const std::string& name) const;
    std::size_t pendingCount() const { return live_; }

    /// Runs every call that is due at `now`, in due-time order (ties: order of scheduling).
    /// Calls scheduled while this runs wait for the next run.
    void runDue(double now, const Invoker& invoke);
    void clear();

    struct Entry {
        double due;
        std::uint64_t seq;
        OwnerId owner;
        double period;  // < 0: once
        std::string name;
        bool cancelled = false;
    };
    struct Later {
        bool operator()(const Entry* a, const Entry* b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };
private:
    void push(Entry e);
    std::vector<Entry*> heap_;
    std::vector<Entry*> parked_;
    Entry* current_ = nullptr;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
};

}  // namespace eng
