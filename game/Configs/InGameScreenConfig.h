#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/json/Fields.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace Configs {

// Pictures of one team's markers.
struct TeamUIRefs {
    GameplayCore::TeamType teamType = GameplayCore::TeamType::Unknown;
    std::string targetsLocatorArrowSprite;
    std::string vehicleUISquareSprite;
    std::string vehicleUIHpFillSprite;
    // The pictures are shapes and icon glyphs without colour of their own: this tints the team's arrows
    // and markers.
    engine::Color teamColor{1.f, 1.f, 1.f, 1.f};
    // With team shapes on, the marker and the edge arrow in a shape of the team's own, so teams are told
    // apart without their colours. Empty keeps the usual picture.
    std::string shapeVehicleUISprite;
    std::string shapeLocatorArrowSprite;

    const std::string& MarkerSprite(bool shapes) const {
        return shapes && !shapeVehicleUISprite.empty() ? shapeVehicleUISprite : vehicleUISquareSprite;
    }
    const std::string& ArrowSprite(bool shapes) const {
        return shapes && !shapeLocatorArrowSprite.empty() ? shapeLocatorArrowSprite
                                                          : targetsLocatorArrowSprite;
    }
};

template <class V> void Visit(V& v, TeamUIRefs& r) {
    v("teamType", r.teamType);
    v("targetsLocatorArrowSprite", r.targetsLocatorArrowSprite);
    v("vehicleUISquareSprite", r.vehicleUISquareSprite);
    v("vehicleUIHpFillSprite", r.vehicleUIHpFillSprite);
    v("teamColor", r.teamColor, engine::json::Optional);
    v("shapeVehicleUISprite", r.shapeVehicleUISprite, engine::json::Optional);
    v("shapeLocatorArrowSprite", r.shapeLocatorArrowSprite, engine::json::Optional);
}

struct InGameScreenConfig {
    std::vector<TeamUIRefs> teamUIRefs;
    std::string nightVisionButtonOff;
    std::string nightVisionButtonOn;

    const TeamUIRefs* GetTeam(GameplayCore::TeamType teamType) const {
        for (const auto& refs : teamUIRefs)
            if (refs.teamType == teamType)
                return &refs;
        return nullptr;
    }
};

template <class V> void Visit(V& v, InGameScreenConfig& r) {
    v("teamUIRefs", r.teamUIRefs);
    v("nightVisionButtonOff", r.nightVisionButtonOff);
    v("nightVisionButtonOn", r.nightVisionButtonOn);
}

} // namespace Configs
