#pragma once
// Registers every scene the program can start in: the game's scenes and the engine demo.
void RegisterAppScenes();
