#include "presentation/battle/message_list.h"

#include <cmath>

#include "presentation/kit/quads.h"

namespace avn::battle {

namespace {

constexpr int kLineX = 15;
constexpr int kLineBottomY = 395;
constexpr int kLineStep = 16;
constexpr int kDrawnLines = 5;
constexpr std::int32_t kWhite = 0xFFFFFF;

constexpr int kCentreLabelSlot = 3181;
constexpr int kCentrePictureSlot = 3182;
constexpr int kCentreLabelShape = 3105;
constexpr int kCentrePictureShapes = 3041;
constexpr int kCentreTextY = 128;
constexpr int kBandTop = 126;
constexpr int kBandBottom = 146;

const kit::Font kMessageFont{kit::FontFace::Gothic, 10, false, false};
const kit::Pixel kShadow = kit::MakePixel(255, 0, 0, 0);

// Blinking text is hidden one 5-frame period in three.
bool BlinkShows(int frame) {
  return (frame / 5) % 3 > 0;
}

}  // namespace

kit::Pixel WindowsColour(std::int32_t colour) {
  return kit::MakePixel(255, colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
}

void MessageList::Clear() {
  lines_ = {};
  centre_ = {};
}

void MessageList::Post(const std::string& text, std::int32_t colour, bool blink, int frame) {
  if (text == lines_[1].Text && frame - lines_[1].Stamp < kRepeatGap) return;
  for (int n = kLines; n > 1; --n) lines_[n] = lines_[n - 1];
  lines_[1] = TMessage{text, colour, frame, static_cast<std::uint8_t>(blink ? 1 : 0), 0};
}

void MessageList::PostCentre(const std::string& text, int picture, int frame) {
  centre_ = TMessage{text, kWhite, frame, 0, picture > 0 ? picture : 0};
}

void MessageList::Draw(kit::Surface& target, kit::TextRenderer& text, kit::SpriteRegistry& sprites,
                       int frame) {
  DrawLines(target, text, frame);
  DrawCentre(target, text, sprites, frame);
}

void MessageList::DrawLines(kit::Surface& target, kit::TextRenderer& text, int frame) {
  if (lines_[1].Text.empty()) return;
  for (int n = 1; n <= kLines; ++n) {
    if (frame - lines_[n].Stamp > kLineLife) lines_[n] = TMessage{};
  }
  for (int n = 1; n <= kDrawnLines; ++n) {
    const TMessage& m = lines_[n];
    if (m.Text.empty() || (m.Blink != 0 && !BlinkShows(frame))) continue;
    const kit::TextStyle style = n == 1 ? kit::TextStyle::Shadow : kit::TextStyle::Plain;
    text.draw(target, kLineX, kLineBottomY - kLineStep * (n - 1), m.Text, kMessageFont, style,
              WindowsColour(m.Colour), kShadow);
  }
}

void MessageList::DrawCentre(kit::Surface& target, kit::TextRenderer& text,
                             kit::SpriteRegistry& sprites, int frame) {
  kit::SpriteSlot& label = sprites.slot(kCentreLabelSlot);
  kit::SpriteSlot& picture = sprites.slot(kCentrePictureSlot);
  if (!centre_.Text.empty() && frame - centre_.Stamp > kCentreLife) {
    centre_ = TMessage{};
    label.visible = false;
    picture.visible = false;
  }
  if (centre_.Text.empty()) return;

  const kit::Vertex band[4] = {{0, kBandTop, kit::MakePixel(136, 0, 0, 0)},
                               {640, kBandTop, kit::MakePixel(136, 0, 0, 0)},
                               {0, kBandBottom, kit::MakePixel(136, 0, 0, 0)},
                               {640, kBandBottom, kit::MakePixel(136, 0, 0, 0)}};
  kit::DrawTriangleStrip(target, nullptr, band, kit::Blend::Alpha);

  label.shape = kCentreLabelShape;
  label.x = 248;
  label.y = 107;
  label.visible = true;

  const kit::Rect size = text.measure(centre_.Text, kMessageFont);
  const int x = static_cast<int>(std::trunc(320.0 - size.w / 2.0));
  text.draw(target, x, kCentreTextY, centre_.Text, kMessageFont, kit::TextStyle::Shadow,
            WindowsColour(centre_.Colour), kShadow);

  if (centre_.Picture > 0) {
    picture.shape = kCentrePictureShapes + centre_.Picture;
    picture.x = 225;
    picture.y = 147;
    picture.visible = BlinkShows(frame);
  } else {
    picture.visible = false;
  }
}

}  // namespace avn::battle
