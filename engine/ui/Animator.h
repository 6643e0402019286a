#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::ui {

class CanvasGroup;
class RectTransform;

// A small state animation: boolean parameters choose the state (the first state whose condition holds),
// and each track blends a property to that state's value over the transition time. A settings panel,
// for instance, has a parameter "Open" with the states "Closed" (Open false) and "Opened" (Open true)
// and a track that slides its anchored position between the two.
class Animator : public Component {
public:
    using Value = Vec4;

    float transitionDuration = 0.25f;
    // Unscaled time keeps menus moving while the game is paused.
    bool useUnscaledTime = false;
    Event<const std::string&> onStateEntered;

    void AddBool(const std::string& name, bool initial = false);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return _bools.count(name) > 0; }

    void AddState(const std::string& name, const std::string& parameter, bool whenValue);
    // A property with one value per state: `get` reads it, `set` writes it.
    void AddTrack(std::function<Value()> get, std::function<void(Value)> set,
                  std::map<std::string, Value> values);
    void AddAnchoredPositionTrack(RectTransform* rect, std::map<std::string, Vec2> values);
    void AddScaleTrack(std::map<std::string, Vec3> values);
    void AddAlphaTrack(CanvasGroup* group, std::map<std::string, float> values);

    const std::string& CurrentState() const { return _current; }
    bool IsInTransition() const { return _transitionTime < transitionDuration && _transitioning; }
    // Jumps to the state the parameters choose, with every track at its value.
    void Snap();

    void Start() override { Snap(); }
    void Update() override;

private:
    struct State {
        std::string name;
        std::string parameter;
        bool whenValue;
    };
    struct Track {
        std::function<Value()> get;
        std::function<void(Value)> set;
        std::map<std::string, Value> values;
        Value from{0.f};
    };
    const State* Chosen() const;
    void Enter(const State& state, bool instant);
    void Apply(float t);

    std::map<std::string, bool> _bools;
    std::vector<State> _states;
    std::vector<Track> _tracks;
    std::string _current;
    float _transitionTime = 0.f;
    bool _transitioning = false;
};

} // namespace engine::ui
