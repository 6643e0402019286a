#pragma once
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Ammo/AmmoData.h"

namespace UI {
class BayraktarScreen;
}

namespace GameplayCore {

// The guided-rocket drone: one rocket per press that keeps steering to the cross-hair as the player aims.
class Bayraktar : public Aircraft {
public:
    void Init(const Configs::AircraftConfig* config) override;
    void Revive() override;
    void InitModules() override;

    // The shots of one press; built on every press, also while the weapon reloads.
    AmmoDataList CreateAmmoDatas();
    // What the weapon button does.
    void FireAction();
    UI::BayraktarScreen* BayraktarScreen() const;

private:
    void SubscribeFireButton();
};

} // namespace GameplayCore
