// Feeds arbitrary bytes to the scene-file reader: each input is checked and, when sound, built into a
// scene by templates that read every kind of value, so the check and the build are fuzzed together. A
// refused file must say which file it is; nothing may crash or hang, however deep or large the input.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void ReadEverything(engine::GameObject&, const engine::TemplateParams& p) {
    (void)p.GetFloat("speed", 0.f);
    (void)p.GetInt("team", 0);
    (void)p.GetBool("active");
    (void)p.GetVec3("offset");
    (void)p.GetString("mount");
    (void)p.GetParamsList("guns");
    (void)p.GetStringList("modules");
    (void)p.GetIntList("gunFlags");
    (void)p.GetVec3List("points");
    (void)p.GetObject("path");
    (void)p.GetObjectList("buildings");
    (void)p.GetParams("gun").GetString("mount");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Engine engine;
    // Two names the fuzzer can find, so entries past the template check are reached.
    engine.RegisterTemplate("A", ReadEverything);
    engine.RegisterTemplate("Ship", ReadEverything);
    const auto error = engine::SceneFiles::ValidateText(engine, text, "scenes/fuzz.json");
    if (error) {
        if (error->rfind("scenes/fuzz.json", 0) != 0)
            std::abort();
        return 0;
    }
    engine.RegisterScene("Fuzz", [&text](engine::Engine& e) {
        if (!engine::SceneFiles::BuildText(e, text, "scenes/fuzz.json"))
            std::abort();
    });
    engine.LoadScene("Fuzz");
    return 0;
}
