#pragma once
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

// Steps a real engine on the fixed 60 Hz step the headless game uses.
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void Frames(int n, float step = kStep) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(step);
    }
    void Seconds(double seconds, float step = kStep) {
        Frames(static_cast<int>(std::lround(seconds / step)), step);
    }

    engine::Engine engine;
};
