#pragma once
// Registers every scene of the game with the engine's scene manager; the app calls it once.
namespace game {

void RegisterScenes();

}  // namespace game
