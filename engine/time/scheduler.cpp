#include "engine/time/scheduler.h"

#include <algorithm>

namespace eng {

// ---- the heap -----------------------------------------------------------------------------------

void Scheduler::siftUp(std::size_t i) {
    Entry* e = heap_[i];
    while (i > 0) {
        std::size_t parent = (i - 1) / 2;
        if (!earlier(e, heap_[parent])) break;
        place(i, heap_[parent]);
        i = parent;
    }
    place(i, e);
}

void Scheduler::siftDown(std::size_t i) {
    Entry* e = heap_[i];
    const std::size_t n = heap_.size();
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && earlier(heap_[child + 1], heap_[child])) ++child;
        if (!earlier(heap_[child], e)) break;
        place(i, heap_[child]);
        i = child;
    }
    place(i, e);
}

void Scheduler::heapInsert(Entry* e) {
    heap_.push_back(e);
    siftUp(heap_.size() - 1);
}

void Scheduler::heapRemove(Entry* e) {
    const std::size_t i = e->heapPos;
    e->heapPos = kNowhere;
    Entry* last = heap_.back();
    heap_.pop_back();
    if (last == e) return;
    place(i, last);
    siftUp(i);
    siftDown(last->heapPos);
}

// ---- the index ----------------------------------------------------------------------------------

void Scheduler::unindex(Entry* e) {
    auto it = byOwner_.find(e->owner);
    if (it == byOwner_.end()) return;
    auto& v = it->second;
    // Erased in place (not swapped) so an owner's calls stay in scheduling order. An owner's
    // list stays (empty) until the owner goes, so that calling again allocates nothing.
    v.erase(std::find(v.begin(), v.end(), e));
}

Scheduler::Entry* Scheduler::make(OwnerId owner, std::string&& name, double due, double period) {
    if (spare_.empty()) return new Entry{due, nextSeq_++, owner, period, std::move(name)};
    Entry* e = spare_.back();
    spare_.pop_back();
    *e = Entry{due, nextSeq_++, owner, period, std::move(name)};
    return e;
}

void Scheduler::release(Entry* e) {
    // Kept for the next call (a few cover a component that cancels and schedules every frame).
    if (spare_.size() < kSpares) spare_.push_back(e);
    else delete e;
}

void Scheduler::drop(Entry* e) {
    if (e->heapPos != kNowhere) {
        heapRemove(e);
    } else if (e->parkedPos != kNowhere) {
        const std::size_t i = e->parkedPos;
        parked_[i] = parked_.back();
        parked_[i]->parkedPos = i;
        parked_.pop_back();
    }
    --live_;
    release(e);
}

// ---- scheduling ---------------------------------------------------------------------------------

void Scheduler::push(OwnerId owner, std::string name, double due, double period) {
    Entry* e = make(owner, std::move(name), due, period);
    heapInsert(e);
    index(e);
    ++live_;
}

void Scheduler::schedule(OwnerId owner, std::string name, double now, double delay) {
    push(owner, std::move(name), now + std::max(0.0, delay), -1.0);
}

void Scheduler::scheduleRepeating(OwnerId owner, std::string name, double now, double firstDelay, double period) {
    push(owner, std::move(name), now + std::max(0.0, firstDelay), std::max(0.0, period));
}

template <class Pred>
void Scheduler::cancelWhere(OwnerId owner, Pred pred, bool ownerGone) {
    // The call now running is out of the heap; cancelling it stops a repeating call re-arming.
    if (current_ && current_->owner == owner && pred(*current_)) current_->cancelled = true;
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // The calls kept close up in order, in place.
    std::vector<Entry*>& v = it->second;
    std::size_t kept = 0;
    for (Entry* e : v) {
        if (pred(*e)) drop(e);
        else v[kept++] = e;
    }
    v.resize(kept);
    if (ownerGone) byOwner_.erase(it);
}

void Scheduler::cancel(OwnerId owner, const std::string& name) {
    cancelWhere(owner, [&](const Entry& e) { return e.name == name; }, false);
}

void Scheduler::cancelOwner(OwnerId owner) {
    cancelWhere(owner, [](const Entry&) { return true; }, true);
}

bool Scheduler::isPending(OwnerId owner, const std::string& name) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Entry* e) { return e->name == name; });
}

// ---- running ------------------------------------------------------------------------------------

void Scheduler::runDue(double now, const Invoker& invoke) {
    // Only entries that existed when this run began take part; calls scheduled meanwhile
    // (zero-delay ones included) and repeating calls re-armed here wait in parked_.
    const std::uint64_t horizon = nextSeq_;
    while (!heap_.empty() && heap_.front()->due <= now) {
        Entry* e = heap_.front();
        heapRemove(e);
        if (e->seq >= horizon) {
            e->parkedPos = parked_.size();
            parked_.push_back(e);
            continue;
        }
        unindex(e);
        --live_;
        current_ = e;
        bool alive = invoke(e->owner, e->name);
        current_ = nullptr;
        if (alive && e->period >= 0 && !e->cancelled) {
            e->due = e->period > 0 ? e->due + e->period : now;
            e->seq = nextSeq_++;
            e->parkedPos = parked_.size();
            parked_.push_back(e);
            index(e);
            ++live_;
        } else {
            release(e);
        }
    }
    // parked_ is emptied in place (its memory kept): nothing adds to it while the heap takes
    // these back.
    for (Entry* e : parked_) {
        e->parkedPos = kNowhere;
        heapInsert(e);
    }
    parked_.clear();
}

void Scheduler::clear() {
    for (Entry* e : heap_) delete e;
    for (Entry* e : parked_) delete e;
    for (Entry* e : spare_) delete e;
    spare_.clear();
    heap_.clear();
    parked_.clear();
    byOwner_.clear();
    live_ = 0;
}

Scheduler::~Scheduler() { clear(); }

}  // namespace eng
