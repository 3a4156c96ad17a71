/*
 * Locks onto the first window seen in front; whether that window still exists is asked only when
 * another, or none, is in front.
 */
#include "engine/WindowGate.h"

GateAnswer LockedWindowGate::ask() {
  const FrontWindow::Id front = windows_.front();
  if (locked_ == FrontWindow::NoWindow) locked_ = front;
  if (locked_ == FrontWindow::NoWindow) return GateAnswer::Wait;
  if (front == locked_) return GateAnswer::Punch;
  return windows_.exists(locked_) ? GateAnswer::Wait : GateAnswer::Stop;
}
