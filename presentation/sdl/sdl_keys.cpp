#include "presentation/sdl/sdl_keys.h"

#include <SDL2/SDL.h>

#include <cctype>

namespace avn::sdl {

input::KeyCode KeyCodeFromName(std::string_view name) {
  if (name.empty()) return input::keys::kNone;
  const std::string text(name);
  // A single character is its own code, the letter in lower case.
  if (text.size() == 1) {
    return static_cast<input::KeyCode>(std::tolower(static_cast<unsigned char>(text[0])));
  }
  // SDL's name of a scancode; its key code is asked of the keyboard's map,
  // which is empty until the video starts, so the usual layout's code
  // stands in: the character for the keys that type one.
  const SDL_Scancode scancode = SDL_GetScancodeFromName(text.c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return input::keys::kNone;
  switch (scancode) {
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    case SDL_SCANCODE_DELETE: return SDLK_DELETE;
    default: break;
  }
  const SDL_Keycode mapped = SDL_GetKeyFromScancode(scancode);
  return mapped != SDLK_UNKNOWN ? static_cast<input::KeyCode>(mapped)
                                : static_cast<input::KeyCode>(SDL_SCANCODE_TO_KEYCODE(scancode));
}

std::string KeyCodeName(input::KeyCode code) {
  if (code == input::keys::kNone) return "";
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
  if (name.size() == 1) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace avn::sdl
