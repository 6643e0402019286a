#pragma once

namespace engine {
class Engine;
}

namespace GameplayCore {

// The battle's scene templates, placed by the level scene files with these values:
//   "LevelManager"  (none): the one per level scene
//   "LevelTargets"  (none): the target root; every building, soldier and vehicle of the level goes under it
//   "LevelSea"      size (metres of visible water, 3000), bounds ([x, 0, z] of the flight area, 200 by 200),
//                   scrollMin and scrollMax (texture widths per second), debrisHeight and debrisDepth (the
//                   volume that removes thrown debris: metres above and below the water line)
//   "LevelIsland"   size ([x, y, z]): flat stone ground whose top is at the object's origin
//   "Building"      model ("Barracks", "Bunker", "Headquarters": models/buildings), config (the kind it is
//                   tallied and paid as; the model's name when absent), team ("Ally" or "Enemy", default
//                   Enemy), mandatory (default true)
//   "Soldier"       model (default "characters/Soldier"), config (default "Soldier"), team, mandatory,
//                   idle (the clip of content/animations it stands on guard with, default "SoldierIdle")
void RegisterLevelTemplates(engine::Engine& engine);

} // namespace GameplayCore
