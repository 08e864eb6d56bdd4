/*
 * Asks the quit question through the browser's blocking confirm box and reports the end through a
 * page hook, which is skipped when the page defines none.
 */
#ifdef __EMSCRIPTEN__
#include "platform/web/page_prompt.h"

#include <emscripten.h>

// EM_ASM's JavaScript names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace platform {

bool askInPage(const char* question) {
    return EM_ASM_INT({ return window.confirm(UTF8ToString($0)) ? 1 : 0; }, question) != 0;
}

void showPageEnded() {
    EM_ASM({
        if (Module["ironhailEnded"]) Module["ironhailEnded"]();
    });
}

}  // namespace platform

#endif
