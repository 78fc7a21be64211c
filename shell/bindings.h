// The player's controls between the options record's names and the codes
// the input device reads.
#pragma once

#include "presentation/input/input_device.h"
#include "settings/options.h"

namespace avn::shell {

// The bindings the options name; an action whose name is empty or names no
// key or button keeps its default.
input::Bindings BindingsOf(const settings::TOPTION& option);
// The names of the bindings into the record.
void NameBindings(const input::Bindings& bindings, settings::TOPTION& option);

}  // namespace avn::shell
