/*
 * Draws the world's message list onto each frame. DrawMessages first writes the running lines
 * straight onto the target. It then draws the centre message: a dark band, the centred text, and
 * the two sprite slots it sets up for the label and the picture. The MessageList decides whether a
 * line or the centre message is shown for the frame, and blinking is applied on top of that here.
 */
#include "presentation/battle/message_list.h"

#include <cmath>
#include <string>

#include "presentation/kit/quads.h"

namespace avn::battle {

namespace {

using world::MessageList;
using world::TMessage;

constexpr int kLineX = 15;
constexpr int kLineBottomY = 395;
constexpr int kLineStep = 16;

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
  // Frames 0 to 4 give period 0 and are hidden. Frames 5 to 14 give periods 1 and 2 and show.
  // Frames 15 to 19 hide again.
  return (frame / 5) % 3 > 0;
}

void DrawLines(kit::Surface& target, kit::TextRenderer& text, const MessageList& messages,
               int frame, const common::TextCatalogue& texts) {
  for (int n = 1; n <= MessageList::kShownLines; ++n) {
    const TMessage& m = messages.line(n);
    // A skipped line still keeps its row, so the lines above it do not move down to fill the gap.
    if (!messages.LineShown(n, frame) || (m.Blink != 0 && !BlinkShows(frame))) continue;
    const kit::TextStyle style = n == 1 ? kit::TextStyle::Shadow : kit::TextStyle::Plain;
    text.draw(target, kLineX, kLineBottomY - kLineStep * (n - 1), texts.Tr(m.Local), kMessageFont,
              style, WindowsColour(m.Colour), kShadow);
  }
}

void DrawCentre(kit::Surface& target, kit::TextRenderer& text, kit::SpriteRegistry& sprites,
                const MessageList& messages, int frame, const common::TextCatalogue& texts) {
  kit::SpriteSlot& label = sprites.slot(kCentreLabelSlot);
  kit::SpriteSlot& picture = sprites.slot(kCentrePictureSlot);
  // Both slots are written on every call, whether the centre message is shown or not, so they
  // always match this frame's message.
  if (!messages.CentreShown(frame)) {
    label.visible = false;
    picture.visible = false;
    return;
  }
  const TMessage& centre = messages.centre();

  // A black quad at alpha 136, 640 wide and 20 high (y 126 to 146), drawn untextured as a
  // two-triangle strip behind the centre text.
  const kit::Vertex band[4] = {{0, kBandTop, kit::MakePixel(136, 0, 0, 0)},
                               {640, kBandTop, kit::MakePixel(136, 0, 0, 0)},
                               {0, kBandBottom, kit::MakePixel(136, 0, 0, 0)},
                               {640, kBandBottom, kit::MakePixel(136, 0, 0, 0)}};
  kit::DrawTriangleStrip(target, nullptr, band, kit::Blend::Alpha);

  label.shape = kCentreLabelShape;
  label.x = 248;
  label.y = 107;
  label.visible = true;

  const std::string shown = texts.Tr(centre.Local);
  const kit::Rect size = text.measure(shown, kMessageFont);
  // Centres the text on x 320. For example, a width of 101 gives 320 - 50.5 = 269.5, which
  // truncates to 269.
  const int x = static_cast<int>(std::trunc(320.0 - size.w / 2.0));
  text.draw(target, x, kCentreTextY, shown, kMessageFont, kit::TextStyle::Shadow,
            WindowsColour(centre.Colour), kShadow);

  if (centre.Picture > 0) {
    // The shape number is offset from kCentrePictureShapes by the picture number, so picture 1
    // uses 3042. The picture follows the same blink pattern as blinking lines.
    picture.shape = kCentrePictureShapes + centre.Picture;
    picture.x = 225;
    picture.y = 147;
    picture.visible = BlinkShows(frame);
  } else {
    picture.visible = false;
  }
}

}  // namespace

kit::Pixel WindowsColour(std::int32_t colour) {
  // The low byte becomes red, the next byte green and the third byte blue. The top byte is dropped
  // and alpha is 255. For example, 0x00FFFF gives red 255, green 255, blue 0.
  return kit::MakePixel(255, colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
}

void DrawMessages(kit::Surface& target, kit::TextRenderer& text, kit::SpriteRegistry& sprites,
                  const world::MessageList& messages, int frame,
                  const common::TextCatalogue& texts) {
  // The lines are drawn before the centre message, so the band and the centre text cover any line
  // beneath them.
  DrawLines(target, text, messages, frame, texts);
  DrawCentre(target, text, sprites, messages, frame, texts);
}

}  // namespace avn::battle
