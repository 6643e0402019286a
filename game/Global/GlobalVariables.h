#pragma once

namespace Global {

// Process-wide flags and numbers that several parts of the game share.
struct GlobalVariables {
    // 1-based number of the level scene and level configuration to play; recomputed on every menu load.
    static inline int currentLevelVariant = 0;
    // Off while the rewarded copy written at level end is the authoritative save.
    static inline bool canSaveOnAppPause = true;
    static inline bool canShowMenuRewardAd = true;

    static void ResetForTests() {
        currentLevelVariant = 0;
        canSaveOnAppPause = true;
        canShowMenuRewardAd = true;
    }
};

} // namespace Global
