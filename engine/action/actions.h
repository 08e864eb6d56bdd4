#pragma once
// Everything game code needs to build and run actions.
#include "engine/action/action.h"
#include "engine/action/basic_actions.h"
#include "engine/action/composite_actions.h"
#include "engine/action/eased.h"
#include "engine/action/frame_animation.h"
#include "engine/action/interval_action.h"
