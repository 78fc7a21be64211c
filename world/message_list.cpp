/*
 * Holds the battle's news, with each entry stamped with the frame it was posted. Post shifts a
 * six-line queue and puts the new text on top. PostCentre replaces the single centre message. The
 * Shown tests judge visibility from the frame stamps.
 */
#include "world/message_list.h"

#include <utility>

namespace avn::world {

void MessageList::Clear() {
  *this = MessageList{};
}

bool MessageList::Post(const common::LocalText& text, std::int32_t colour, bool blink, int frame) {
  std::string japanese = text.Text();
  if (japanese == lines_[1].Text && frame - lines_[1].Stamp < kRepeatGap) return false;
  for (int n = kLines; n > 1; --n) lines_[n] = lines_[n - 1];
  lines_[1] = TMessage{
      std::move(japanese), text, colour, frame, static_cast<std::uint8_t>(blink ? 1 : 0), 0};
  ++posted_;
  return true;
}

void MessageList::PostCentre(const common::LocalText& text, int picture, int frame) {
  centre_ = TMessage{text.Text(), text, kWhite, frame, 0, picture > 0 ? picture : 0};
  ++centresPosted_;
}

const TMessage& MessageList::line(int n) const {
  // Out-of-range reads return this static empty line, so callers need no bounds check.
  static const TMessage kNone{};
  if (n < 1 || n > kLines) return kNone;
  return lines_[n];
}

bool MessageList::LineShown(int n, int frame) const {
  const TMessage& m = line(n);
  return n <= kShownLines && !m.Text.empty() && frame - m.Stamp <= kLineLife;
}

bool MessageList::CentreShown(int frame) const {
  return !centre_.Text.empty() && frame - centre_.Stamp <= kCentreLife;
}

}  // namespace avn::world
