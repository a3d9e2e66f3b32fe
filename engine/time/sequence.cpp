/*
 * Drives coroutines through their waits. Each co_await records in the promise what it waits for
 * and suspends; resumeDue() and resumeEndOfFrame() test that record and resume what is ready.
 * Times are compared with the clocks of the last tick(), so tick() has to come first in a frame.
 * Stopping only marks an item, and reap() frees marked or finished coroutines after a pass, so a
 * sequence can stop itself while it runs.
 */
#include "engine/time/sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/log.h"

namespace eng {

// Rethrows the current exception to sort it by type, then logs and swallows it. The coroutine goes
// on to final_suspend, so a failed child counts as done and its parent continues.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("a timed sequence failed: ") + e.what());
    } catch (...) {
        log::error("a timed sequence failed");
    }
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wake = Wake::Scaled;
    // Kept as an absolute time: at game time 10, a wait of 1.5 wakes at 11.5. Negative and NaN
    // lengths become 0, which still suspends until a later pass.
    wakeAt = (runner ? runner->gameTime() : 0) + std::max(0.0f, w.seconds);
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
    wake = Wake::Real;
    wakeAt = (runner ? runner->realTime() : 0) + std::max(0.0f, w.seconds);
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wake = Wake::Frame;
    wakeFrame = runner ? runner->frame() + 1 : 0;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(EndOfFrame) {
    wake = Wake::EndOfFrame;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wake = Wake::Condition;
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(Sequence child) {
    // The child runs as a sequence of the same owner; this one waits for it to end.
    wake = Wake::Child;
    if (runner) {
        // The child runs to its first wait inside this call. Even if it ends right there, the
        // parent suspends and continues in a later pass.
        SequenceHandle h = runner->start(owner, std::move(child));
        condition = [h] { return h.done(); };
    } else {
        condition = [] { return true; };
    }
    return {};
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

SequenceRunner::~SequenceRunner() { clear(); }

SequenceHandle SequenceRunner::start(OwnerId owner, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    h.promise().runner = this;
    h.promise().owner = owner;
    // Items live on the heap, so raw stays valid when the sequence starts others and items_ grows.
    auto item = std::make_unique<Item>(Item{nextId_++, owner, h});
    Item* raw = item.get();
    SequenceHandle handle(h.promise().done, raw->id);
    items_.push_back(std::move(item));
    resume(*raw);
    return handle;
}

void SequenceRunner::resume(Item& item) {
    if (item.killed || item.h.done()) return;
    item.running = true;
    item.h.promise().wake = Sequence::Wake::None;
    item.h.resume();
    item.running = false;
}

void SequenceRunner::stop(std::uint64_t id) {
    for (auto& i : items_)
        if (i->id == id) i->killed = true;
}

void SequenceRunner::stopOwner(OwnerId owner) {
    for (auto& i : items_)
        if (i->owner == owner) i->killed = true;
}

// Callers rule out killed items first, so the condition of a stopped sequence, which may capture
// its owner, is not called. An empty condition counts as met.
bool SequenceRunner::ready(const Item& item, bool endOfFrame) const {
    const auto& p = item.h.promise();
    switch (p.wake) {
        case Sequence::Wake::EndOfFrame: return endOfFrame;
        case Sequence::Wake::None: return !endOfFrame;
        case Sequence::Wake::Scaled: return !endOfFrame && gameTime_ >= p.wakeAt;
        case Sequence::Wake::Real: return !endOfFrame && realTime_ >= p.wakeAt;
        case Sequence::Wake::Frame: return !endOfFrame && frame_ >= p.wakeFrame;
        case Sequence::Wake::Condition:
        case Sequence::Wake::Child: return !endOfFrame && (!p.condition || p.condition());
    }
    return false;
}

void SequenceRunner::tick(double gameTime, double realTime, std::uint64_t frame) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
}

void SequenceRunner::resumeDue() {
    // Sequences started during this pass ran up to their first wait already; they wait.
    std::size_t n = items_.size();
    for (std::size_t i = 0; i < n && i < items_.size(); ++i) {
        Item& it = *items_[i];
        if (!it.killed && !it.h.done() && ready(it, false)) resume(it);
    }
    reap();
}

void SequenceRunner::resumeEndOfFrame() {
    std::size_t n = items_.size();
    for (std::size_t i = 0; i < n && i < items_.size(); ++i) {
        Item& it = *items_[i];
        if (!it.killed && !it.h.done() && ready(it, true)) resume(it);
    }
    reap();
}

void SequenceRunner::reap() {
    bool any = false;
    for (auto& i : items_)
        if (!i->running && (i->killed || i->h.done())) {
            *i->h.promise().done = true;
            // The done flag is set before this because the promise lives in the coroutine frame
            // and goes with it. Handles share the flag and can still read it afterwards.
            i->h.destroy();
            i->h = {};
            any = true;
        }
    if (any) items_.erase(std::remove_if(items_.begin(), items_.end(), [](const auto& i) { return !i->h; }),
                          items_.end());
}

// Must not be called from inside a sequence, since destroying a coroutine that is not suspended is
// undefined.
void SequenceRunner::clear() {
    for (auto& i : items_) {
        *i->h.promise().done = true;
        i->h.destroy();
    }
    items_.clear();
}

}  // namespace eng
