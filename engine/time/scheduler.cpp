#include "engine/time/scheduler.h"

#include <algorithm>

namespace eng {

void Scheduler::push(Entry e) {
    e.seq = nextSeq_++;
    heap_.push_back(new Entry(std::move(e)));
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    ++live_;
}

void Scheduler::schedule(OwnerId owner, std::string name, double now, double delay) {
    push(Entry{now + std::max(0.0, delay), 0, owner, -1.0, std::move(name)});
}

void Scheduler::scheduleRepeating(OwnerId owner, std::string name, double now, double firstDelay, double period) {
    push(Entry{now + std::max(0.0, firstDelay), 0, owner, std::max(0.0, period), std::move(name)});
}

template <class Pred>
static void cancelWhere(std::vector<Scheduler::Entry*>& list, std::size_t& live, Pred pred) {
    for (Scheduler::Entry* e : list)
        if (!e->cancelled && pred(*e)) {
            e->cancelled = true;
            --live;
        }
}

void Scheduler::cancel(OwnerId owner, const std::string& name) {
    auto match = [&](const Entry& e) { return e.owner == owner && e.name == name; };
    cancelWhere(heap_, live_, match);
    cancelWhere(parked_, live_, match);
    // The call now running is out of the heap; cancelling it stops a repeating call re-arming.
    if (current_ && match(*current_)) current_->cancelled = true;
}

void Scheduler::cancelOwner(OwnerId owner) {
    auto match = [&](const Entry& e) { return e.owner == owner; };
    cancelWhere(heap_, live_, match);
    cancelWhere(parked_, live_, match);
    if (current_ && match(*current_)) current_->cancelled = true;
}

bool Scheduler::isPending(OwnerId owner, const std::string& name) const {
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Entry* e) { return !e->cancelled && e->owner == owner && e->name == name; });
}

void Scheduler::runDue(double now, const Invoker& invoke) {
    // Only entries that existed when this run began take part; calls scheduled meanwhile
    // (zero-delay ones included) and repeating calls re-armed here wait in parked_.
    const std::uint64_t horizon = nextSeq_;
    while (!heap_.empty() && heap_.front()->due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry* e = heap_.back();
        heap_.pop_back();
        if (e->cancelled) {
            delete e;
            continue;
        }
        if (e->seq >= horizon) {
            parked_.push_back(e);
            continue;
        }
        --live_;
        current_ = e;
        bool alive = invoke(e->owner, e->name);
        current_ = nullptr;
        if (alive && e->period >= 0 && !e->cancelled) {
            e->due = e->period > 0 ? e->due + e->period : now;
            e->seq = nextSeq_++;
            ++live_;
            parked_.push_back(e);
        } else {
            delete e;
        }
    }
    for (Entry* e : parked_) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    parked_.clear();
}

void Scheduler::clear() {
    for (Entry* e : heap_) delete e;
    for (Entry* e : parked_) delete e;
    heap_.clear();
    parked_.clear();
    live_ = 0;
}

Scheduler::~Scheduler() { clear(); }

}  // namespace eng
