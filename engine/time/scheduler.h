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
//
// Pending calls sit in a binary heap ordered by due time, each knowing its place in it, and in
// an index by owner. A cancel finds the owner's calls through the index and takes them out of
// the heap there and then, so its cost does not grow with the number of calls of other owners
// and a cancelled call holds no memory until it would have come due (beyond a few freed calls
// kept for reuse, and an owner's empty list until the owner goes).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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
    /// Calls held in memory: the pending ones, plus the one running now (for tests).
    std::size_t heldCount() const { return heap_.size() + parked_.size() + (current_ ? 1 : 0); }

    /// Runs every call that is due at `now`, in due-time order (ties: order of scheduling).
    /// Calls scheduled while this runs wait for the next run.
    void runDue(double now, const Invoker& invoke);
    void clear();

private:
    static constexpr std::size_t kNowhere = ~std::size_t(0);
    struct Entry {
        double due;
        std::uint64_t seq;
        OwnerId owner;
        double period;  // < 0: once
        std::string name;
        bool cancelled = false;
        std::size_t heapPos = kNowhere;    // place in heap_, or kNowhere
        std::size_t parkedPos = kNowhere;  // place in parked_, or kNowhere
    };
    static bool earlier(const Entry* a, const Entry* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    }

    void push(OwnerId owner, std::string name, double due, double period);
    void heapInsert(Entry* e);
    void heapRemove(Entry* e);
    void siftUp(std::size_t i);
    void siftDown(std::size_t i);
    void place(std::size_t i, Entry* e) {
        heap_[i] = e;
        e->heapPos = i;
    }
    void index(Entry* e) { byOwner_[e->owner].push_back(e); }
    void unindex(Entry* e);
    /// Takes a pending call out of the heap or the parked list and frees it.
    void drop(Entry* e);
    template <class Pred>
    void cancelWhere(OwnerId owner, Pred pred, bool ownerGone);
    Entry* make(OwnerId owner, std::string&& name, double due, double period);
    void release(Entry* e);

    std::vector<Entry*> heap_;
    std::vector<Entry*> parked_;  // due in this run but scheduled during it, or re-armed: wait for the next
    std::unordered_map<OwnerId, std::vector<Entry*>> byOwner_;  // every pending call of each owner
    Entry* current_ = nullptr;   // the call running now: out of the heap and the index
    std::vector<Entry*> spare_;  // freed calls kept for reuse, so a steady rhythm allocates nothing
    static constexpr std::size_t kSpares = 256;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
};

}  // namespace eng
