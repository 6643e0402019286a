#pragma once
#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays transform clips on a model's pieces: named states, each with a clip, and named triggers that
// move between them. A ship's hull has the states "Idle" and "Destroyed" and a trigger "Destroy"; a
// soldier walks until "Die" plays its fall. It runs on the engine clock in Update.
//
//  - A trigger stays set until a transition from the current state (or from any state) takes it, or
//    until it is reset; so a trigger set in the frame the animator is created is not lost.
//  - A transition may cross-fade: for `duration` seconds the pieces blend from where they were to the
//    new clip.
//  - A clip that does not loop holds its last frame when it ends, then goes on to the state's `next`
//    state when it has one. With `piecesDynamicAtEnd` the model's rigid bodies are then handed to
//    physics (a hull that has rolled over starts to sink).
//  - A piece whose rigid body is dynamic belongs to physics and is never moved by a clip, nor is a piece
//    that has left the model (a turret thrown off by an explosion).
class ModelAnimator : public Component {
public:
    struct State {
        std::string name{};
        std::shared_ptr<const AnimationClip> clip{};
        bool loop = false;
        float speed = 1.f;
        std::string next{};
        bool piecesDynamicAtEnd = false;
    };
    struct Transition {
        // Empty: from any state.
        std::string from{};
        std::string trigger{};
        std::string to{};
        float duration = 0.f;
    };

    float speed = 1.f;
    bool useUnscaledTime = false;
    Event<const std::string&> onStateEntered;
    // A clip's named event as the animation passes it.
    Event<const std::string&> onEvent;
    // A clip that does not loop reached its end (once per entry of its state).
    Event<const std::string&> onClipFinished;

    // A stable id of a parameter name, to keep in a constant ("Destroy" always gives the same id).
    static int ParameterId(std::string_view name);

    // The first state added is where the animator starts.
    void AddState(State state);
    void AddTrigger(const std::string& name);
    // Also declares its trigger. Logged and ignored when a state it names does not exist yet.
    void AddTransition(Transition transition);
    bool HasState(const std::string& name) const { return FindState(name) != nullptr; }
    bool HasTrigger(const std::string& name) const;

    // Unknown names are logged and ignored.
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Enters a state at once (no transition, no trigger).
    void Play(const std::string& state);

    const std::string& CurrentState() const { return _current; }
    // Seconds into the current state's clip.
    float StateTime() const { return _time; }
    bool IsInTransition() const { return _fade > 0.f && _fadeTime < _fade; }

    // Every rigid body of the model turns dynamic and wakes (and the clips stop moving those pieces).
    void SwitchPiecesToDynamic();

    void Start() override;
    void Update() override;

private:
    struct Trigger {
        std::string name;
        int id;
        bool set = false;
    };
    struct Captured {
        Ref<GameObject> target;
        AnimationProperty property;
        Vec3 vector;
        Quat rotation;
    };
    // What every frame needs of the current clip and would otherwise work out again each time: its
    // length (a walk over every key) and its rotation keys as rotations.
    struct Prepared {
        const AnimationClip* clip = nullptr;
        float length = 0.f;
        std::vector<std::vector<Quat>> keyRotations; // per channel; empty for all but rotations
    };
    // Clips are shared and never changed once made, so one made for a clip holds as long as it plays.
    const Prepared& PreparedFor(const AnimationClip& clip);
    const State* FindState(const std::string& name) const;
    Trigger* FindTrigger(int id);
    void Enter(const State& state, float fade);
    void Advance(float dt);
    void RaiseEvents(const AnimationClip& clip, float from, float to);
    void Apply();
    GameObject* Target(const std::string& path) const;

    std::vector<State> _states;
    std::vector<Trigger> _triggers;
    std::vector<Transition> _transitions;
    std::string _current;
    float _time = 0.f;
    bool _finished = false;
    float _fade = 0.f;
    float _fadeTime = 0.f;
    std::vector<Captured> _from;
    Prepared _prepared;
};

} // namespace engine
