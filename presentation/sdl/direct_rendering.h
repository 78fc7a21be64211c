// Whether the display can draw GL on a GPU at all, asked of the X server
// without loading a GL driver.
#pragma once

struct SDL_Window;

namespace avn::sdl {

// True when the window lives on an X server that offers no direct rendering
// (neither DRI3 nor DRI2: a virtual X server, a remote display, most virtual
// machines), where any GL is drawn by the processor. False when it does, or
// when this cannot be told without GL.
bool OnlySoftwareGl(SDL_Window* window);

}  // namespace avn::sdl
