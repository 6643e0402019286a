#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class TemplateParams;
} // namespace engine

namespace Configs {
struct MainGameConfig;
}

namespace GameplayCore {

// The level templates of vehicles, placed by scene files with their values:
//   "Ship"       model, config, team, mandatory, optionalModules, path (a "ShipPath" object), movement,
//                acceleration, deacceleration, antiAir, antiAirGuns (flags per mount), shipGun, shipGuns
//   "Submarine"  model, config, team, mandatory, optionalModules, path, movement, sinking
//   "Plane"      model, config, team, mandatory
//   "Helicopter" model, config, team, mandatory (hovers where it is placed, rotors turning)
//   "ShipPath"   points (in the object's space), closed
// and the effects and rounds they spawn.
struct VehicleTemplates {
    static void Register(engine::Engine& engine);

    // The names one entry's values give that the configuration lacks, one text each naming the file,
    // the entry, the key and the name ("scenes/Level 22.json: objects[3].params.antiAir: ..."). Gun
    // setups count only when named, as a model without such mounts never reads them.
    static std::vector<std::string> MissingConfigurations(const std::string& templateName,
                                                          const engine::TemplateParams& params,
                                                          const Configs::MainGameConfig& config);
    // The same over a scene file's text, and over every scene file of the content folder: start-up
    // refuses a level that would otherwise load with holes in it.
    static std::vector<std::string> MissingConfigurationsInText(std::string_view text,
                                                                const std::string& file,
                                                                const Configs::MainGameConfig& config);
    static std::vector<std::string> MissingConfigurationsInScenes(const Configs::MainGameConfig& config);
};

} // namespace GameplayCore
