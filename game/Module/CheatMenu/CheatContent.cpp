/*
 * Fills the cheat panel's default widget list in display order and clears stored settings on
 * request; each entry carries a callback into this object, which is why it cannot be copied.
 */
#include "Module/CheatMenu/CheatContent.h"

#include "Module/CheatMenu/Widgets/CheatMenuButton.h"
#include "Module/CheatMenu/Widgets/CheatMenuSeparator.h"
#include "Module/CheatMenu/Widgets/CheatMenuSlider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace Module::CheatMenu {

CheatContent::CheatContent() {
    Add<CheatMenuSeparator::Data>("Default");
    // The lambda delays the call: OnUnlockAll is pure virtual and cannot be reached in the derived
    // class while this constructor runs.
    Add<CheatMenuButton::Data>([this] { OnUnlockAll(); }, "Unlock all");
    Add<CheatMenuButton::Data>([this] { OnClearPrefs(); }, "Clear progress");
    Add<CheatMenuSlider::Data>([this](float alpha) { AlphaCheatButton(alpha); }, "Alpha cheat button", 0.f,
                               1.f, 1.f);
    Add<CheatMenuSlider::Data>([this](float alpha) { AlphaCheatMenu(alpha); }, "Alpha cheat menu", 0.f, 1.f,
                               1.f);
    Add<CheatMenuSeparator::Data>("Project");
}

void CheatContent::OnClearPrefs() {
    engine::Settings::DeleteAll();
    engine::Log::Info("[Module.CheatMenu] Stored settings deleted; quitting");
    if (auto* engine = engine::Engine::CurrentOrNull())
        engine->RequestQuit();
}

} // namespace Module::CheatMenu
