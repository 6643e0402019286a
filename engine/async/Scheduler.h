#pragma once
#include "engine/core/Engine.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Routine;

// What a suspended coroutine waits for.
struct WaitCondition {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
    int64_t frameQueued = 0;
};

inline WaitCondition MakeWait(WaitCondition::Kind kind) {
    WaitCondition c;
    c.kind = kind;
    return c;
}

// Shared by every frame of one started routine (the routine and the routines it awaits).
struct RoutineContext {
    std::weak_ptr<const void> ownerLife;
    GameObject* ownerObject = nullptr;
    bool stopped = false;
    bool finished = false;
    bool running = false;
    // The innermost frame that is suspended, and what it waits for.
    std::coroutine_handle<> waiting;
    WaitCondition wait;
    bool hasWait = false;
    std::unique_ptr<Routine> root;
};

// Handle to a started routine, for StopCoroutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineContext> ctx) : _ctx(std::move(ctx)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<RoutineContext> _ctx;
};

// Resumes routines and awaited delays once per frame, after Update. Everything resumes on the main
// thread; there is no other.
class Scheduler : public EngineSystem {
public:
    ~Scheduler() override;
    static Scheduler& Of(Engine& engine) { return engine.GetOrAddSystem<Scheduler>(); }

    // Runs `routine` until its first wait, owned by `owner`: it ends with the owner (destroyed or
    // deactivated).
    RoutineHandle Start(Component& owner, Routine routine);
    // A routine owned by a scene object rather than one component.
    RoutineHandle Start(GameObject& owner, Routine routine);
    void StopAll(GameObject& owner);

    // Plain coroutine waits (tasks, not owned by an object).
    void Enqueue(std::coroutine_handle<> handle, WaitCondition condition);

    SystemOrder Order() const override { return SystemOrder::Routines; }
    void AfterUpdate() override;
    void OnObjectDeactivated(GameObject& object) override;
    void OnObjectDestroyed(GameObject& object) override;

    bool Ready(const WaitCondition& c) const;
    size_t RunningRoutines() const { return _routines.size(); }

private:
    RoutineHandle StartContext(std::shared_ptr<RoutineContext> ctx);
    void Finish(const std::shared_ptr<RoutineContext>& ctx);

    struct TaskWait {
        std::coroutine_handle<> handle;
        WaitCondition condition;
    };
    // Drops a context leaving the list from the owner index.
    void Unindex(const RoutineContext& ctx);

    std::vector<std::shared_ptr<RoutineContext>> _routines;
    // The listed routines by the object that owns them (those that have one).
    std::unordered_multimap<const GameObject*, RoutineContext*> _byOwner;
    std::vector<TaskWait> _tasks;
};

} // namespace engine
