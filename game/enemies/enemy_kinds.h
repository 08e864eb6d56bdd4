#pragma once
// Every regular enemy kind, for the manager that builds them by type code.
#include "game/enemies/enemy_ft.h"
#include "game/enemies/enemy_hyzsj.h"
#include "game/enemies/enemy_hzj.h"
#include "game/enemies/enemy_jg.h"
#include "game/enemies/enemy_jjj.h"
#include "game/enemies/enemy_sfj.h"
#include "game/enemies/enemy_tank.h"
#include "game/enemies/enemy_wzzsj.h"
#include "game/enemies/enemy_ysj.h"
#include "game/enemies/enemy_yxzdj.h"
#include "game/enemies/enemy_zdj.h"
#include "game/enemies/enemy_zjc.h"
