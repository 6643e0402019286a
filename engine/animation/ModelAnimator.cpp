/*
 * Plays a model's clips as a state machine that Update steps once per frame. Each frame at most
 * one transition consumes a set trigger, then the clip time moves and raises the events it passes,
 * then the sampled values are written into the pieces' transforms. Entering a state resets the
 * clip time and, for a fade, captures the pose that the write step blends from. States have to be
 * added before the transitions that name them.
 */
#include "engine/animation/ModelAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A piece a clip may move: still part of the model and not handed to physics.
bool Animatable(const GameObject& go) {
    const Rigidbody* body = go.GetComponent<Rigidbody>();
    return !body || body->IsKinematic();
}

} // namespace

int ModelAnimator::ParameterId(std::string_view name) {
    // FNV-1a: the same name gives the same id in every run and build.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give such names other ids.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    // Large hashes come out negative, so a negative id is as valid as a positive one.
    return static_cast<int>(hash);
}

void ModelAnimator::AddState(State state) {
    if (FindState(state.name)) {
        Log::Warning("ModelAnimator of '{0}' already has a state '{1}'", gameObject().name, state.name);
        return;
    }
    // The push may move the stored states, so a pointer from FindState must not be kept across it.
    _states.push_back(std::move(state));
}

// Declaring a known trigger again keeps its set flag, so several transitions can share one
// trigger.
void ModelAnimator::AddTrigger(const std::string& name) {
    if (!HasTrigger(name))
        _triggers.push_back({name, ParameterId(name), false});
}

bool ModelAnimator::HasTrigger(const std::string& name) const {
    return std::any_of(_triggers.begin(), _triggers.end(), [&](const Trigger& t) { return t.name == name; });
}

void ModelAnimator::AddTransition(Transition transition) {
    if ((!transition.from.empty() && !FindState(transition.from)) || !FindState(transition.to)) {
        Log::Warning("ModelAnimator of '{0}': a transition names a state it does not have ('{1}' -> '{2}')",
                     gameObject().name, transition.from, transition.to);
        return;
    }
    // Declared only after the check above, so a rejected transition leaves no trigger behind.
    AddTrigger(transition.trigger);
    // Order of adding is priority: Update scans from the front and stops at the first match.
    _transitions.push_back(std::move(transition));
}

const ModelAnimator::State* ModelAnimator::FindState(const std::string& name) const {
    for (const State& s : _states)
        if (s.name == name)
            return &s;
    return nullptr;
}

ModelAnimator::Trigger* ModelAnimator::FindTrigger(int id) {
    for (Trigger& t : _triggers)
        if (t.id == id)
            return &t;
    return nullptr;
}

void ModelAnimator::SetTrigger(const std::string& name) {
    if (Trigger* t = FindTrigger(ParameterId(name)))
        t->set = true;
    else
        Log::Warning("ModelAnimator of '{0}' has no trigger '{1}'", gameObject().name, name);
}

void ModelAnimator::SetTrigger(int id) {
    if (Trigger* t = FindTrigger(id))
        t->set = true;
    else
        Log::Warning("ModelAnimator of '{0}' has no trigger with id {1}", gameObject().name, id);
}

void ModelAnimator::ResetTrigger(const std::string& name) {
    if (Trigger* t = FindTrigger(ParameterId(name)))
        t->set = false;
}

bool ModelAnimator::IsTriggerSet(const std::string& name) const {
    return std::any_of(_triggers.begin(), _triggers.end(),
                       [&](const Trigger& t) { return t.name == name && t.set; });
}

void ModelAnimator::Play(const std::string& state) {
    if (const State* s = FindState(state))
        Enter(*s, 0.f);
    else
        Log::Warning("ModelAnimator of '{0}' has no state '{1}'", gameObject().name, state);
}

void ModelAnimator::SwitchPiecesToDynamic() {
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
        body->SetIsKinematic(false);
        body->WakeUp();
    }
}

// A cache of one clip, keyed by address. That works because _states holds its clips by shared_ptr
// and never drops a state, so no other clip can take over the address.
const ModelAnimator::Prepared& ModelAnimator::PreparedFor(const AnimationClip& clip) {
    if (_prepared.clip == &clip)
        return _prepared;
    _prepared.clip = &clip;
    _prepared.length = clip.Length();
    _prepared.keyRotations.clear();
    // One slot per channel, filled or not, so Apply can use the channel's index directly.
    _prepared.keyRotations.resize(clip.channels.size());
    for (size_t i = 0; i < clip.channels.size(); ++i)
        if (clip.channels[i].property == AnimationProperty::LocalRotation)
            _prepared.keyRotations[i] = clip.channels[i].KeyRotations();
    return _prepared;
}

GameObject* ModelAnimator::Target(const std::string& path) const {
    if (path.empty())
        return &gameObject();
    Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The start pose is read from the live transforms, not from the old clip, so a transition that
// interrupts a fade goes on from the blended pose without a jump.
void ModelAnimator::Enter(const State& state, float fade) {
    _from.clear();
    if (fade > 0.f && state.clip) {
        // Only what the new clip drives is captured; a property that only the old clip moved stays
        // where it was left.
        for (const AnimationChannel& c : state.clip->channels) {
            GameObject* target = Target(c.path);
            if (!target)
                continue;
            const Transform& t = target->transform();
            const Vec3 vector = c.property == AnimationProperty::LocalScale ? t.localScale : t.localPosition;
            _from.push_back({Ref<GameObject>(target), c.property, vector, t.localRotation});
        }
    }
    _current = state.name;
    _time = 0.f;
    _finished = false;
    _fade = fade;
    _fadeTime = 0.f;
    onStateEntered.Invoke(_current);
    // Handlers of onStateEntered may add states and so move `state` in memory; the entry is looked
    // up again by name.
    if (const State* entered = FindState(_current); entered && entered->clip) {
        // Events at the very start happen on entry.
        for (const AnimationEvent& e : entered->clip->events)
            if (e.time <= 0.f)
                onEvent.Invoke(e.name);
    }
}

void ModelAnimator::Start() {
    // A state chosen with Play before the start is kept.
    if (_current.empty() && !_states.empty())
        Enter(_states.front(), 0.f);
    Apply();
}

// The range excludes `from` and includes `to`, so steps 0 to 0.5 and 0.5 to 1 raise an event at
// 0.5 once. Events at 0 fall outside it and are raised by Enter and by each wrap in Advance.
void ModelAnimator::RaiseEvents(const AnimationClip& clip, float from, float to) {
    for (const AnimationEvent& e : clip.events)
        if (e.time > from && e.time <= to)
            onEvent.Invoke(e.name);
}

void ModelAnimator::Advance(float dt) {
    const State* state = FindState(_current);
    if (!state || !state->clip || dt <= 0.f)
        return;
    const AnimationClip& clip = *state->clip;
    const float length = PreparedFor(clip).length;
    const float step = dt * std::max(state->speed, 0.f);
    // A looping clip of length 0 would never leave the loop below, so it ends like one that does
    // not loop.
    if (state->loop && length > 0.f) {
        // With length 2, time 1.5 and step 3, `to` is 4.5: the first wrap raises (1.5, 2], the
        // second (0, 2], and (0, 0.5] follows, leaving the time at 0.5.
        float from = _time;
        float to = _time + step;
        // Every pass crossed raises its events.
        while (to > length) {
            RaiseEvents(clip, from, length);
            to -= length;
            from = 0.f;
            for (const AnimationEvent& e : clip.events)
                if (e.time <= 0.f)
                    onEvent.Invoke(e.name);
        }
        RaiseEvents(clip, from, to);
        _time = to;
        return;
    }
    if (_finished)
        return;
    const float to = std::min(_time + step, length);
    RaiseEvents(clip, _time, to);
    _time = to;
    if (_time < length)
        return;
    // Set before the handlers run, so a Play inside one of them can clear it again.
    _finished = true;
    // Copied because handlers may add states, which can move `state` in memory.
    const std::string name = state->name;
    const std::string next = state->next;
    const bool dynamic = state->piecesDynamicAtEnd;
    // The last frame is shown before anything reacts to the end.
    Apply();
    onClipFinished.Invoke(name);
    if (dynamic)
        SwitchPiecesToDynamic();
    // A handler that played another state wins over `next`.
    if (!next.empty() && _current == name) {
        if (const State* n = FindState(next))
            Enter(*n, 0.f);
    }
}

void ModelAnimator::Apply() {
    const State* state = FindState(_current);
    if (!state || !state->clip)
        return;
    // Without a fade the weight is 1. A quarter of the way through a fade, blend 0.25 gives w =
    // 0.0625 * 2.5, about 0.16.
    const float blend = _fade > 0.f ? Clamp01(_fadeTime / _fade) : 1.f;
    // Smooth start and end, as cross-fades usually look.
    const float w = blend * blend * (3.f - 2.f * blend);
    const Prepared& prepared = PreparedFor(*state->clip);
    for (size_t i = 0; i < state->clip->channels.size(); ++i) {
        const AnimationChannel& c = state->clip->channels[i];
        GameObject* target = Target(c.path);
        if (!target || !Animatable(*target))
            continue;
        Transform& t = target->transform();
        // Stays null once the fade is over or when the piece was not found on entry; the clip's
        // value is then written unblended.
        const Captured* from = nullptr;
        if (w < 1.f)
            for (const Captured& captured : _from)
                if (captured.target.Get() == target && captured.property == c.property)
                    from = &captured;
        switch (c.property) {
        case AnimationProperty::LocalPosition: {
            const Vec3 v = c.SampleVector(_time);
            t.localPosition = from ? glm::mix(from->vector, v, w) : v;
            break;
        }
        case AnimationProperty::LocalScale: {
            const Vec3 v = c.SampleVector(_time);
            t.localScale = from ? glm::mix(from->vector, v, w) : v;
            break;
        }
        case AnimationProperty::LocalRotation: {
            const Quat q = c.SampleRotation(_time, prepared.keyRotations[i]);
            // Slerp takes the shorter arc, so fading from 350 to 10 degrees turns 20 degrees;
            // normalizing removes rounding drift from unit length.
            t.localRotation = from ? glm::normalize(glm::slerp(from->rotation, q, w)) : q;
            break;
        }
        }
    }
}

void ModelAnimator::Update() {
    if (_current.empty())
        Start();
    // A set trigger is taken by the first transition that leaves the current state on it.
    for (const Transition& tr : _transitions) {
        if (!tr.from.empty() && tr.from != _current)
            continue;
        Trigger* trigger = FindTrigger(ParameterId(tr.trigger));
        if (!trigger || !trigger->set)
            continue;
        // Cleared before entering, so a handler that sets the same trigger during entry keeps it
        // for the next frame.
        trigger->set = false;
        if (const State* to = FindState(tr.to))
            Enter(*to, tr.duration);
        // Other set triggers wait for a later frame.
        break;
    }
    const Time& time = engine().time();
    // The animator's speed scales fades as well as clips, so speed 2 halves a fade; a state's own
    // speed affects only its clip.
    const float dt = (useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * std::max(speed, 0.f);
    if (_fade > 0.f)
        _fadeTime += dt;
    Advance(dt);
    Apply();
}

} // namespace engine
