#include "Helpers/ProceduralModels.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <map>
#include <memory>

namespace Helpers {
namespace {

using engine::Color;
using engine::Vec3;

// Unit primitives are shared: a model only scales them.
engine::MeshRef UnitMesh(const std::string& shape) {
    static std::map<std::string, engine::MeshRef> cache;
    auto& mesh = cache[shape];
    if (mesh)
        return mesh;
    if (shape == "cylinder")
        mesh = engine::Mesh::CreateCylinder(0.5f, 1.f, 16);
    else if (shape == "cone")
        mesh = engine::Mesh::CreateCone(0.5f, 1.f, 16);
    else if (shape == "sphere")
        mesh = engine::Mesh::CreateSphere(0.5f, 16, 10);
    else if (shape == "capsule")
        mesh = engine::Mesh::CreateCapsule(0.5f, 2.f, 12, 4);
    else if (shape == "plane")
        mesh = engine::Mesh::CreatePlane(engine::Vec2(1.f), 1, 1);
    else
        mesh = engine::Mesh::CreateBox(Vec3(1.f));
    return mesh;
}

std::shared_ptr<engine::Material> Paint(Color color, const char* shader = "Standard") {
    auto material = std::make_shared<engine::Material>(shader);
    material->color = color;
    return material;
}

const Color kHull{0.36f, 0.40f, 0.44f, 1.f};
const Color kDark{0.15f, 0.17f, 0.19f, 1.f};
const Color kOlive{0.33f, 0.38f, 0.24f, 1.f};
const Color kSand{0.76f, 0.70f, 0.52f, 1.f};
const Color kGlass{0.25f, 0.45f, 0.60f, 1.f};
const Color kWhite{0.86f, 0.88f, 0.90f, 1.f};
const Color kRed{0.72f, 0.16f, 0.12f, 1.f};

void Drone(engine::GameObject& root) {
    using P = ProceduralModels;
    P::AddPart(root, "Body", "box", Vec3(0, 0, 0), Vec3(0.9f, 0.35f, 0.9f), kDark);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 1.f : -1.f) * 0.8f, z = (i / 2 ? 1.f : -1.f) * 0.8f;
        P::AddPart(root, "Arm" + std::to_string(i), "box", Vec3(x * 0.5f, 0, z * 0.5f),
                   Vec3(0.12f, 0.08f, 1.1f), kHull, Vec3(0, i % 3 == 0 ? 45.f : -45.f, 0));
        P::AddPart(root, "Rotor" + std::to_string(i), "cylinder", Vec3(x, 0.12f, z), Vec3(0.7f, 0.03f, 0.7f),
                   kWhite);
    }
    P::AddPart(root, "Mine", "sphere", Vec3(0, -0.35f, 0), Vec3(0.35f), kRed);
}

void Bayraktar(engine::GameObject& root) {
    using P = ProceduralModels;
    P::AddPart(root, "Fuselage", "capsule", Vec3(0), Vec3(0.35f, 0.35f, 1.1f), kWhite, Vec3(90, 0, 0));
    P::AddPart(root, "Wing", "box", Vec3(0, 0.1f, 0.1f), Vec3(5.2f, 0.06f, 0.5f), kWhite);
    P::AddPart(root, "TailLeft", "box", Vec3(-0.35f, 0.25f, -1.0f), Vec3(0.7f, 0.05f, 0.3f), kWhite,
               Vec3(0, 0, 35));
    P::AddPart(root, "TailRight", "box", Vec3(0.35f, 0.25f, -1.0f), Vec3(0.7f, 0.05f, 0.3f), kWhite,
               Vec3(0, 0, -35));
    P::AddPart(root, "Propeller", "box", Vec3(0, 0, -1.15f), Vec3(0.9f, 0.08f, 0.04f), kDark);
    P::AddPart(root, "Camera", "sphere", Vec3(0, -0.25f, 0.7f), Vec3(0.22f), kDark);
    P::AddPart(root, "RocketLeft", "capsule", Vec3(-1.1f, -0.12f, 0.15f), Vec3(0.1f, 0.1f, 0.35f), kRed,
               Vec3(90, 0, 0));
    P::AddPart(root, "RocketRight", "capsule", Vec3(1.1f, -0.12f, 0.15f), Vec3(0.1f, 0.1f, 0.35f), kRed,
               Vec3(90, 0, 0));
}

void Helicopter(engine::GameObject& root, Color body, bool armed) {
    using P = ProceduralModels;
    P::AddPart(root, "Cabin", "sphere", Vec3(0, 0, 0.3f), Vec3(1.3f, 1.1f, 2.2f), body);
    P::AddPart(root, "Canopy", "sphere", Vec3(0, 0.2f, 1.0f), Vec3(0.8f, 0.6f, 0.8f), kGlass);
    P::AddPart(root, "TailBoom", "box", Vec3(0, 0.2f, -1.9f), Vec3(0.25f, 0.25f, 2.6f), body);
    P::AddPart(root, "TailFin", "box", Vec3(0, 0.6f, -3.1f), Vec3(0.08f, 0.8f, 0.45f), body);
    P::AddPart(root, "Mast", "cylinder", Vec3(0, 0.75f, 0.2f), Vec3(0.15f, 0.35f, 0.15f), kDark);
    P::AddPart(root, "RotorA", "box", Vec3(0, 0.95f, 0.2f), Vec3(6.f, 0.04f, 0.22f), kDark);
    P::AddPart(root, "RotorB", "box", Vec3(0, 0.95f, 0.2f), Vec3(0.22f, 0.04f, 6.f), kDark);
    P::AddPart(root, "SkidLeft", "box", Vec3(-0.55f, -0.7f, 0.3f), Vec3(0.07f, 0.07f, 2.0f), kDark);
    P::AddPart(root, "SkidRight", "box", Vec3(0.55f, -0.7f, 0.3f), Vec3(0.07f, 0.07f, 2.0f), kDark);
    if (armed) {
        P::AddPart(root, "PodLeft", "cylinder", Vec3(-1.0f, -0.15f, 0.4f), Vec3(0.28f, 0.9f, 0.28f), kOlive,
                   Vec3(90, 0, 0));
        P::AddPart(root, "PodRight", "cylinder", Vec3(1.0f, -0.15f, 0.4f), Vec3(0.28f, 0.9f, 0.28f), kOlive,
                   Vec3(90, 0, 0));
        P::AddPart(root, "StubWing", "box", Vec3(0, -0.05f, 0.4f), Vec3(2.0f, 0.07f, 0.4f), body);
    }
}

void Jet(engine::GameObject& root, bool bomber) {
    using P = ProceduralModels;
    const Color body = bomber ? kDark : kHull;
    const float span = bomber ? 9.f : 4.5f;
    P::AddPart(root, "Fuselage", "capsule", Vec3(0), Vec3(0.55f, 0.55f, bomber ? 2.6f : 1.9f), body,
               Vec3(90, 0, 0));
    P::AddPart(root, "Nose", "cone", Vec3(0, 0, bomber ? 2.9f : 2.2f), Vec3(0.5f, 0.8f, 0.5f), body,
               Vec3(90, 0, 0));
    P::AddPart(root, "Wing", "box", Vec3(0, 0, -0.2f), Vec3(span, 0.08f, bomber ? 2.2f : 1.4f), body,
               Vec3(0, 0, 0));
    P::AddPart(root, "Stabiliser", "box", Vec3(0, 0.1f, -2.0f), Vec3(span * 0.4f, 0.06f, 0.6f), body);
    P::AddPart(root, "Fin", "box", Vec3(0, 0.7f, -2.0f), Vec3(0.08f, 1.2f, 0.8f), body);
    P::AddPart(root, "Cockpit", "sphere", Vec3(0, 0.35f, 1.2f), Vec3(0.45f, 0.35f, 0.9f), kGlass);
}

} // namespace

engine::GameObject& ProceduralModels::AddPart(engine::GameObject& parent, const std::string& name,
                                              const std::string& shape, Vec3 position, Vec3 size, Color color,
                                              Vec3 eulerDegrees) {
    engine::GameObject* part = parent.engine().CreateGameObject(name, &parent.transform());
    part->transform().localPosition = position;
    part->transform().localScale = size;
    part->transform().SetLocalEulerAngles(eulerDegrees);
    part->AddComponent<engine::MeshFilter>(UnitMesh(shape));
    part->AddComponent<engine::MeshRenderer>(Paint(color));
    return *part;
}

void ProceduralModels::BuildAircraft(engine::GameObject& root, const std::string& type) {
    if (type == "Bayraktar")
        Bayraktar(root);
    else if (type == "Apache")
        Helicopter(root, kOlive, true);
    else if (type == "FakeHeli")
        Helicopter(root, kHull, false);
    else if (type == "FakeJet")
        Jet(root, false);
    else if (type == "FakeBomber")
        Jet(root, true);
    else
        Drone(root);
}

void ProceduralModels::BuildBaseUnit(engine::GameObject& root, const std::string& unit) {
    using P = ProceduralModels;
    P::AddPart(root, "Pad", "cylinder", Vec3(0, 0.05f, 0), Vec3(7.f, 0.1f, 7.f),
               Color(0.45f, 0.46f, 0.42f, 1.f));
    if (unit == "Radar") {
        P::AddPart(root, "Tower", "cylinder", Vec3(0, 2.f, 0), Vec3(0.8f, 4.f, 0.8f), kWhite);
        P::AddPart(root, "Dish", "sphere", Vec3(0, 4.3f, 0.3f), Vec3(2.6f, 1.4f, 0.4f), kWhite,
                   Vec3(-20, 0, 0));
    } else if (unit == "AntiAir") {
        P::AddPart(root, "Base", "box", Vec3(0, 0.6f, 0), Vec3(2.4f, 1.2f, 2.4f), kOlive);
        P::AddPart(root, "Barrel", "cylinder", Vec3(0, 1.6f, 0.8f), Vec3(0.25f, 2.4f, 0.25f), kDark,
                   Vec3(60, 0, 0));
    } else if (unit == "ShootingRange") {
        for (int i = 0; i < 3; ++i)
            P::AddPart(root, "Target" + std::to_string(i), "cylinder", Vec3(-2.f + 2.f * i, 1.2f, 0),
                       Vec3(1.2f, 0.1f, 1.2f), i == 1 ? kRed : kWhite, Vec3(90, 0, 0));
    } else if (unit == "Airport") {
        P::AddPart(root, "Runway", "box", Vec3(0, 0.12f, 0), Vec3(3.f, 0.05f, 12.f), kDark);
        P::AddPart(root, "Hangar", "cylinder", Vec3(3.5f, 0.9f, 0), Vec3(3.f, 3.f, 1.8f), kHull,
                   Vec3(90, 0, 0));
    } else {
        P::AddPart(root, "TankA", "cylinder", Vec3(-1.3f, 1.2f, 0), Vec3(2.f, 2.4f, 2.f), kWhite);
        P::AddPart(root, "TankB", "cylinder", Vec3(1.3f, 1.0f, 0), Vec3(1.8f, 2.0f, 1.8f), kWhite);
    }
}

void ProceduralModels::BuildSea(engine::GameObject& root, float size) {
    root.AddComponent<engine::MeshFilter>(engine::Mesh::CreatePlane(engine::Vec2(size), 8, 8));
    auto material = Paint(Color(0.08f, 0.32f, 0.45f, 1.f), "Water");
    material->mainTextureScale = engine::Vec2(size / 40.f);
    root.AddComponent<engine::MeshRenderer>(material);
}

} // namespace Helpers
