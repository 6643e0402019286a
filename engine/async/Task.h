#pragma once
#include "engine/async/Routine.h"

#include <coroutine>
#include <memory>

namespace engine {

// An asynchronous step that starts at once and may be awaited or left to run on its own (the game's
// "async" methods: state entries, fades, the awaited 200 ms waits). It resumes on the main thread.
// An exception that escapes ends it and is logged; whoever awaits it then continues.
class Task {
public:
    struct State {
        bool done = false;
        std::coroutine_handle<> continuation;
        bool continuationIsTask = false;
        RoutineContext* continuationRoutine = nullptr;
    };

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();

        ~promise_type() {
            // A task torn down before it finished (engine shut down while it waited) takes the tasks
            // awaiting it along, so no frame is left behind.
            if (!state->done && state->continuation && state->continuationIsTask) {
                auto c = std::exchange(state->continuation, {});
                c.destroy();
            }
        }
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto state = h.promise().state;
                state->done = true;
                auto next = std::exchange(state->continuation, {});
                const bool skip = state->continuationRoutine && state->continuationRoutine->stopped;
                h.destroy();
                return next && !skip ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { detail::LogCurrentException("async step"); }
    };

    Task() : _state(std::make_shared<State>()) { _state->done = true; }
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsCompleted() const { return _state->done; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
            state->continuation = h;
            if constexpr (requires { h.promise().context; })
                state->continuationRoutine = h.promise().context;
            else
                state->continuationIsTask = true;
        }
        void await_resume() const noexcept {}
        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(Awaiter&&) = default;
        ~Awaiter() {
            // The awaiting frame is going away first: never resume it.
            if (state && !state->done) {
                state->continuation = {};
                state->continuationRoutine = nullptr;
                state->continuationIsTask = false;
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter(_state); }

private:
    std::shared_ptr<State> _state;
};

// Completes when `predicate` holds: tested at once, then after every `sleepMilliseconds`.
inline Task WaitUntilAsync(std::function<bool()> predicate, int sleepMilliseconds) {
    while (!predicate())
        co_await Delay{sleepMilliseconds};
}

} // namespace engine
