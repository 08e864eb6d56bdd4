#pragma once
#ifdef __EMSCRIPTEN__

namespace platform {

// The quit prompt of the browser build: the page's own yes/no question (a message box of SDL's has only
// one button there).
bool askInPage(const char* question);

// A confirmed quit: the page says the game has ended (its tab stays open) before the loop stops.
void showPageEnded();

}  // namespace platform

#endif
