#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* g_steps = nullptr;

// Writes down every step it is called in, as "<name>.<step>".
template <SystemOrder Row> struct Probe : EngineSystem {
    std::string name;
    explicit Probe(std::string n) : name(std::move(n)) {}
    SystemOrder Order() const override { return Row; }
    void Note(const char* step) { g_steps->push_back(name + "." + step); }
    void PreUpdate() override { Note("PreUpdate"); }
    void AfterUpdate() override { Note("AfterUpdate"); }
    void Physics() override { Note("Physics"); }
    void ParticlesAndTrails() override { Note("ParticlesAndTrails"); }
    void CameraRig() override { Note("CameraRig"); }
    void Audio() override { Note("Audio"); }
    void UILayout() override { Note("UILayout"); }
    void Draw() override { Note("Draw"); }
};
using InputProbe = Probe<SystemOrder::Input>;
using UIProbe = Probe<SystemOrder::UI>;
using RendererProbe = Probe<SystemOrder::Renderer>;
struct GameProbe : Probe<SystemOrder::Game> {
    using Probe::Probe;
};
struct OtherGameProbe : Probe<SystemOrder::Game> {
    using Probe::Probe;
};

// Adds a system of its own in the middle of a step, as a first routine or a first canvas does.
struct Spawner : EngineSystem {
    SystemOrder Order() const override { return SystemOrder::Tweens; }
    void AfterUpdate() override {
        if (done)
            return;
        done = true;
        g_steps->push_back("spawn");
        Engine::Current().AddSystem<InputProbe>("late input");
        Engine::Current().AddSystem<GameProbe>("late game");
    }
    bool done = false;
};

class FrameStepTest : public ::testing::Test {
protected:
    void SetUp() override { g_steps = &steps; }
    std::vector<std::string> steps;
    Engine engine;
};

} // namespace

// The frame's steps run in their fixed order, and within each step the systems run in the order table's
// order, not in the order they were added (input was added last here).
TEST_F(FrameStepTest, StepsRunInOrderAndSystemsByTheirRowNotByWhenTheyCame) {
    engine.AddSystem<GameProbe>("game");
    engine.AddSystem<RendererProbe>("renderer");
    engine.AddSystem<UIProbe>("ui");
    engine.AddSystem<OtherGameProbe>("game 2");
    engine.AddSystem<InputProbe>("input");
    engine.RunFrame(1.f / 60.f);
    const std::vector<std::string> firstStep(steps.begin(), steps.begin() + 5);
    EXPECT_EQ(firstStep, (std::vector<std::string>{"input.PreUpdate", "ui.PreUpdate", "renderer.PreUpdate",
                                                   "game.PreUpdate", "game 2.PreUpdate"}));
    std::vector<std::string> inputSteps;
    for (const std::string& s : steps)
        if (s.rfind("input.", 0) == 0)
            inputSteps.push_back(s.substr(6));
    EXPECT_EQ(inputSteps,
              (std::vector<std::string>{"PreUpdate", "AfterUpdate", "Physics", "ParticlesAndTrails",
                                        "CameraRig", "Audio", "UILayout", "Draw"}));
}

// A system added during a step joins it when its row comes after the running system's, and starts with
// the next step when its row came before; either way it runs once per step from then on.
TEST_F(FrameStepTest, ASystemAddedDuringAStepTakesItsPlaceWithoutRunningTwice) {
    engine.AddSystem<Spawner>();
    engine.AddSystem<UIProbe>("ui");
    engine.RunFrame(1.f / 60.f);
    const auto at = [&](const std::string& s) {
        return std::find(steps.begin(), steps.end(), s) - steps.begin();
    };
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "late game.AfterUpdate"), 1);
    EXPECT_GT(at("late game.AfterUpdate"), at("spawn"));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "late input.AfterUpdate"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ui.AfterUpdate"), 1);
    EXPECT_LT(at("late input.Physics"), at("ui.Physics"));
    EXPECT_LT(at("ui.Physics"), at("late game.Physics"));
}
