#pragma once
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
// Writes the exception being handled to the log; an escaped exception ends only the step it was in.
inline void LogCurrentException(const char* where) {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}: {1}", where, e.what());
    } catch (...) {
        Log::Error("Exception in {0}: unknown exception", where);
    }
}
} // namespace detail

// A routine that runs across frames, owned by a scene object (see Scheduler::Start and the
// StartCoroutine helpers). Inside, co_await NextFrame{}, WaitForSeconds{s}, WaitForSecondsRealtime{s},
// WaitUntil{pred}, WaitWhile{pred}, another Routine (runs it to its end), or a tween.
// An exception that escapes ends the whole routine and is logged.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineContext* context = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation && p.context && !p.context->stopped)
                    return p.continuation;
                if (p.context && !p.continuation)
                    p.context->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            detail::LogCurrentException("routine");
            if (context)
                context->stopped = true;
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    std::coroutine_handle<promise_type> Handle() const { return _handle; }
    bool Done() const { return !_handle || _handle.done(); }

    // co_await child: runs the child routine in the same context, resumes the parent when it ends.
    bool await_ready() const noexcept { return Done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        _handle.promise().continuation = parent;
        _handle.promise().context = parent.promise().context;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

namespace detail {
// Registers a wait for whoever is suspending: a routine records it in its context; anything else
// (a task) queues on the scheduler.
template <class P> void Suspend(std::coroutine_handle<P> h, WaitCondition c) {
    c.frameQueued = Engine::Current().time().frameCount;
    if constexpr (requires { h.promise().context; }) {
        if (RoutineContext* ctx = h.promise().context) {
            ctx->waiting = h;
            ctx->wait = std::move(c);
            ctx->hasWait = true;
            return;
        }
    }
    Scheduler::Of(Engine::Current()).Enqueue(h, std::move(c));
}
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, MakeWait(WaitCondition::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        WaitCondition c = MakeWait(WaitCondition::Kind::GameTime);
        c.until = Engine::Current().time().time + seconds;
        detail::Suspend(h, std::move(c));
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        WaitCondition c = MakeWait(WaitCondition::Kind::RealTime);
        c.until = Engine::Current().time().unscaledTime + seconds;
        detail::Suspend(h, std::move(c));
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        WaitCondition c = MakeWait(WaitCondition::Kind::Predicate);
        c.predicate = predicate;
        detail::Suspend(h, std::move(c));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        WaitCondition c = MakeWait(WaitCondition::Kind::Predicate);
        c.predicate = [p = predicate] { return !p(); };
        detail::Suspend(h, std::move(c));
    }
    void await_resume() const noexcept {}
};

// Awaited millisecond delay on the unscaled clock; resumes on the main thread in a later frame.
struct Delay {
    int milliseconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        WaitCondition c = MakeWait(WaitCondition::Kind::RealTime);
        c.until = Engine::Current().time().unscaledTime + milliseconds / 1000.0;
        detail::Suspend(h, std::move(c));
    }
    void await_resume() const noexcept {}
};

inline RoutineHandle StartCoroutine(Component& owner, Routine routine) {
    return Scheduler::Of(owner.engine()).Start(owner, std::move(routine));
}
inline RoutineHandle StartCoroutine(GameObject& owner, Routine routine) {
    return Scheduler::Of(owner.engine()).Start(owner, std::move(routine));
}
inline void StopAllCoroutines(GameObject& owner) {
    Scheduler::Of(owner.engine()).StopAll(owner);
}

} // namespace engine
