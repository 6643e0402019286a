#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace UI {

// One screen-edge arrow of the targets locator, in its team's picture and colour.
class TargetLocatorArrow : public engine::Component {
public:
    // Lays the arrow out on a template's root object.
    static void Build(engine::GameObject& root);
    // In canvas units.
    static constexpr engine::Vec2 kSize{64.f, 80.f};

    // Editor-set: the arrow picture.
    engine::ui::Image* image = nullptr;

    // Takes its own rectangle and the team's arrow picture.
    void Init(GameplayCore::TeamType teamType);
    engine::ui::RectTransform* Rect() const { return _rect; }
    GameplayCore::TeamType Team() const { return _teamType; }

private:
    engine::ui::RectTransform* _rect = nullptr;
    GameplayCore::TeamType _teamType = GameplayCore::TeamType::Unknown;
    bool _followsShapes = false;
};

} // namespace UI
