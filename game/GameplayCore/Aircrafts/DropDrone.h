#pragma once
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Ammo/AmmoData.h"

namespace UI {
class DropDroneScreen;
}

namespace GameplayCore {

// The drop drone: one mine per press, falling towards the point under the cross-hair at the press.
class DropDrone : public Aircraft {
public:
    void Init(const Configs::AircraftConfig* config) override;
    void Revive() override;
    void InitModules() override;

    // The shots of one press; built on every press, also while the weapon reloads.
    AmmoDataList CreateAmmoData();
    // What the weapon button does.
    void FireAction();
    UI::DropDroneScreen* DropDroneScreen() const;

private:
    void SubscribeFireButton();
};

} // namespace GameplayCore
