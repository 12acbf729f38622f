#pragma once
// The scene and object names moved to game/core/SceneNames.h, so that the component folders that
// read them (menus, bot) need not include the scene builders' folder. Include that header instead.
#include "game/core/SceneNames.h"
