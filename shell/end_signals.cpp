/*
 * Turns SIGTERM and SIGINT into a flag and a byte written to a non-blocking pipe, whose read end
 * EndSignalDescriptor hands out so that waiting code can poll it.
 */
#include "shell/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace avn::shell {
namespace {

volatile std::sig_atomic_t signalled = 0;
int wakeRead = -1;
int wakeWrite = -1;

void OnEndSignal(int) {
  signalled = 1;
  const char byte = 1;
  // A full pipe already wakes its reader.
  [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite, &byte, 1);
}

}  // namespace

void InstallEndSignals() {
  if (wakeRead < 0) {
    int fds[2];
    // If the pipe cannot be made, no handler is installed and the descriptor stays -1.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead = fds[0];
    wakeWrite = fds[1];
  }
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool EndSignalled() { return signalled != 0; }

int EndSignalDescriptor() { return wakeRead; }

}  // namespace avn::shell
