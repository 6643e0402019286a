/*
 * Runs the shield as a coroutine on the aircraft, which reports the start, then the seconds left
 * once per frame, then the end, to the button's callbacks first and the module's events second.
 */
#include "MyServices/Boosters/Shield.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "engine/core/Engine.h"

namespace MyServices {

void Shield::Reset() {
    BoosterModule::Reset();
    isActive = false;
}

void Shield::UseBooster(const InGameBoosterData& inGameBoosterData) {
    if (GameplayCore::Aircraft* flying = aircraft.Get())
        engine::StartCoroutine(*flying, ShieldRoutine(inGameBoosterData));
}

// Takes the callbacks by value, because the coroutine outlives the call that handed them over by
// reference.
engine::Routine Shield::ShieldRoutine(InGameBoosterData inGameBoosterData) {
    isActive = true;
    if (inGameBoosterData.onBegin)
        inGameBoosterData.onBegin();
    onBegin.Invoke();
    float timer = GetDuration();
    while (timer > 0.f) {
        if (inGameBoosterData.onUpdate)
            inGameBoosterData.onUpdate(timer);
        onUpdate.Invoke();
        co_await engine::NextFrame{};
        timer -= engine::Engine::Current().time().deltaTime;
    }
    if (inGameBoosterData.onEnd)
        inGameBoosterData.onEnd();
    onEnd.Invoke();
    isActive = false;
}

} // namespace MyServices
