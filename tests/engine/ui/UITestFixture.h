#pragma once
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

// A portrait screen with one canvas laid out for it, and a finger to press with.
class UITest : public ::testing::Test {
protected:
    UITest() {
        engine::RenderSystem::Of(engine).SetScreenSize(1080, 1920);
        canvas = engine::ui::Controls::RootCanvas(engine, "Root", {1080.f, 1920.f});
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }
    // Plays the driver's script to its end, plus one frame.
    void Play() {
        while (!driver.Idle())
            Frames();
        Frames();
    }
    engine::Transform& root() { return canvas->transform(); }
    engine::ui::UISystem& ui() { return engine::ui::UISystem::Of(engine); }

    engine::Engine engine;
    engine::ui::Canvas* canvas = nullptr;
    engine::ScriptedInput& driver =
        engine::ScriptedInput::Attach(engine, engine::ScriptedInput::Pointer::Touch);
};
