#pragma once

#include "app/CommandLine.h"

// The browser build's loop: the page's frame callback (requestAnimationFrame) runs one frame of
// the game each time, so the page never blocks. Starts the run and returns at once; the end of
// the run is reported to the page (web/page.js) with its exit code.
int RunInBrowser(const CommandLine& cmd);
