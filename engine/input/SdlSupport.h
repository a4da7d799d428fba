#pragma once

// Engine-internal: things every SDL user of the engine (window, event pump, audio device) needs
// once per process. Calling it also links SdlSupport.cpp into any program that uses SDL.
namespace qm::detail {
void SdlSupportOnce();
}
