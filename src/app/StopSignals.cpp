#include "app/StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace StopSignals {
namespace {

volatile sig_atomic_t received = 0;

void OnSignal(int signal) {
  if (received != 0) {
    // The run was already asked once: end now, by the signal, as if never caught.
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  received = signal;
}

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

void Release() {
  for (int signal : {SIGINT, SIGTERM}) ::signal(signal, SIG_DFL);
}

int Received() {
  return received;
}

}  // namespace StopSignals
