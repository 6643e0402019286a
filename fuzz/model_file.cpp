// Feeds arbitrary bytes to the model-file reader: each input is refused with problems that name the file,
// or it is a sound model that builds into a scene, part by part, mesh by mesh. Nothing may crash, hang or
// run out of memory, however deep, large or odd the input.
#include "GameplayCore/SurfaceCore/SurfaceType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/model/ModelLibrary.h"
#include "engine/platform/FileSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string materials = [] {
        engine::Log::SetConsoleEnabled(false);
        return engine::FileSystem::ReadAllText(AIRSTRIKE_CONTENT_DIR "/materials.json").value_or("");
    }();
    // The game's own surface names, as its start-up gives them to the library.
    static const std::vector<std::string> surfaces = [] {
        std::vector<std::string> names;
        for (const auto& [type, name] : EnumNames(GameplayCore::SurfaceType{}).entries)
            if (type != GameplayCore::SurfaceType::Unknown)
                names.emplace_back(name);
        return names;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A fresh engine per input: the mesh cache of one model must not carry over into the next.
    engine::Engine engine;
    auto& library = engine::ModelLibrary::Of(engine);
    library.SetSurfaceNames(surfaces);
    if (!library.LoadMaterialsText(materials, "materials.json").empty())
        std::abort();
    const auto issues = library.LoadModelText("fuzz", text, "models/fuzz.json");
    for (const auto& issue : issues)
        if (issue.file != "models/fuzz.json")
            std::abort();
    if (!issues.empty())
        return 0;
    engine::GameObject* root = engine.CreateGameObject("Fuzz");
    (void)library.Build("fuzz", *root);
    return 0;
}
