// Timed sequences: C++20 coroutines owned by a component.
//
//   eng::Sequence Door::open() {
//       co_await eng::WaitSeconds{1.5f};        // scaled seconds: frozen at time scale 0
//       co_await eng::NextFrame{};
//       co_await eng::WaitUntil{[this] { return ready; }};
//       co_await fadeOut();                      // another sequence, run to its end
//   }
//   startSequence(open());
//
// A sequence runs at once up to its first wait. Waits are resumed by the SequenceRunner at the
// frame's scheduling point (end-of-frame waits at the end of the frame). A sequence ends when its
// owner's object is deactivated or destroyed, or on request; it is then never resumed again.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/scheduler.h"

namespace eng {

struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

class SequenceRunner;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wake { None, Scaled, Real, Frame, EndOfFrame, Condition, Child };

    struct promise_type {
        Wake wake = Wake::None;
        double wakeAt = 0;
        std::uint64_t wakeFrame = 0;
        std::function<bool()> condition;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        SequenceRunner* runner = nullptr;
        OwnerId owner = 0;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Sequence child);
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

/// Tells whether a started sequence has run to its end.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<bool> done, std::uint64_t id) : done_(std::move(done)), id_(id) {}
    bool done() const { return !done_ || *done_; }
    std::uint64_t id() const { return id_; }

private:
    std::shared_ptr<bool> done_;
    std::uint64_t id_ = 0;
};

class SequenceRunner {
public:
    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    /// Starts a sequence and runs it up to its first wait.
    SequenceHandle start(OwnerId owner, Sequence seq);
    void stop(std::uint64_t id);
    /// Ends every sequence of an owner (deactivation, destruction, Stop()).
    void stopOwner(OwnerId owner);
    /// Sets the clocks the waits are measured on; called at the start of every frame.
    void tick(double gameTime, double realTime, std::uint64_t frame);
    /// Resumes sequences whose wait is over (all but end-of-frame waits).
    void resumeDue();
    void resumeEndOfFrame();
    std::size_t count() const { return items_.size(); }
    void clear();

    // Used by the promise.
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    std::uint64_t frame() const { return frame_; }

private:
    struct Item {
        std::uint64_t id;
        OwnerId owner;
        Sequence::Handle h;
        bool killed = false;
        bool running = false;
    };
    void resume(Item& item);
    void reap();
    bool ready(const Item& item, bool endOfFrame) const;
    std::vector<std::unique_ptr<Item>> items_;
    std::uint64_t nextId_ = 1;
    double gameTime_ = 0, realTime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace eng
