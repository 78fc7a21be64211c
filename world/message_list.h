// The battle's news: the running message lines and the big centre
// message. The world posts them; the view draws what the list holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/text_catalogue.h"

namespace avn::world {

// One message line; the colour is a Windows colour value ($BBGGRR). The
// battle compares and logs the Japanese `Text`; the view shows `Local`, the
// text it was made from, in the player's language.
struct TMessage {
  std::string Text;
  common::LocalText Local;
  std::int32_t Colour = 0;
  std::int32_t Stamp = 0;  // battle frame when posted
  std::uint8_t Blink = 0;
  std::int32_t Picture = 0;

  bool operator==(const TMessage&) const = default;
};

// Colours of the battle's news.
inline constexpr std::int32_t kRed = 255;
inline constexpr std::int32_t kYellow = 65535;
inline constexpr std::int32_t kWhite = 16777215;
inline constexpr std::int32_t kPurple = 8388736;
inline constexpr std::int32_t kCream = 15793151;

class MessageList {
 public:
  static constexpr int kLines = 6;
  // Only lines 1..5 are ever shown; line 6 is kept until it is pushed out.
  static constexpr int kShownLines = 5;
  // A line is shown this many frames after its stamp, the centre message
  // this many after it was posted.
  static constexpr int kLineLife = 210;
  static constexpr int kCentreLife = 270;
  // A repeat of the newest line within this many frames is dropped.
  static constexpr int kRepeatGap = 30;

  void Clear();

  // Lines 1..5 move down (line 6 is dropped) and the text becomes line 1;
  // false when it repeated the newest line too soon and was dropped.
  bool Post(const common::LocalText& text, std::int32_t colour, bool blink, int frame);
  // The centre message in white; picture 0 shows none.
  void PostCentre(const common::LocalText& text, int picture, int frame);

  // Line 1 is the newest; n outside 1..6 reads as an empty line.
  const TMessage& line(int n) const;
  const TMessage& centre() const { return centre_; }
  // Whether line n (or the centre message) is still on screen at `frame`.
  bool LineShown(int n, int frame) const;
  bool CentreShown(int frame) const;

  // Lines and centre messages accepted since the last Clear, so that a
  // reader polling once a frame can tell which lines are new.
  std::int64_t posted() const { return posted_; }
  std::int64_t centresPosted() const { return centresPosted_; }

  bool operator==(const MessageList&) const = default;

 private:
  // Index 0 unused, so line n is lines_[n].
  std::array<TMessage, kLines + 1> lines_{};
  TMessage centre_{};
  std::int64_t posted_ = 0;
  std::int64_t centresPosted_ = 0;
};

}  // namespace avn::world
