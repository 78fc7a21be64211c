// Draws the battle's news that the world holds: the running message lines
// and the big centre message.
#pragma once

#include <cstdint>

#include "common/text_catalogue.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"
#include "world/message_list.h"

namespace avn::battle {

// $BBGGRR as an opaque pixel.
kit::Pixel WindowsColour(std::int32_t colour);

// The message lines and the centre message over the frame, in the
// language of `texts`: text, the centre band, and the centre labels in
// sprite slots 3181 and 3182. Lines and the centre message past their time
// are not drawn.
void DrawMessages(kit::Surface& target, kit::TextRenderer& text, kit::SpriteRegistry& sprites,
                  const world::MessageList& messages, int frame,
                  const common::TextCatalogue& texts);

}  // namespace avn::battle
