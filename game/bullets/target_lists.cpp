/*
 * Defines both list readers, null before any dynamic initialiser could install one.
 */
#include "game/bullets/target_lists.h"

TargetLists::Source TargetLists::enemies = nullptr;
TargetLists::Source TargetLists::bosses = nullptr;
