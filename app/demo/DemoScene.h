#pragma once
// "demo scene": a ball dropped under gravity through a trigger gate onto the ground, a label that
// counts the gate's passes and a button that drops the ball again. It exercises the frame loop,
// physics, triggers, the interface and the preference store before any game scene exists.
//
// Objects: "Ball", "Ground", "Gate", "Canvas", "GateLabel", "HeightLabel", "DropButton".
// Preference "demo gate passes": how many times the ball entered the gate.
inline constexpr const char* kDemoSceneName = "demo scene";

void RegisterDemoScene();
