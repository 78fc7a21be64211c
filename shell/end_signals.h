// SIGTERM and SIGINT end the run the way closing the window does: the
// frame loop stops, and shutdown saves what quitting saves. The handler
// only marks the request and wakes whoever watches the descriptor (the
// toolkit's message boxes and dialogs, which hold the main thread while
// they are up), so it is safe at any moment.
#pragma once

namespace avn::shell {

// Installs the handlers; after SDL's start, whose own handlers only queue
// a quit event that no one reads while a dialog is up.
void InstallEndSignals();
bool EndSignalled();
// Readable once a signal has come; -1 before InstallEndSignals.
int EndSignalDescriptor();

}  // namespace avn::shell
