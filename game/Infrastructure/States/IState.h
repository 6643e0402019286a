/*
 * Contracts for the states of the game: plain entry, entry with a payload, and exit. Virtual
 * inheritance gives a state that combines them a single IState base.
 */
#pragma once

namespace Infrastructure {

class IState {
public:
    virtual ~IState() = default;
};

class IEnterableState : public virtual IState {
public:
    virtual void Enter() = 0;
};

template <class TPayload> class IPayloadedEnterableState : public virtual IState {
public:
    virtual void Enter(TPayload payload) = 0;
};

class IExitableState : public virtual IState {
public:
    virtual void Exit() = 0;
};

} // namespace Infrastructure
