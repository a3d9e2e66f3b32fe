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
    // Erased in place (not swapped) so an owner's calls stay in scheduling order.
    v.erase(std::find(v.begin(), v.end(), e));
    if (v.empty()) byOwner_.erase(it);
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
    delete e;
}

// ---- scheduling ---------------------------------------------------------------------------------

void Scheduler::push(OwnerId owner, std::string name, double due, double period) {
    auto* e = new Entry{due, nextSeq_++, owner, period, std::move(name)};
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
void Scheduler::cancelWhere(OwnerId owner, Pred pred) {
    // The call now running is out of the heap; cancelling it stops a repeating call re-arming.
    if (current_ && current_->owner == owner && pred(*current_)) current_->cancelled = true;
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<Entry*>& v = it->second;
    auto keep = std::stable_partition(v.begin(), v.end(), [&](Entry* e) { return !pred(*e); });
    for (auto i = keep; i != v.end(); ++i) drop(*i);
    v.erase(keep, v.end());
    if (v.empty()) byOwner_.erase(it);
}

void Scheduler::cancel(OwnerId owner, const std::string& name) {
    cancelWhere(owner, [&](const Entry& e) { return e.name == name; });
}

void Scheduler::cancelOwner(OwnerId owner) {
    cancelWhere(owner, [](const Entry&) { return true; });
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
            delete e;
        }
    }
    std::vector<Entry*> parked = std::move(parked_);
    parked_.clear();
    for (Entry* e : parked) {
        e->parkedPos = kNowhere;
        heapInsert(e);
    }
}

void Scheduler::clear() {
    for (Entry* e : heap_) delete e;
    for (Entry* e : parked_) delete e;
    heap_.clear();
    parked_.clear();
    byOwner_.clear();
    live_ = 0;
}

Scheduler::~Scheduler() { clear(); }

}  // namespace eng
