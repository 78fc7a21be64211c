// The battle's news: the running message lines and the big centre
// message, posted by the battle and drawn over it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "presentation/kit/sprites.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"

namespace avn::battle {

// One message line; the colour is a Windows colour value ($BBGGRR).
struct TMessage {
  std::string Text;
  std::int32_t Colour = 0;
  std::int32_t Stamp = 0;
  std::uint8_t Blink = 0;
  std::int32_t Picture = 0;
};

// $BBGGRR as an opaque pixel.
kit::Pixel WindowsColour(std::int32_t colour);

class MessageList {
 public:
  static constexpr int kLines = 6;
  // A line is erased this many frames after its stamp, the centre message
  // this many after it was posted.
  static constexpr int kLineLife = 210;
  static constexpr int kCentreLife = 270;
  // A repeat of the newest line within this many frames is dropped.
  static constexpr int kRepeatGap = 30;

  void Clear();

  // NewMessage: lines 1..5 move down (line 6 is dropped) and the text
  // becomes line 1.
  void Post(const std::string& text, std::int32_t colour, bool blink, int frame);
  // NewMessage2: the centre message in white; picture 0 shows none.
  void PostCentre(const std::string& text, int picture, int frame);

  // Line 1 is the newest; lines 1..6.
  const TMessage& line(int n) const { return lines_[std::clamp(n, 1, kLines)]; }
  const TMessage& centre() const { return centre_; }

  // The message lines and the centre message over the frame: text, the
  // centre band, and the centre labels in sprite slots 3181 and 3182.
  void Draw(kit::Surface& target, kit::TextRenderer& text, kit::SpriteRegistry& sprites,
            int frame);

 private:
  void DrawLines(kit::Surface& target, kit::TextRenderer& text, int frame);
  void DrawCentre(kit::Surface& target, kit::TextRenderer& text, kit::SpriteRegistry& sprites,
                  int frame);

  // Index 0 unused, so line n is lines_[n].
  std::array<TMessage, kLines + 1> lines_{};
  TMessage centre_{};
};

}  // namespace avn::battle
