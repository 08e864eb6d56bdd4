#pragma once

// Installs the projectile classes of enemies, boss parts and bosses in the projectile manager. Safe to
// call more than once.
void RegisterEnemyBullets();
