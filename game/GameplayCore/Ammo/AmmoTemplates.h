#pragma once

namespace engine {
class Engine;
}

namespace GameplayCore {

// The ammunition templates the configuration names ("Mine", "GuidedRocket", "HeliRocket", "SalvoRocket",
// "AtomicBomb") and their effects ("ExplosionSmall", "ExplosionMedium", "ExplosionNuclear", "MuzzleFlash",
// "MineRelease", "WaterSplash").
void RegisterAmmoTemplates(engine::Engine& engine);

} // namespace GameplayCore
