/*
 * Hands out toolkit interfaces, reusing an object the caller already has where possible. Each
 * templated Create method tries a dynamic cast of the argument to the wanted interface and, if
 * that fails, falls through to a private New method, whose body in the .cpp file names the
 * concrete class. The factory has no fields, so its choices depend on the argument and the
 * settings alone, and two calls without an argument build two separate objects.
 */
#pragma once
#include "Quillo/QuilloToolKit/Runtime/Analytics/RemoteConfigsHandler.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAnalytics.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IDesignEvent.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IInterstial.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRateUs.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRewardedAd.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISDKInit.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISubscription.h"

#include <memory>
#include <vector>

namespace Quillo::QuilloToolKit::Runtime {

// Chooses the implementation behind each toolkit interface. Each creation can be handed an existing
// object and returns it when it already implements what is asked for.
class ImplementationsFactory {
public:
    // The advertising initialiser (when advertising is on), then attribution and analytics.
    std::vector<std::shared_ptr<ISDKInit>> CreateInitializers() const;

    // T is the static type of the caller's pointer and must be polymorphic for the cast. Without
    // an argument, existing is null, the cast yields null and a new object is made.
    template <class T = IInterstial>
    std::shared_ptr<IInterstial> CreateInterstitial(std::shared_ptr<T> existing = nullptr) const {
        if (auto same = std::dynamic_pointer_cast<IInterstial>(existing))
            return same;
        return NewAds<IInterstial>();
    }
    template <class T = IRewardedAd>
    std::shared_ptr<IRewardedAd> CreateRewarded(std::shared_ptr<T> existing = nullptr) const {
        // Passing the object used for interstitials returns that same object when it also
        // implements IRewardedAd, with shared ownership.
        if (auto same = std::dynamic_pointer_cast<IRewardedAd>(existing))
            return same;
        return NewAds<IRewardedAd>();
    }
    template <class T = IAnalytics>
    std::shared_ptr<IAnalytics> CreateAnalytics(std::shared_ptr<T> existing = nullptr) const {
        if (auto same = std::dynamic_pointer_cast<IAnalytics>(existing))
            return same;
        return NewAnalytics();
    }
    template <class T = IDesignEvent>
    std::shared_ptr<IDesignEvent> CreateDesignEvent(std::shared_ptr<T> existing = nullptr) const {
        // The only reuse that is logged.
        if (auto same = std::dynamic_pointer_cast<IDesignEvent>(existing)) {
            LogReused();
            return same;
        }
        // Design events come from an analytics object, so a fresh one is built and cast. The
        // result is null if that class does not implement IDesignEvent.
        return std::dynamic_pointer_cast<IDesignEvent>(NewAnalytics());
    }
    template <class T = IRateUs>
    std::shared_ptr<IRateUs> CreateRateUs(std::shared_ptr<T> existing = nullptr) const {
        if (auto same = std::dynamic_pointer_cast<IRateUs>(existing))
            return same;
        return NewRateUs();
    }
    template <class T = ISubscription>
    std::shared_ptr<ISubscription> CreateSubscription(std::shared_ptr<T> existing = nullptr) const {
        if (auto same = std::dynamic_pointer_cast<ISubscription>(existing))
            return same;
        return NewSubscription();
    }
    std::shared_ptr<RemoteConfigsHandler> CreateRemoteConfig() const;

private:
    // Defined in the .cpp file, which keeps the concrete ad headers out of this one.
    template <class I> std::shared_ptr<I> NewAds() const;
    std::shared_ptr<IAnalytics> NewAnalytics() const;
    std::shared_ptr<IRateUs> NewRateUs() const;
    std::shared_ptr<ISubscription> NewSubscription() const;
    static void LogReused();
};

} // namespace Quillo::QuilloToolKit::Runtime
