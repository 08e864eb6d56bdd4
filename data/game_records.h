#pragma once
#include "common/data_pool.h"

// First step of the launch: once per process, creates the profile, the weapon record and the UI
// flags, registers them and loads them (a record that does not load gets its defaults, written back).
// Later calls do nothing. Returns whether this call registered them.
bool RegisterGameRecords(Common::DataPool* pool = Common::DataPool::GetInstance());
