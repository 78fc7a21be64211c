#include "presentation/sdl/direct_rendering.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace avn::sdl {

bool OnlySoftwareGl(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  // SDL has Xlib loaded already; its function is looked up there rather
  // than linked, as SDL itself does.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
  bool direct = true;
  if (query != nullptr) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) != 0 ||
             query(info.info.x11.display, "DRI2", &opcode, &event, &error) != 0;
  }
  SDL_UnloadObject(xlib);
  return !direct;
#else
  (void)window;
  return false;
#endif
}

}  // namespace avn::sdl
