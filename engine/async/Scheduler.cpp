/*
 * Runs coroutines on the frame loop: routines owned by scene objects, and task waits without an
 * owner. A started routine runs at once to its first wait; after that AfterUpdate resumes it
 * whenever its wait is met. Stopping only sets a flag in the shared context, and the sweep at the
 * end of AfterUpdate removes the entry. _routines and the owner index _byOwner must change
 * together.
 */
#include "engine/async/Scheduler.h"

#include "engine/async/Routine.h"

#include <algorithm>

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto ctx = _ctx.lock();
    return ctx && !ctx->stopped && !ctx->finished;
}

void RoutineHandle::Stop() {
    // A routine that stops itself still runs on to its next wait; it is just not resumed after
    // that.
    if (auto ctx = _ctx.lock())
        ctx->stopped = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    auto ctx = std::make_shared<RoutineContext>();
    ctx->ownerLife = owner.LifeToken();
    ctx->ownerObject = &owner.gameObject();
    ctx->root = std::make_unique<Routine>(std::move(routine));
    return StartContext(std::move(ctx));
}

RoutineHandle Scheduler::Start(GameObject& owner, Routine routine) {
    auto ctx = std::make_shared<RoutineContext>();
    ctx->ownerLife = owner.LifeToken();
    ctx->ownerObject = &owner;
    ctx->root = std::make_unique<Routine>(std::move(routine));
    return StartContext(std::move(ctx));
}

RoutineHandle Scheduler::StartContext(std::shared_ptr<RoutineContext> ctx) {
    if (!ctx->root || ctx->root->Done())
        return {};
    // A routine started on an inactive object does not run, as engines usually refuse it.
    if (ctx->ownerObject && !ctx->ownerObject->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '{0}' is inactive",
                     ctx->ownerObject->name);
        return {};
    }
    // Must be set before the first resume: a wait is recorded in this context, and without it
    // would be queued as an ownerless task.
    ctx->root->Handle().promise().context = ctx.get();
    _routines.push_back(ctx);
    if (ctx->ownerObject)
        _byOwner.emplace(ctx->ownerObject, ctx.get());
    // Runs synchronously up to its first wait.
    ctx->running = true;
    ctx->root->Handle().resume();
    ctx->running = false;
    if (ctx->root->Done())
        ctx->finished = true;
    return RoutineHandle(ctx);
}

void Scheduler::StopAll(GameObject& owner) {
    // By the owner's own entries: a battle destroys hundreds of objects a frame while hundreds of
    // routines run, and walking them all for each one grows with the square of the battle.
    const auto [first, last] = _byOwner.equal_range(&owner);
    for (auto it = first; it != last; ++it)
        it->second->stopped = true;
}

void Scheduler::Unindex(const RoutineContext& ctx) {
    if (!ctx.ownerObject)
        return;
    const auto [first, last] = _byOwner.equal_range(ctx.ownerObject);
    for (auto it = first; it != last; ++it) {
        // An owner can have several routines, so the entry is matched by context. The owner
        // pointer serves only as a key, which works even after the object is gone.
        if (it->second == &ctx) {
            _byOwner.erase(it);
            return;
        }
    }
}

void Scheduler::OnObjectDeactivated(GameObject& object) {
    // Routines of objects below the deactivated one stop too; the index knows only direct owners,
    // so the whole list is walked.
    for (auto& ctx : _routines)
        if (!ctx->ownerLife.expired() && ctx->ownerObject &&
            ctx->ownerObject->transform().IsChildOf(&object.transform()))
            ctx->stopped = true;
}

void Scheduler::OnObjectDestroyed(GameObject& object) {
    StopAll(object);
}

void Scheduler::Enqueue(std::coroutine_handle<> handle, WaitCondition condition) {
    _tasks.push_back({handle, std::move(condition)});
}

bool Scheduler::Ready(const WaitCondition& c) const {
    const Time& t = Engine::Current().time();
    switch (c.kind) {
    case WaitCondition::Kind::NextFrame:
        return t.frameCount > c.frameQueued;
    case WaitCondition::Kind::GameTime:
        // The tolerance lets a sum that rounds just short of `until` count as reached.
        return t.time + 1e-9 >= c.until;
    case WaitCondition::Kind::RealTime:
        return t.unscaledTime + 1e-9 >= c.until;
    case WaitCondition::Kind::Predicate:
        // WaitUntil and WaitWhile have already tested the predicate when they suspend, so it is
        // next asked in a later frame.
        return t.frameCount > c.frameQueued && c.predicate && c.predicate();
    }
    return true;
}

void Scheduler::AfterUpdate() {
    // Tasks first: a routine waiting on a task then sees it done in the same frame.
    if (!_tasks.empty()) {
        // Moved out first, because a resumed coroutine may enqueue a new wait and reallocate the
        // list being walked.
        auto tasks = std::move(_tasks);
        _tasks.clear();
        std::vector<TaskWait> keep;
        for (auto& w : tasks) {
            if (Ready(w.condition))
                w.handle.resume();
            else
                keep.push_back(std::move(w));
        }
        // Waits queued while resuming go after the ones still waiting, in order.
        keep.insert(keep.end(), std::make_move_iterator(_tasks.begin()),
                    std::make_move_iterator(_tasks.end()));
        _tasks = std::move(keep);
    }
    // Routines started during this pass have already run to their first wait and are left for the
    // next frame.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        // The copied pointer stays valid when a resumed routine starts another and the list
        // reallocates.
        auto ctx = _routines[i];
        // Expiry is checked before ownerObject is used, since that raw pointer does not keep its
        // object alive.
        if (ctx->stopped || ctx->finished || ctx->ownerLife.expired())
            continue;
        if (ctx->ownerObject && !ctx->ownerObject->ActiveInHierarchy()) {
            ctx->stopped = true;
            continue;
        }
        if (!ctx->hasWait || !Ready(ctx->wait))
            continue;
        // Wait and handle are cleared before resuming, because the resumed code records its next
        // wait in the same fields.
        ctx->hasWait = false;
        auto h = std::exchange(ctx->waiting, {});
        ctx->running = true;
        h.resume();
        ctx->running = false;
        if (ctx->root->Done())
            ctx->finished = true;
    }
    std::erase_if(_routines, [this](const std::shared_ptr<RoutineContext>& ctx) {
        const bool over = !ctx->running && (ctx->stopped || ctx->finished || ctx->ownerLife.expired());
        if (over)
            Unindex(*ctx);
        return over;
    });
}

Scheduler::~Scheduler() {
    for (auto& w : _tasks)
        w.handle.destroy();
}

} // namespace engine
