#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
namespace Configs {
struct DestroyableObjectConfig;
struct WinScreenConfig;
} // namespace Configs

namespace UI {

// One destroyed enemy kind on the win screen: its icon and how many went down. It grows in when shown and
// shrinks away before it is removed.
class DestroyedObjectItem : public engine::Component {
public:
    // Lays the item out on a template's root object.
    static void Build(engine::GameObject& root);

    // Editor-set.
    engine::ui::Image* vehicleIcon = nullptr;
    engine::ui::Text* vehicleAmountText = nullptr;

    void Init(const Configs::DestroyableObjectConfig* destroyableObjectConfig, int amount);
    // Shrinks the item away, then destroys it.
    engine::Routine HideRoutine();

private:
    const Configs::WinScreenConfig* _winScreenConfig = nullptr;
};

} // namespace UI
