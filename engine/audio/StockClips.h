#pragma once
#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's own sound effects, made in code (the game ships no sound files). Each is synthesised
// from pure maths and its own fixed-seed Random, so a name always gives the same samples.
//
//   jingles   win_fanfare, lose_sting, rank_up, upgrade_chime, reward_coins, shield_up
//   interface key_click, ui_click
//   impacts   metal_hit, explosion, explosion_small, atomic_blast, splash
//   weapons   gunfire, gun_shot, rocket_launch, bomb_whistle
//   loops     engine_drone, engine_uav, engine_heli, engine_light_heli, engine_jet, engine_bomber,
//             sea_ambient
const std::vector<std::string>& StockClipNames();
bool IsStockClip(std::string_view name);
// Whether the stock clip is made to loop seamlessly.
bool IsLoopingStockClip(std::string_view name);
// The named stock clip, or null when there is no stock clip of that name.
ClipRef SynthesizeStockClip(std::string_view name, int sampleRate = 44100);
// The length in frames SynthesizeStockClip gives, worked out without making the sound (0: no such clip).
int StockClipFrames(std::string_view name, int sampleRate = 44100);
// The named stock clip with its samples made only when first needed (see AudioClip::Deferred).
ClipRef DeferredStockClip(std::string_view name, int sampleRate = 44100);

} // namespace engine
