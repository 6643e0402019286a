/*
 * Builds the object trees for two templates in code and registers their builders with the engine.
 * BuildBaseUnit creates the model first, because everything after it is placed from the measured
 * renderer bounds: the fill range, the canvas anchor, the circle's radius and the arrow's height.
 * The helpers hang their objects under the unit and hand back pointers, which are stored in the
 * BaseUnit and BaseUnitRoot fields that the runtime code reads. The circle and the arrow are built
 * inactive, and the gem effect does not play by itself.
 */
#include "GameplayCore/Base/BaseUnitTemplates.h"

#include "GameplayCore/Base/BaseUnit.h"
#include "GameplayCore/Base/BaseUnitRoot.h"
#include "engine/core/Engine.h"
#include "engine/json/Enum.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"

#include <algorithm>
#include <limits>

namespace GameplayCore {
namespace base_templates {

using namespace engine::ui;

// A canvas unit is four centimetres: the experience bar is eight metres wide, readable from the camera
// that frames the whole base.
constexpr float kCanvasScale = 0.04f;
// Sizes below are in canvas units, 25 to a metre, so this canvas covers 9.6 by 14.4 metres.
constexpr engine::Vec2 kCanvasSize{240.f, 360.f};
constexpr engine::Vec2 kOpenButtonSize{200.f, 200.f};
constexpr engine::Vec2 kXpBarSize{220.f, 46.f};
const engine::Color kXpColor{0.35f, 0.8f, 1.f, 1.f};
const engine::Color kBadgeColor{0.07f, 0.09f, 0.13f, 0.85f};

// Makes a child object of the parent with a world-space canvas. The size is in canvas units, so a
// caller starting from metres divides by kCanvasScale first, as BuildCircle does.
Canvas* WorldCanvas(engine::GameObject& parent, const char* name, engine::Vec2 size, bool faceCamera) {
    engine::GameObject* object = parent.engine().CreateGameObject(name, &parent.transform());
    object->AddComponent<RectTransform>()->SetSizeDelta(size);
    object->transform().localScale = engine::Vec3(kCanvasScale);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->faceCamera = faceCamera;
    return canvas;
}

// The unit's part of the world UI, hung at the model's "Canvas" point: the bar on top, the badge and the
// open button over the model below it.
BaseUnitRoot* BuildUnitCanvas(engine::GameObject& unit, engine::Vec3 anchor, float modelHeight) {
    Canvas* canvas = WorldCanvas(unit, "UnitCanvas", kCanvasSize, true);
    canvas->transform().localPosition = anchor;
    engine::Transform& t = canvas->transform();
    auto* root = canvas->gameObject().AddComponent<BaseUnitRoot>();
    root->unitCanvasGroup = canvas->gameObject().AddComponent<CanvasGroup>();

    // Over the model: from the anchor down to the ground.
    const float buttonHeight = std::clamp(anchor.y / kCanvasScale, 80.f, 320.f);
    // The button follows the anchor's height within limits: an anchor 6 m up gives 150 units,
    // while anything below 3.2 m gives 80 and anything above 12.8 m gives 320.
    Button* open =
        Controls::PushButton(t, "OpenButton", "", {kOpenButtonSize.x, buttonHeight}, "shape/rounded");
    // The image is fully transparent but stays a raycast target, so the button is an invisible tap
    // area over the model. With no transition, presses do not tint it either.
    open->gameObject().GetComponent<Image>()->color = engine::Color(1.f, 1.f, 1.f, 0.f);
    open->transition = Selectable::Transition::None;
    // The button hangs by its top edge 10 units below the canvas centre, and the bar further down
    // stands on its bottom edge 20 units above it. That leaves a gap of 30 units, or 1.2 m,
    // between them.
    RectOf(*open)->Place({0.5f, 0.5f}, {0.5f, 1.f}, {0.f, -10.f}, {kOpenButtonSize.x, buttonHeight});
    root->openButton = open;

    engine::GameObject* bar = Controls::Element(t, "WorldXpBar", kXpBarSize);
    RectOf(*bar)->Place({0.5f, 0.5f}, {0.5f, 0.f}, {0.f, 20.f}, kXpBarSize);
    root->worldXpBarCanvasGroup = bar->AddComponent<CanvasGroup>();
    // Neither the bar nor the pictures and labels below take raycasts, so they cannot swallow a
    // tap meant for the open button.
    root->worldXpBarCanvasGroup->blocksRaycasts = false;
    Image* back = Controls::Picture(bar->transform(), "Background", "shape/rounded", kBadgeColor, kXpBarSize);
    back->raycastTarget = false;
    RectOf(*back)->Stretch();
    Image* fill = Controls::Picture(bar->transform(), "Fill", "shape/rounded", kXpColor, kXpBarSize);
    fill->raycastTarget = false;
    // A filled image is cut off at its fill amount, which UpdateUI sets to the share of XP
    // collected; the rectangle itself keeps its size.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    RectOf(*fill)->Place({0.f, 0.f}, {0.f, 0.f}, {4.f, 4.f}, kXpBarSize - engine::Vec2(8.f));
    // From here the fill stretches with the bar instead of having a fixed size. The size delta of
    // -8 around a centred pivot leaves a margin of 4 units on each side, so a bar of 220 by 46
    // holds a fill of 212 by 38.
    RectOf(*fill)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectOf(*fill)->SetPivot({0.5f, 0.5f});
    RectOf(*fill)->SetAnchoredPosition({0.f, 0.f});
    RectOf(*fill)->SetSizeDelta({-8.f, -8.f});
    root->worldXpBarFillImage = fill;
    Text* amount =
        Controls::Label(bar->transform(), "AmountText", "", 30, TextAnchor::MiddleCenter, kXpBarSize);
    amount->raycastTarget = false;
    amount->fontStyle = Text::FontStyle::Bold;
    // Clear of the star at the bar's left end.
    RectOf(*amount)->Stretch({24.f, 0.f}, {0.f, 0.f});
    root->worldXpBarAmountText = amount;
    Image* star = Controls::Picture(bar->transform(), "Icon", "icon/star",
                                    engine::Color(1.f, 0.85f, 0.2f, 1.f), engine::Vec2(44.f));
    star->raycastTarget = false;
    RectOf(*star)->Place({0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, engine::Vec2(44.f));

    // Where the model would stand while the rank is too low: the model is hidden then.
    const float badgeY = -std::max(modelHeight * 0.5f, 1.f) / kCanvasScale;
    // The badge hangs from the canvas's top edge by half the model's height, but at least one
    // metre: a 6 m model gives -75 units, and one under 2 m gives -25.
    Image* badge = Controls::Picture(t, "LockObj", "shape/rounded", kBadgeColor, {190.f, 130.f});
    badge->raycastTarget = false;
    RectOf(*badge)->Place({0.5f, 1.f}, {0.5f, 0.5f}, {0.f, badgeY}, {190.f, 130.f});
    Image* padlock =
        Controls::Picture(badge->transform(), "Icon", "icon/lock", engine::Colors::White, engine::Vec2(60.f));
    padlock->raycastTarget = false;
    RectOf(*padlock)->SetAnchoredPosition({0.f, 26.f});
    Text* rank =
        Controls::Label(badge->transform(), "LockRankText", "", 36, TextAnchor::MiddleCenter, {190.f, 50.f});
    rank->raycastTarget = false;
    RectOf(*rank)->SetAnchoredPosition({0.f, -34.f});
    root->lockObj = &badge->gameObject();
    root->lockRankText = rank;
    return root;
}

// A glowing ring on the ground that breathes slowly: this unit is built and working.
engine::GameObject* BuildCircle(engine::GameObject& unit, float radius) {
    // The radius arrives in metres: 3.5 m becomes a square of 175 canvas units.
    const float size = radius * 2.f / kCanvasScale;
    Canvas* canvas = WorldCanvas(unit, "CircleVfx", {size, size}, false);
    canvas->transform().localPosition = engine::Vec3(0.f, 0.2f, 0.f);
    // Turned to lie flat on the ground, which is why this canvas must not face the camera.
    canvas->transform().SetLocalEulerAngles(engine::Vec3(90.f, 0.f, 0.f));
    Image* ring = Controls::Picture(canvas->transform(), "Ring", "shape/ring",
                                    engine::Color(0.4f, 0.9f, 1.f, 0.85f), {size, size});
    ring->raycastTarget = false;
    engine::Transform& ringTransform = ring->transform();
    // The ring grows by 8% in 1.2 seconds and shrinks back in the same time, without end. The link
    // ties this endless tween to the ring's lifetime, so it does not go on working on a destroyed
    // object.
    engine::Tweens::Scale(ringTransform, 1.08f, 1.2f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(ring->gameObject());
    // Hidden until BaseUnitRoot::SetupUI finds the unit unlocked.
    canvas->gameObject().SetActive(false);
    return &canvas->gameObject();
}

// Builds a yellow cone that bobs between the given height and one metre above it, 0.6 seconds each
// way. It is returned inactive, and nothing in these builders switches it on.
engine::GameObject* BuildTutorialArrow(engine::GameObject& unit, float height) {
    engine::GameObject* arrow = unit.engine().CreateGameObject("TutorialArrow", &unit.transform());
    arrow->transform().localPosition = engine::Vec3(0.f, height, 0.f);
    // The cone's tip points down at the unit.
    arrow->transform().SetLocalEulerAngles(engine::Vec3(180.f, 0.f, 0.f));
    arrow->AddComponent<engine::MeshFilter>(engine::Mesh::CreateCone(1.2f, 3.f, 16));
    auto material = std::make_shared<engine::Material>("Unlit", engine::SurfaceKind::Unlit);
    material->color = engine::Color(1.f, 0.85f, 0.1f, 1.f);
    arrow->AddComponent<engine::MeshRenderer>(material);
    engine::Tweens::LocalMoveY(arrow->transform(), height + 1.f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*arrow);
    arrow->SetActive(false);
    return arrow;
}

// Assembles a unit from the template's parameters. An unknown unitType is logged and building goes
// on with the type the component already had.
void BuildBaseUnit(engine::GameObject& go, const engine::TemplateParams& params) {
    auto* unit = go.AddComponent<BaseUnit>();
    const std::string typeName = params.GetString("unitType");
    if (auto type = engine::json::EnumFromName<BaseUnitType>(typeName))
        unit->unitType = *type;
    else
        engine::Log::Error("{0}: params.unitType '{1}' is not a base unit", params.Where(), typeName);

    engine::GameObject* model = go.engine().CreateGameObject("Model", &go.transform());
    // Without a model parameter the name follows from the type, so "Radar" loads "base/Radar".
    const std::string modelName = params.GetString("model", "base/" + typeName);
    const engine::BuiltModel built = engine::ModelLibrary::Of(go.engine()).Build(modelName, *model);
    unit->modelObject = model;
    // Collected from the model object alone, so the tutorial arrow's renderer never counts towards
    // the bounds below.
    unit->modelRenderers = model->GetComponentsInChildren<engine::MeshRenderer>(true);

    // The fill runs from just under the model's lowest point to just over its highest, in the model's
    // own height above its object.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    float radius = 3.f;
    const engine::Vec3 origin = go.transform().Position();
    for (engine::MeshRenderer* renderer : unit->modelRenderers) {
        const engine::Bounds bounds = renderer->GetBounds();
        low = std::min(low, bounds.Min().y - origin.y);
        high = std::max(high, bounds.Max().y - origin.y);
        // The farthest reach on each axis, whichever side it lies on: bounds from -5 to 2 along x
        // give 5. Only x and z widen the radius, which starts at 3 so that a small model still
        // gets a visible circle.
        const engine::Vec3 far = glm::max(glm::abs(bounds.Min() - origin), glm::abs(bounds.Max() - origin));
        radius = std::max(radius, std::max(far.x, far.z));
    }
    // With no renderers, low and high still hold their extreme starting values, which would ruin
    // every size derived from them. A height of one metre stands in.
    if (unit->modelRenderers.empty())
        low = 0.f, high = 1.f;
    unit->fillEffectBounds = engine::Vec2(low - 0.05f, high + 0.1f);

    // A model without a "Canvas" point gets its UI 1.5 m above its highest point.
    engine::Vec3 anchor(0.f, high + 1.5f, 0.f);
    if (engine::Transform* point = built.FindAnchor("Canvas"))
        anchor = point->Position() - origin;
    BaseUnitRoot* root = BuildUnitCanvas(go, anchor, high);
    root->circleVfx = BuildCircle(go, radius + 0.5f);
    if (params.GetBool("tutorialArrow", false))
        unit->tutorialArrow = BuildTutorialArrow(go, anchor.y + 3.f);
}

// Sets up the looping gem shower. At 9 to 11 m/s for 0.7 to 0.9 seconds a gem covers roughly 6 to
// 10 m, which suits the 8 m drop, so changing the height, speed or lifetime means adjusting the
// others.
void BuildGemsArrivingEffect(engine::GameObject& root) {
    // Gems rain from above the unit into it while the build button is held.
    auto* gems = root.AddComponent<engine::ParticleSystem>();
    gems->material = std::make_shared<engine::Material>("Particle", engine::SurfaceKind::Additive);
    // The shower runs only when something plays it explicitly.
    gems->main.playOnAwake = false;
    gems->main.loop = true;
    gems->main.startLifetime = {0.7f, 0.9f};
    gems->main.startSpeed = {9.f, 11.f};
    gems->main.startSize = {0.5f, 0.9f};
    gems->main.startRotation = {0.f, 360.f};
    gems->main.angularVelocity = {-180.f, 180.f};
    gems->main.startColor = engine::Color(0.85f, 0.35f, 1.f, 1.f);
    gems->main.simulationSpace = engine::ParticleSimulationSpace::World;
    gems->emission.rateOverTime = 30.f;
    gems->shape.shape = engine::ParticleShape::Cone;
    gems->shape.angle = 12.f;
    gems->shape.radius = 2.f;
    gems->colorOverLifetime.enabled = true;
    gems->colorOverLifetime.start = engine::Colors::White;
    gems->colorOverLifetime.end = engine::Color(0.5f, 0.9f, 1.f, 0.f);
    // The cone opens downwards from eight metres up.
    root.transform().localPosition = engine::Vec3(0.f, 8.f, 0.f);
    root.transform().SetLocalEulerAngles(engine::Vec3(90.f, 0.f, 0.f));
}

} // namespace base_templates

// The names are lookup keys and must match the ones used to request the templates.
void RegisterBaseTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("BaseUnit", base_templates::BuildBaseUnit);
    engine.RegisterTemplate("GemsArrivingEffect", base_templates::BuildGemsArrivingEffect);
}

} // namespace GameplayCore
