/*
 * Drives properties from boolean parameters through a list of states. Changing a parameter looks
 * for the first state, in the order they were added, whose condition holds; entering it records
 * where every track stands and starts a blend that the per-frame update carries to its end.
 * Parameters, states and track values are tied together only by name, so the names must match
 * exactly. Registering any of them enters no state: that waits for a parameter change or a snap.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Animator::AddBool(const std::string& name, bool initial) {
    _bools[name] = initial;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = _bools.find(name);
    if (it == _bools.end()) {
        Log::Warning("Animator of '{0}' has no parameter '{1}'", gameObject().name, name);
        return;
    }
    if (it->second == value)
        return;
    it->second = value;
    // When no state's condition holds the current state stays, and a change that leaves the same
    // state chosen does not restart its blend.
    if (const State* s = Chosen(); s && s->name != _current)
        Enter(*s, false);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::AddState(const std::string& name, const std::string& parameter, bool whenValue) {
    // The parameter is created as false unless it exists, so an earlier AddBool keeps its initial
    // value.
    _states.push_back({name, parameter, whenValue});
    if (!_bools.count(parameter))
        _bools[parameter] = false;
}

void Animator::AddTrack(std::function<Value()> get, std::function<void(Value)> set,
                        std::map<std::string, Value> values) {
    _tracks.push_back({std::move(get), std::move(set), std::move(values), Value(0.f)});
}

void Animator::AddAnchoredPositionTrack(RectTransform* rect, std::map<std::string, Vec2> values) {
    std::map<std::string, Value> v;
    for (auto& [state, p] : values)
        v[state] = Value(p, 0.f, 0.f);
    Ref<RectTransform> ref(rect);
    AddTrack([ref] { return ref ? Value(ref->AnchoredPosition(), 0.f, 0.f) : Value(0.f); },
             [ref](Value x) {
                 if (ref)
                     ref->SetAnchoredPosition(Vec2(x));
             },
             std::move(v));
}

void Animator::AddScaleTrack(std::map<std::string, Vec3> values) {
    std::map<std::string, Value> v;
    for (auto& [state, s] : values)
        v[state] = Value(s, 0.f);
    AddTrack([this] { return Value(transform().localScale, 0.f); },
             [this](Value x) { transform().localScale = Vec3(x); }, std::move(v));
}

void Animator::AddAlphaTrack(CanvasGroup* group, std::map<std::string, float> values) {
    std::map<std::string, Value> v;
    for (auto& [state, a] : values)
        v[state] = Value(a, 0.f, 0.f, 0.f);
    Ref<CanvasGroup> ref(group);
    AddTrack([ref] { return Value(ref ? ref->alpha : 0.f, 0.f, 0.f, 0.f); },
             [ref](Value x) {
                 if (ref)
                     ref->alpha = x.x;
             },
             std::move(v));
}

const Animator::State* Animator::Chosen() const {
    for (const State& s : _states) {
        auto it = _bools.find(s.parameter);
        if (it != _bools.end() && it->second == s.whenValue)
            return &s;
    }
    return nullptr;
}

void Animator::Enter(const State& state, bool instant) {
    _current = state.name;
    // Starting from the live value rather than the old state's lets a blend cut short midway turn
    // to the new state without a jump.
    for (Track& t : _tracks)
        t.from = t.get();
    _transitionTime = 0.f;
    _transitioning = !instant && transitionDuration > 0.f;
    Apply(_transitioning ? 0.f : 1.f);
    // Listeners hear of the state as its blend begins, not when it ends.
    onStateEntered.Invoke(_current);
}

void Animator::Snap() {
    if (const State* s = Chosen())
        Enter(*s, true);
}

// The ease maps 0.25 to 0.0625 * 2.5, about 0.156, and 1 to exactly 1, so the last step lands on
// the state's value.
void Animator::Apply(float t) {
    // Smooth start and end, as state blends usually look.
    const float eased = t * t * (3.f - 2.f * t);
    for (Track& track : _tracks) {
        auto it = track.values.find(_current);
        // A track without a value for this state leaves its property where it is.
        if (it == track.values.end())
            continue;
        track.set(glm::mix(track.from, it->second, eased));
    }
}

void Animator::Update() {
    if (!_transitioning)
        return;
    const Time& time = engine().time();
    _transitionTime += useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    const float t = Clamp01(_transitionTime / transitionDuration);
    Apply(t);
    if (t >= 1.f)
        _transitioning = false;
}

} // namespace engine::ui
