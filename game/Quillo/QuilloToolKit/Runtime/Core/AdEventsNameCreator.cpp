/*
 * Turns advertisement and game-loop enumeration values into event names. Both GetName overloads
 * take their text from the ToString overloads, so changing a literal there renames each event
 * built from it.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"

namespace Quillo::QuilloToolKit::Runtime {

std::string AdEventsNameCreator::GetName(AdTypes adType, AdActionsEnum action) {
    // The type comes first and no separator is added: Rewarded with Hiden gives "RewardedHiden".
    return ToString(adType) + ToString(action);
}

std::string AdEventsNameCreator::GetName(GameLoopEnum gameLoopAction) {
    return ToString(gameLoopAction);
}

std::string AdEventsNameCreator::ToString(AdTypes value) {
    switch (value) {
    case AdTypes::Banner:
        return "Banner";
    case AdTypes::Interstitial:
        return "Interstitial";
    case AdTypes::Rewarded:
        return "Rewarded";
    }
    // Reached only when no case matched. Without a default label, compilers can warn about an
    // enumerator that lacks a case.
    return std::to_string(static_cast<int32_t>(value));
}

std::string AdEventsNameCreator::ToString(AdActionsEnum value) {
    switch (value) {
    case AdActionsEnum::Undefined:
        return "Undefined";
    case AdActionsEnum::Clicked:
        return "Clicked";
    case AdActionsEnum::Shown:
        return "Shown";
    case AdActionsEnum::Failed:
        return "Failed";
    // This spelling becomes part of the event name, so text compared with it must match letter for
    // letter.
    case AdActionsEnum::RewardRecieved:
        return "RewardRecieved";
    case AdActionsEnum::Request:
        return "Request";
    case AdActionsEnum::Loaded:
        return "Loaded";
    case AdActionsEnum::Hiden:
        return "Hiden";
    }
    return std::to_string(static_cast<int32_t>(value));
}

std::string AdEventsNameCreator::ToString(GameLoopEnum value) {
    switch (value) {
    case GameLoopEnum::Start:
        return "Start";
    case GameLoopEnum::Win:
        return "Win";
    case GameLoopEnum::Fail:
        return "Fail";
    case GameLoopEnum::Init:
        return "Init";
    case GameLoopEnum::SubscriptionClosed:
        return "SubscriptionClosed";
    case GameLoopEnum::SubscriptionShow:
        return "SubscriptionShow";
    }
    // A scoped enumeration does not convert to a number implicitly, hence the cast; a value of 42
    // would read "42".
    return std::to_string(static_cast<int32_t>(value));
}

} // namespace Quillo::QuilloToolKit::Runtime
