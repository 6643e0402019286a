// Frame rate of the OpenGL renderer on a level-sized scene: a fleet of about fifty ships built from
// primitive parts (some burning), an island with buildings, the sea, smoke and fire, rocket trails,
// aiming lines and a full battle HUD, at 1280x720. Under Xvfb this measures Mesa's software rasteriser:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/<preset>/bench/bench_render_scene
// Set AIRSTRIKE_BENCH_SCREENSHOT=file.png to keep a picture of the last frame (and file-night.png of the
// night-vision run). Variants: every part its own mesh copy (no batching), and night vision.
#include <benchmark/benchmark.h>

#if AIRSTRIKE_HAS_SDL
#include "RenderBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectMask2D.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Primitive meshes the scene's parts share, as a game shares them between copies of a template. With
// `unique`, every part gets its own copy instead: the worst case for batching.
struct Shapes {
    // Set this before building anything: Box() and Cylinder() look at it on each call, so parts
    // added earlier keep the meshes they were given.
    bool unique = false;
    MeshRef box = Mesh::CreateBox();
    MeshRef cylinder = Mesh::CreateCylinder(0.5f, 1.f, 16);
    MeshRef sphere = Mesh::CreateSphere(0.5f, 16, 10);
    MeshRef cone = Mesh::CreateCone(0.5f, 1.f, 16);

    // With `unique` set, each call builds a new mesh, so a caller wanting separate copies has to
    // call once per part rather than keep the result. The sphere and the cone have no such
    // accessor: the island reads those fields directly and shares them in all variants.
    MeshRef Box() const { return unique ? Mesh::CreateBox() : box; }
    MeshRef Cylinder() const { return unique ? Mesh::CreateCylinder(0.5f, 1.f, 16) : cylinder; }
};

// Makes a new material on each call, so callers with the same colour still hold separate objects.
// That is what lets one ship look burnt without changing its neighbours.
std::shared_ptr<Material> Paint(Color color, SurfaceKind kind = SurfaceKind::Lit) {
    auto m = std::make_shared<Material>("Standard", kind);
    m->color = color;
    return m;
}

// Position, scale and rotation are local to `parent`; a null parent puts the part at the top of
// the scene, where they are world values. The euler angles are in degrees.
GameObject* Part(Engine& engine, Transform* parent, const MeshRef& mesh,
                 const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                 Vec3 euler = Vec3(0.f)) {
    GameObject* go = engine.CreateGameObject("Part", parent);
    go->transform().localPosition = position;
    go->transform().localScale = scale;
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>(material);
    return go;
}

// A grey warship of about forty parts: hull, superstructure, funnels, masts, turrets with barrels.
int AddShip(Engine& engine, const Shapes& shapes, Vec3 position, float heading, Color team, float burnt) {
    // Only this root carries the position and heading. The parts below are laid out in the ship's
    // own space, with the bow towards +z and y = 0 at the waterline.
    GameObject* ship = engine.CreateGameObject("Ship");
    ship->transform().localPosition = position;
    ship->transform().SetLocalEulerAngles(Vec3(0.f, heading, 0.f));
    Transform* t = &ship->transform();
    // Three materials per ship, shared among its parts: 144 for the fleet of 48. Fewer parts per
    // material, or materials shared across ships, would change what the benchmark says about
    // batching.
    auto hull = Paint(Color(0.46f, 0.49f, 0.52f, 1.f));
    auto deck = Paint(Color(0.36f, 0.33f, 0.3f, 1.f));
    auto stripe = Paint(team);
    // One value on each of the three materials chars the whole ship, as every part uses one of
    // them. The raw pointers are good for this loop because the shared pointers above still own
    // the materials.
    for (auto* m : {hull.get(), deck.get(), stripe.get()})
        m->SetFloat("_BlendAmount", burnt);
    int parts = 0;
    // All parts go through this helper so that the count cannot drift from what was built. It
    // comes to 41 for each ship, and the `mesh_parts` counter rests on it.
    auto add = [&](const MeshRef& mesh, const std::shared_ptr<Material>& mat, Vec3 p, Vec3 s,
                   Vec3 e = Vec3(0.f)) {
        Part(engine, t, mesh, mat, p, s, e);
        ++parts;
    };
    add(shapes.Box(), hull, {0, 0.6f, 0}, {4.f, 1.6f, 22.f});
    add(shapes.Box(), hull, {0, 0.5f, 11.5f}, {2.6f, 1.4f, 2.f}, {0, 45, 0});
    add(shapes.Box(), deck, {0, 1.45f, 0}, {3.8f, 0.1f, 21.f});
    // Slightly larger than the hull, 4.05 against 4 wide and 22.05 against 22 long, so that the
    // stripe stands 0.025 proud on each side. Equal sizes would put both faces in one plane and
    // make them flicker.
    add(shapes.Box(), stripe, {0, 0.15f, 0}, {4.05f, 0.3f, 22.05f});
    // Three tiers that shrink as they rise. Each is 0.9 high and 0.9 above the last, so they
    // touch: the first is 2.8 wide at y = 2.2, the third 1.6 wide at y = 4.
    for (int i = 0; i < 3; ++i)
        add(shapes.Box(), hull, {0, 2.2f + i * 0.9f, -2.f + i * 0.3f},
            {2.8f - i * 0.6f, 0.9f, 5.f - i * 1.2f});
    // The remainder picks the side and the integer division the row, so the parts come in pairs: i
    // = 4 and i = 5 both lie at z = 1.2, at x = -1.45 and x = 1.45. The loops further down use the
    // same scheme.
    for (int i = 0; i < 6; ++i)
        add(shapes.Box(), deck, {i % 2 ? 1.45f : -1.45f, 2.45f, -1.f + (i / 2) * 1.1f}, {0.1f, 0.3f, 0.6f});
    add(shapes.Cylinder(), hull, {0, 4.8f, -1.f}, {0.16f, 4.f, 0.16f});
    add(shapes.Box(), hull, {0, 6.2f, -1.f}, {1.6f, 0.08f, 0.08f});
    add(shapes.Box(), deck, {0, 5.4f, -1.f}, {0.6f, 0.4f, 0.5f}, {0, 30, 0});
    for (int i = 0; i < 2; ++i) {
        add(shapes.Cylinder(), deck, {0, 3.2f, -5.5f - i * 1.6f}, {1.f, 2.2f, 1.f});
        add(shapes.Cylinder(), stripe, {0, 4.35f, -5.5f - i * 1.6f}, {1.05f, 0.15f, 1.05f});
    }
    // One turret near each end, both facing outwards: the stern one stands at z = -9 with its
    // barrels around -10.8, the bow one at z = 7 with its barrels around 8.8.
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 7.f : -9.f;
        const float yaw = side ? 0.f : 180.f;
        add(shapes.Cylinder(), hull, {0, 1.75f, z}, {1.9f, 0.5f, 1.9f});
        add(shapes.Box(), hull, {0, 2.2f, z}, {1.5f, 0.6f, 1.8f}, {0, yaw, 0});
        // A cylinder stands along y, so it is turned 90 degrees about x to lie along the ship. A
        // bow barrel is 2.4 long about z = 8.8 and starts at 7.6, inside the turret box that ends
        // at 7.9, which leaves no gap.
        for (int b = 0; b < 2; ++b)
            add(shapes.Cylinder(), deck, {b ? 0.3f : -0.3f, 2.25f, z + (side ? 1.8f : -1.8f)},
                {0.14f, 2.4f, 0.14f}, {90, 0, 0});
    }
    for (int i = 0; i < 8; ++i)
        add(shapes.Box(), deck, {i % 2 ? 1.7f : -1.7f, 1.6f, -8.f + (i / 2) * 5.f}, {0.4f, 0.25f, 0.9f});
    for (int i = 0; i < 4; ++i)
        add(shapes.Cylinder(), stripe, {i % 2 ? 1.4f : -1.4f, 1.75f, 3.f + (i / 2) * 1.2f},
            {0.5f, 0.3f, 0.5f});
    add(shapes.Box(), hull, {0, 1.8f, 9.2f}, {0.9f, 0.5f, 0.9f});
    return parts;
}

// Returns the number of parts it adds: two mounds and 24 buildings of two parts each, 50 in all.
// The parts have no common root, so `center` is added to each position.
int AddIsland(Engine& engine, const Shapes& shapes, Vec3 center) {
    int parts = 0;
    auto sand = Paint(Color(0.86f, 0.78f, 0.58f, 1.f));
    sand->mainTexture = "Sand";
    sand->mainTextureScale = Vec2(6.f);
    auto grass = Paint(Color(0.34f, 0.52f, 0.26f, 1.f));
    auto wall = Paint(Color(0.78f, 0.76f, 0.72f, 1.f));
    auto roof = Paint(Color(0.62f, 0.24f, 0.18f, 1.f));
    // The unit sphere is stretched into a flat mound and sunk until its top just shows: 14 high
    // and centred at -6, the sand peaks at y = 1. The grass, 10 high and centred at -3, peaks at y
    // = 2, the level the buildings start from.
    Part(engine, nullptr, shapes.sphere, sand, center + Vec3(0, -6.f, 0), {90.f, 14.f, 60.f});
    Part(engine, nullptr, shapes.sphere, grass, center + Vec3(6, -3.f, 4), {60.f, 10.f, 36.f});
    parts += 2;
    for (int i = 0; i < 24; ++i) {
        // The angle grows by 0.55 radians a building while both radii widen, which winds the town
        // outwards in a flat spiral: 8 by 5 units at the first building, 31 by 14.2 at the last.
        const float a = static_cast<float>(i) * 0.55f;
        const Vec3 p = center + Vec3(std::cos(a) * (8.f + i), 2.f, std::sin(a) * (5.f + i * 0.4f));
        // Heights repeat every four buildings: 2, 3.5, 5 and 6.5. Boxes and cones are centred on
        // their position, so the wall is raised by half its height and the roof, 2 high, by the
        // full height plus 1 to rest on top of it.
        const float h = 2.f + static_cast<float>(i % 4) * 1.5f;
        Part(engine, nullptr, shapes.Box(), wall, p + Vec3(0, h * 0.5f, 0), {4.f, h, 4.f}, {0, a * 40.f, 0});
        Part(engine, nullptr, shapes.cone, roof, p + Vec3(0, h + 1.f, 0), {5.f, 2.f, 5.f}, {0, a * 40.f, 0});
        parts += 2;
    }
    return parts;
}

// Moves a rocket round a circle, so its trail keeps growing and fading as in a battle.
class Circler : public Component {
public:
    // The circle lies level around this point. The height comes from Update(), which swings it
    // between 8 and 16 units above the centre, twice a round.
    Vec3 center{0.f};
    float radius = 20.f;
    // Radians per second. At the 0.8 that AddRocket sets, one round takes about 7.9 seconds.
    float speed = 1.f;
    // Starting angle in radians; it keeps rockets of the same speed from flying in step.
    float phase = 0.f;
    void Update() override {
        // The place is worked out from the total time rather than added up frame by frame, so it
        // cannot drift, and the same frame number finds the rocket at the same spot in each run
        // with a fixed time step.
        const float a = phase + static_cast<float>(engine().time().time) * speed;
        transform().localPosition =
            center + Vec3(std::cos(a) * radius, 12.f + 4.f * std::sin(a * 2.f), std::sin(a) * radius);
    }
};

// Scrolls the sea's texture as the game's wave mover does.
class SeaScroller : public Component {
public:
    // Not owned, and used without a null check: it has to be set before the first frame runs and
    // its renderer has to live as long as this component. BuildBattle sets it as soon as the
    // component is added.
    MeshRenderer* sea = nullptr;
    void Update() override {
        Material& m = sea->material();
        // Scaled by the frame time, so the sea drifts at 0.004 and 0.0025 texture units a second
        // whatever the frame rate.
        m.mainTextureOffset += Vec2(0.004f, 0.0025f) * engine().time().deltaTime;
    }
};

// A burning ship gets two of these, one call for smoke and one for fire. Each has its own emitter
// and its own material.
void AddEffects(Engine& engine, Vec3 at, bool fire) {
    GameObject* go = engine.CreateGameObject(fire ? "Fire" : "Smoke");
    go->transform().localPosition = at;
    go->transform().SetLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = fire ? Vec2(0.6f, 1.2f) : Vec2(2.5f, 4.f);
    ps->main.startSpeed = fire ? Vec2(2.f, 4.f) : Vec2(2.f, 3.5f);
    ps->main.startSize = fire ? Vec2(1.5f, 3.f) : Vec2(3.f, 6.f);
    ps->main.startColor = fire ? Color(1.f, 0.55f, 0.15f, 0.9f) : Color(0.25f, 0.24f, 0.23f, 0.55f);
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // Rate times mean lifetime gives the number alive once the effect has settled: about 40 x 0.9
    // = 36 for fire and 25 x 3.25 = 81 for smoke. Changing either one changes how much blending
    // the benchmark measures.
    ps->emission.rateOverTime = fire ? 40.f : 25.f;
    ps->shape.angle = 15.f;
    ps->shape.radius = 1.f;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Curve::Linear(0.f, 0.6f, 1.f, 1.6f);
    // Fire adds its light to what lies behind it, while smoke blends over it, so the two exercise
    // different blending.
    ps->material = Paint(Colors::White, fire ? SurfaceKind::Additive : SurfaceKind::Fading);
}

// The rocket has no mesh: what is drawn is its trail, so it does not count among the mesh parts.
// At 0.8 radians a second a trail of 2.5 seconds spans 2 radians, about a third of the circle.
void AddRocket(Engine& engine, Vec3 center, float radius, float phase) {
    GameObject* go = engine.CreateGameObject("Rocket");
    auto* c = go->AddComponent<Circler>();
    c->center = center;
    c->radius = radius;
    c->phase = phase;
    c->speed = 0.8f;
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 2.5f;
    trail->startWidth = 0.8f;
    trail->endWidth = 0.1f;
    trail->startColor = Color(0.95f, 0.95f, 0.95f, 0.9f);
    trail->endColor = Color(0.8f, 0.8f, 0.8f, 0.f);
    trail->material = Paint(Colors::White, SurfaceKind::Fading);
}

void AddAimLine(Engine& engine, Vec3 from, Vec3 to) {
    GameObject* go = engine.CreateGameObject("AimLine");
    auto* line = go->AddComponent<LineRenderer>();
    // Three points, the middle one raised 6 units above the midpoint, so the line has a bend to
    // draw rather than one straight piece.
    line->SetPositions({from, (from + to) * 0.5f + Vec3(0, 6.f, 0), to});
    line->startWidth = 0.5f;
    line->endWidth = 0.2f;
    line->startColor = Color(1.f, 0.2f, 0.1f, 0.9f);
    line->endColor = Color(1.f, 0.8f, 0.1f, 0.6f);
    line->material = Paint(Colors::White, SurfaceKind::Additive);
}

// A battle HUD like the in-game and aircraft screens: currencies, level progress, booster buttons
// with cool-down fills, a weapon button, a clipped target list and a half-faded hint window.
int AddHud(Engine& engine) {
    using namespace engine::ui;
    Canvas* canvas = Controls::RootCanvas(engine, "HUD", Vec2(1920.f, 1080.f));
    // Weighs width and height equally when fitting the layout to the window. At 1280x720 both are
    // two thirds of the reference size, so the choice makes no difference there; it would in a
    // window of another shape.
    canvas->matchWidthOrHeight = 0.5f;
    Transform& root = canvas->transform();
    int widgets = 0;
    // Place() wants a size as well, so the widget's present one is handed back and only its
    // anchoring and offset change. Offsets run right and up from the anchor: the fire button uses
    // {-200, 200} to come inwards from the bottom right corner.
    auto place = [](Component* c, Vec2 anchor, Vec2 pos) {
        RectOf(*c)->Place(anchor, anchor, pos, RectOf(*c)->SizeDelta());
    };
    Image* bar =
        Controls::Picture(root, "TopBar", "shape/rect", Color(0.05f, 0.08f, 0.14f, 0.7f), {1920.f, 110.f});
    place(bar, {0.5f, 1.f}, {0.f, 0.f});
    const char* icons[] = {"icon/money", "icon/diamond", "icon/star"};
    const char* values[] = {"12 450", "<color=#7FE3FF>86</color>", "Rank <b>7</b>"};
    for (int i = 0; i < 3; ++i) {
        Image* icon =
            Controls::Picture(bar->transform(), "Icon", icons[i], Color(1.f, 0.85f, 0.3f, 1.f), {64.f, 64.f});
        place(icon, {0.f, 0.5f}, {60.f + i * 330.f, 0.f});
        Text* label =
            Controls::Label(bar->transform(), "Value", values[i], 44, TextAnchor::MiddleLeft, {240.f, 70.f});
        place(label, {0.f, 0.5f}, {220.f + i * 330.f, 0.f});
        widgets += 2;
    }
    Image* progressBack =
        Controls::Picture(root, "Progress", "shape/rounded", Color(0, 0, 0, 0.5f), {700.f, 36.f});
    place(progressBack, {0.5f, 1.f}, {0.f, -150.f});
    Image* progress = Controls::Picture(progressBack->transform(), "Fill", "shape/rounded",
                                        Color(0.3f, 0.9f, 0.4f, 1.f), {700.f, 36.f});
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Horizontal;
    progress->SetFillAmount(0.62f);
    Text* mission =
        Controls::Label(root, "Mission", "DESTROY ALL <color=#FF5040>ENEMIES</color>  <i>7 left</i>", 40,
                        TextAnchor::MiddleCenter, {900.f, 60.f});
    place(mission, {0.5f, 1.f}, {0.f, -210.f});
    const char* boosters[] = {"icon/rocket", "icon/bomb", "icon/shield"};
    for (int i = 0; i < 3; ++i) {
        Button* b = Controls::PushButton(root, "Booster", "", {150.f, 150.f}, "shape/circle");
        place(b, {0.f, 0.f}, {130.f + i * 180.f, 130.f});
        b->GetComponent<Image>()->color = Color(0.12f, 0.2f, 0.35f, 0.9f);
        Image* icon = Controls::Picture(b->transform(), "Icon", boosters[i], Colors::White, {80.f, 80.f});
        (void)icon;
        Image* cool = Controls::Picture(b->transform(), "Cooldown", "shape/circle", Color(0, 0, 0, 0.55f),
                                        {150.f, 150.f});
        cool->type = Image::Type::Filled;
        cool->fillMethod = Image::FillMethod::Radial360;
        // A different fill for each button, 0.25, 0.55 and 0.85, so the radial fill is drawn as
        // three different shapes.
        cool->SetFillAmount(0.25f + 0.3f * i);
        Image* ring =
            Controls::Picture(b->transform(), "Ring", "shape/ring", Color(1, 1, 1, 0.8f), {150.f, 150.f});
        (void)ring;
        // The button, its icon, the cool-down and the ring.
        widgets += 4;
    }
    Button* fire = Controls::PushButton(root, "Fire", "FIRE", {260.f, 260.f}, "shape/circle");
    place(fire, {1.f, 0.f}, {-200.f, 200.f});
    fire->GetComponent<Image>()->color = Color(0.85f, 0.2f, 0.15f, 0.95f);
    Image* crosshair =
        Controls::Picture(root, "Crosshair", "icon/crosshairs", Color(1, 1, 1, 0.85f), {120.f, 120.f});
    place(crosshair, {0.5f, 0.5f}, {0.f, -40.f});

    GameObject* list = Controls::Element(root, "Targets", {420.f, 380.f});
    RectOf(*list)->Place({1.f, 1.f}, {1.f, 1.f}, {-30.f, -140.f}, {420.f, 380.f});
    // The list is 380 high but its tenth row is placed 480 below the top, so some rows really do
    // cross or leave the edge and the clipping has work to do.
    list->AddComponent<RectMask2D>();
    list->AddComponent<Image>()->color = Color(0.05f, 0.08f, 0.14f, 0.6f);
    for (int i = 0; i < 10; ++i) {
        Text* row = Controls::Label(list->transform(), "Row",
                                    "Destroyer " + std::to_string(i + 1) + "  <b>" +
                                        std::to_string(100 - i * 9) + "%</b>",
                                    32, TextAnchor::MiddleLeft, {380.f, 48.f});
        place(row, {0.5f, 1.f}, {0.f, -30.f - i * 50.f});
        Image* ship = Controls::Picture(row->transform(), "Icon", "icon/ship", Color(0.7f, 0.9f, 1.f, 1.f),
                                        {36.f, 36.f});
        place(ship, {1.f, 0.5f}, {-20.f, 0.f});
        widgets += 2;
    }
    GameObject* hint = Controls::Element(root, "Hint", {700.f, 120.f});
    RectOf(*hint)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 330.f}, {700.f, 120.f});
    hint->AddComponent<CanvasGroup>()->alpha = 0.8f;
    hint->AddComponent<Image>()->SetSprite("shape/rounded");
    hint->GetComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.7f);
    Controls::Label(hint->transform(), "Text", "Drag to aim, tap FIRE to launch", 38,
                    TextAnchor::MiddleCenter, {680.f, 100.f});
    // The loops have counted 6 + 12 + 20 = 38 widgets. The 10 stands for those made one at a time
    // outside them and has to be kept up by hand when one is added or removed.
    return widgets + 10;
}

struct SceneCounts {
    int meshParts = 0;
    int widgets = 0;
};

// Fills an empty engine with the whole scene and leaves it in daylight; night vision is laid over
// it afterwards. Nothing here is random, so each run builds the same layout.
SceneCounts BuildBattle(Engine& engine, bool uniqueMeshes) {
    SceneCounts counts;
    Shapes shapes;
    // Has to come before the first ship and the island, whose parts ask `shapes` for their meshes
    // while being built.
    shapes.unique = uniqueMeshes;
    RenderSystem& model = RenderSystem::Of(engine);
    model.ambientLight = Color(0.42f, 0.47f, 0.55f, 1.f);

    GameObject* cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = Vec3(0.f, 55.f, -110.f);
    cameraObject->transform().LookAt(Vec3(0.f, 0.f, 70.f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.f;
    // Far enough for the fleet, whose last row is at z = 265, and the island, which ends near z =
    // 410. The sea reaches 2000 units out, so its edge stays beyond the far plane.
    camera->farClipPlane = 1200.f;
    camera->backgroundColor = Color(0.36f, 0.6f, 0.88f, 1.f);

    GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform().SetLocalEulerAngles(Vec3(48.f, -35.f, 0.f));
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.f, 0.95f, 0.86f, 1.f);
    light->intensity = 1.05f;

    auto water = Paint(Color(0.15f, 0.4f, 0.6f, 1.f), SurfaceKind::Water);
    water->mainTexture = "Sea";
    // The plane is 4000 units wide, so one repeat of the texture covers 25 units.
    water->mainTextureScale = Vec2(160.f);
    GameObject* sea =
        Part(engine, nullptr, Mesh::CreatePlane(Vec2(4000.f), 1, 1), water, Vec3(0.f), Vec3(1.f));
    sea->AddComponent<SeaScroller>()->sea = sea->GetComponent<MeshRenderer>();
    ++counts.meshParts;

    const Color teams[] = {Color(0.8f, 0.15f, 0.12f, 1.f), Color(0.15f, 0.35f, 0.85f, 1.f)};
    int index = 0;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 8; ++col, ++index) {
            // Ships stand 40 apart in a row and rows 55 apart, with odd rows shifted by 18 so that
            // the columns do not line up behind each other from the camera.
            const Vec3 p(-140.f + col * 40.f + (row % 2) * 18.f, 0.f, -10.f + row * 55.f);
            // Every sixth ship burns: indices 5, 11 and so on up to 47, eight in all, which gives
            // 16 particle systems.
            const float burnt = index % 6 == 5 ? 0.85f : 0.f;
            counts.meshParts += AddShip(engine, shapes, p, 20.f + index * 37.f, teams[index % 2], burnt);
            if (burnt > 0.f) {
                AddEffects(engine, p + Vec3(0, 4.f, 0), false);
                AddEffects(engine, p + Vec3(0, 2.f, 0), true);
            }
        }
    }
    // With the sea and 48 ships of 41 parts, the island's 50 bring the total to 1 + 1968 + 50 =
    // 2019 mesh parts.
    counts.meshParts += AddIsland(engine, shapes, Vec3(160.f, 0.f, 380.f));
    for (int i = 0; i < 6; ++i)
        AddRocket(engine, Vec3(-60.f + i * 25.f, 0.f, 80.f + i * 20.f), 25.f + i * 5.f, i * 1.1f);
    for (int i = 0; i < 3; ++i)
        AddAimLine(engine, Vec3(-30.f + i * 30.f, 20.f, 0.f), Vec3(-50.f + i * 50.f, 0.f, 120.f));
    counts.widgets = AddHud(engine);
    return counts;
}

// UniqueMeshes changes how the scene is built; NightVision builds the same scene as Shared and
// then changes how it is drawn. Each variant can therefore be compared with Shared on its own.
enum class Variant { Shared, UniqueMeshes, NightVision };

// The night-vision look as the game switches it on: post-processing, a lower render scale, a dim sun
// and a flat white ambient light.
void SwitchNightVisionOn(Engine& engine) {
    // Call this after BuildBattle: it needs the main camera to exist, and it overwrites the
    // ambient light and the sun's brightness set there.
    RenderSystem& model = RenderSystem::Of(engine);
    model.MainCamera()->renderPostProcessing = true;
    // A scale of 0.75 each way leaves 960x540 of 1280x720, about 56% of the pixels, so this
    // variant trades a smaller scene against the added post-processing.
    model.SetRenderScale(0.75f);
    model.ambientLight = Colors::White;
    for (Light* light : model.Lights())
        light->intensity = 0.3f;
}

void RenderScene(benchmark::State& state, Variant variant) {
    const bool uniqueMeshes = variant == Variant::UniqueMeshes;
    std::string error;
    SdlWindow* window = renderbench::SharedWindow("Air Strike render benchmark", error);
    if (!window) {
        state.SkipWithError(("no OpenGL window (run under xvfb-run): " + error).c_str());
        return;
    }
    Log::SetConsoleLevel(LogLevel::Warning);
    {
        // Lives in its own block, with the renderer declared after it. The renderer is therefore
        // destroyed first, while the engine still holds the hook that points to it, which is why
        // the hook is detached at the end.
        Engine engine;
        // Set before the scene is built, so that the HUD and the camera start out with the
        // window's real size.
        Input::Of(engine).SetScreenSize(
            Vec2(static_cast<float>(window->DrawableWidth()), static_cast<float>(window->DrawableHeight())));
        RenderSystem::Of(engine).SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        auto renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init(error)) {
            state.SkipWithError(("renderer did not start: " + error).c_str());
            return;
        }
        auto& hook = engine.AddSystem<GlRenderHook>(engine);
        // The hook gets a bare pointer; ownership stays with the unique_ptr in this function.
        hook.Attach(renderer.get(), window->DrawableWidth(), window->DrawableHeight());
        const SceneCounts counts = BuildBattle(engine, uniqueMeshes);
        if (variant == Variant::NightVision)
            SwitchNightVisionOn(engine);
        // Warm up: uploads, glyph baking and particles reaching their steady count.
        for (int i = 0; i < 120; ++i) {
            // A fixed step of 1/60 second, whatever the frame really took, so a slow machine goes
            // through the same moments of the battle as a fast one. The timed frames below use the
            // same step.
            engine.RunFrame(1.f / 60.f);
            window->Swap();
        }
        renderbench::TimeFrames(state, *window, *renderer, [&engine] { engine.RunFrame(1.f / 60.f); });
        state.counters["mesh_parts"] = counts.meshParts;
        // The variant with unique meshes takes no picture: it would get the same path as the
        // shared one and overwrite its file.
        if (const std::string path = renderbench::ScreenshotPath(variant == Variant::NightVision);
            !path.empty() && !uniqueMeshes)
            renderbench::WriteScreenshot(state, *window, path, [&engine] { engine.RunFrame(1.f / 60.f); });
        // Must come before the block ends, or the hook would be left pointing to a destroyed
        // renderer while the engine shuts down.
        hook.Detach();
    }
}

void BM_RenderBattle(benchmark::State& state) {
    RenderScene(state, Variant::Shared);
}
void BM_RenderBattleUniqueMeshes(benchmark::State& state) {
    RenderScene(state, Variant::UniqueMeshes);
}
void BM_RenderBattleNightVision(benchmark::State& state) {
    RenderScene(state, Variant::NightVision);
}

} // namespace

BENCHMARK(BM_RenderBattle)->Apply(renderbench::TimedRuns);
BENCHMARK(BM_RenderBattleUniqueMeshes)->Apply(renderbench::TimedRuns);
BENCHMARK(BM_RenderBattleNightVision)->Apply(renderbench::TimedRuns);

#else

// Keeps the benchmark's name registered in builds without a window, so that a run reports why it
// was skipped instead of finding nothing under that name.
void BM_RenderBattle(benchmark::State& state) {
    for (auto _ : state)
        state.SkipWithError("built without the SDL/OpenGL backends (AIRSTRIKE_WINDOWED=OFF)");
}
BENCHMARK(BM_RenderBattle);

#endif
