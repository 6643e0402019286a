/*
 * Lays out the arrow template and dresses a spawned arrow for its team. Build leaves a plain
 * triangle; Init swaps in the team's sprite and colour, then follows the player settings so the
 * sprite changes with them. Rect is null until Init has run.
 */
#include "UI/Screens/InGame/TargetLocatorArrow.h"

#include "Configs/InGameScreenConfig.h"
#include "Helpers/UIHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Enum.h"
#include "engine/ui/DefaultControls.h"

namespace UI {

void TargetLocatorArrow::Build(engine::GameObject& root) {
    using namespace engine::ui;
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, kSize);
    auto* picture = root.AddComponent<Image>();
    picture->SetSprite("shape/triangle");
    // The arrow only shows the way; touches go to the battle beneath.
    picture->raycastTarget = false;
    root.AddComponent<TargetLocatorArrow>()->image = picture;
}

void TargetLocatorArrow::Init(GameplayCore::TeamType teamType) {
    _rect = engine::ui::RectOf(gameObject());
    _teamType = teamType;
    const Configs::TeamUIRefs* refs = Helpers::UIHelper::GetTeamUIRefs(teamType);
    // The rectangle and team are already set here, so an arrow without team pictures can still be
    // placed, in its template look.
    if (!refs) {
        engine::Log::Error("There are no team pictures for {0}", engine::json::EnumName(teamType));
        return;
    }
    if (image) {
        auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
        // Without the settings service, the sprite is chosen as if team shapes were off.
        image->SetSprite(refs->ArrowSprite(settings && settings->TeamShapes()));
        // A repeated Init adds no second listener.
        if (settings && !_followsShapes) {
            _followsShapes = true;
            settings->changed.AddListener(LifeToken(), [this, refs, settings] {
                if (image)
                    image->SetSprite(refs->ArrowSprite(settings->TeamShapes()));
            });
        }
        image->color = refs->teamColor;
    }
}

} // namespace UI
