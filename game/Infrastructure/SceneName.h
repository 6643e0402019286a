/*
 * Scene name constants; a level's variant number is appended to the last one, giving for example
 * "Level 3".
 */
#pragma once

namespace Infrastructure {

struct SceneName {
    static constexpr const char* InitialSceneName = "Initial";
    static constexpr const char* MenuSceneName = "Menu";
    static constexpr const char* LevelSceneName = "Level";
};

} // namespace Infrastructure
