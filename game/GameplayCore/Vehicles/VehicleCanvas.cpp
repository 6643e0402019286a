/*
 * Dresses a vehicle's floating canvas in its team's sprites and keeps it turned with the main
 * camera. Init takes the sprites from the main game config and subscribes the marker to changes in
 * the player's settings, while LateUpdate copies the camera's rotation onto the canvas.
 */
#include "GameplayCore/Vehicles/VehicleCanvas.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace GameplayCore {

void VehicleCanvas::Init(TeamType teamType) {
    if (teamType == TeamType::Unknown)
        return;
    // A gap anywhere from the service to the team's entry leaves the canvas with the pictures it
    // already has.
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const Configs::MainGameConfig* config = data ? data->GetMainGameConfig() : nullptr;
    if (!config)
        return;
    const Configs::TeamUIRefs* team = config->uiGeneralConfig.inGameScreenConfig.GetTeam(teamType);
    if (!team)
        return;
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    if (rectangleImage)
        rectangleImage->SetSprite(team->MarkerSprite(settings && settings->TeamShapes()));
    // Team shapes switched in the pause overlay show on the markers already out.
    if (settings && !_followsShapes) {
        // Set before subscribing, so a second Init doesn't add a second listener.
        _followsShapes = true;
        settings->changed.AddListener(LifeToken(), [this, team, settings] {
            if (rectangleImage)
                rectangleImage->SetSprite(team->MarkerSprite(settings->TeamShapes()));
        });
    }
    if (hpBarFill)
        hpBarFill->SetSprite(team->vehicleUIHpFillSprite);
}

void VehicleCanvas::Start() {
    FetchCamera();
}

void VehicleCanvas::FetchCamera() {
    // The bars float in the world, so they face the camera that draws the world.
    if (!_camera)
        _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
}

void VehicleCanvas::LateUpdate() {
    // Asked again here because the camera may not have existed at Start.
    FetchCamera();
    // Copying the rotation, not aiming at the camera's position, keeps the bar parallel to the
    // screen even at its edges.
    if (engine::Camera* camera = _camera.Get())
        transform().SetRotation(camera->transform().Rotation());
}

} // namespace GameplayCore
