#pragma once
#include "engine/scene/node.h"

// Opens the dialog of `type` (12: no spin left, 13: the award won, read from UIEventData) over
// `parent` at depth 50. The one place the lottery asks for a dialog.
eng::Node* showLotteryNotice(eng::Node* parent, int type);
