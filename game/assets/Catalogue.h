#pragma once
// The game's procedural assets by name, each made on first use and then shared (the same pointer
// for the same name). An unknown name gives null and a line in the debug log. Every list
// function names all assets of its kind.
//
// Textures: "grass", "net", "sky", "clouds", "crowd", "sliotar", "football", "icon_sliotar", "icon_football",
//   "icon_sound_on", "icon_sound_off", "wind_arrow",
//   "hoarding_<0..5>_hurling", "hoarding_<0..5>_football", "hoardings_<sport>" (all six designs in
//   bands, see HoardingAtlas), "flag_<county id>", "jersey_<county id>",
//   "map_<county id>", "splash_hurling", "splash_football", "menu_background", "button_face", "star_lit",
//   "star_unlit", "icon_play", "icon_profile", "icon_stats", "icon_star", "icon_board", "icon_gear",
//   "bonus_<0..6>" (the bonus marks' faces).
// Meshes (metres): "ground", "pitch_lines_hurling", "pitch_lines_football", "post" (upright from
//   y = 0 to its height), "crossbar" (along x, centred), "goal_net", "hoarding" (a 6 x 0.9 board
//   standing on y = 0, its face towards -z), "terrace", "cloud" (the part of a 2 x 1 quad facing -z where
//   the clouds show), "sliotar", "football"
//   (both 1 m across, to be scaled to the ball), "sliotar_ridge", "hurley", "hurley_band", "boot",
//   "boot_sole", "boot_sock", "flag_pole", "flag_cloth".
// Materials: "grass", "line", "post", "net", "clouds", "crowd", "stand", "roof", "sky", "sliotar",
//   "sliotar_ridge", "football", "hurley", "hurley_band", "boot", "boot_sole", "boot_sock",
//   "flag_goal", "flag_point", "flag_pole", "hoarding_<0..5>_<sport>", "hoardings_<sport>",
//   "flag_<county id>", "bonus_<0..6>".
// Sounds: "puck", "kick", "post", "whistle", "point_cheer", "goal_cheer", "wide_groan", "click".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace game::assets {

std::shared_ptr<ft::Texture> Texture(std::string_view name);
std::shared_ptr<ft::Mesh> Mesh(std::string_view name);
std::shared_ptr<ft::Material> Material(std::string_view name);
// A sound's length is known at once; its samples are made when first played on a device.
std::shared_ptr<ft::AudioClip> Sound(std::string_view name);
// Every sound of the catalogue, for making their samples ahead on a worker.
std::vector<std::shared_ptr<const ft::AudioClip>> AllSounds();

std::vector<std::string> TextureNames();
std::vector<std::string> MeshNames();
std::vector<std::string> MaterialNames();
std::vector<std::string> SoundNames();

}  // namespace game::assets
