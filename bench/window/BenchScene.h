#pragma once
// A scene shaped like a game frame for the window benchmark: textured pitch with lines, goal with a
// cloth net, ball, hoardings, three jointed figures, sky, and a HUD of labels, images and a button.
namespace ft {
class Scene;
}

void BuildBenchScene(ft::Scene& scene);
