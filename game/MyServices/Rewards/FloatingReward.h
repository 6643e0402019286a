#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Configs {
struct RewardContent;
}

namespace engine {
class Engine;
namespace ui {
class Image;
}
} // namespace engine

namespace MyServices {

// One icon of a reward flying into a balance text: it shows the reward's icon.
class FloatingReward : public engine::Component {
public:
    engine::ui::Image* image = nullptr;

    void Init(const Configs::RewardContent& reward);

    // The default icon object: a 64-pixel image on the UI. Registered under `templateName` when the
    // game has no template of that name.
    static void RegisterDefaultTemplate(engine::Engine& engine, const std::string& templateName);
};

} // namespace MyServices
