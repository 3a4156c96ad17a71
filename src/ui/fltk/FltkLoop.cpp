/*
 * Keeps one Watch for each descriptor and direction, and passes FLTK the Watch's address as
 * callback data. A new watch waits on a zero timeout, AddWatch then registers the descriptor, and
 * OnReady runs the callback; remove undoes whichever stage it has reached. Alarm wraps a single
 * timeout in the same way.
 */
#include "ui/fltk/FltkLoop.h"

#include <FL/Fl.H>

namespace {

int WhenOf(FltkLoop::Ready ready) {
  return ready == FltkLoop::Ready::ToRead ? FL_READ : FL_WRITE;
}

}  // namespace

FltkLoop::~FltkLoop() {
  while (!watches_.empty()) remove(watches_.begin()->first.first, watches_.begin()->first.second);
}

void FltkLoop::watch(int fd, Ready ready, Callback callback) {
  // Unhooks the old watch from FLTK before its map entry is replaced, which would otherwise free
  // it while FLTK still held its address.
  remove(fd, ready);
  auto watch = std::make_shared<Watch>(Watch{this, fd, ready, std::move(callback)});
  watches_[{fd, ready}] = watch;
  Fl::add_timeout(0.0, AddWatch, watch.get());
}

void FltkLoop::AddWatch(void* data) {
  auto* watch = static_cast<Watch*>(data);
  watch->added = true;
  Fl::add_fd(watch->fd, WhenOf(watch->ready), OnReady, watch);
}

void FltkLoop::OnReady(int, void* data) {
  auto* watch = static_cast<Watch*>(data);
  const auto found = watch->loop->watches_.find({watch->fd, watch->ready});
  if (found == watch->loop->watches_.end() || found->second.get() != watch) return;
  // The callback may stop this watch, or watch the descriptor anew: it is kept meanwhile.
  const std::shared_ptr<Watch> kept = found->second;
  kept->callback();
}

void FltkLoop::stopWatching(int fd, Ready ready) {
  remove(fd, ready);
}

void FltkLoop::stopWatching(int fd) {
  remove(fd, Ready::ToRead);
  remove(fd, Ready::ToWrite);
}

void FltkLoop::remove(int fd, Ready ready) {
  const auto found = watches_.find({fd, ready});
  if (found == watches_.end()) return;
  Watch* watch = found->second.get();
  // `added` tells which registration exists: the descriptor itself, or still the timeout that
  // would add it.
  if (watch->added) {
    Fl::remove_fd(fd, WhenOf(ready));
  } else {
    Fl::remove_timeout(AddWatch, watch);
  }
  // Erased last, because this may free the Watch.
  watches_.erase(found);
}

std::function<void(int fd, bool watched)> FltkLoop::readWatch(
    std::function<void(int fd)> callback) {
  // The returned function holds `this`, so it must not be called after the loop is gone. Switching
  // off leaves a watch for writing in place.
  return [this, callback = std::move(callback)](int fd, bool watched) {
    if (watched) {
      watch(fd, Ready::ToRead, [fd, callback] { callback(fd); });
    } else {
      stopWatching(fd, Ready::ToRead);
    }
  };
}

FltkLoop::Alarm::~Alarm() {
  cancel();
}

void FltkLoop::Alarm::setIn(double seconds) {
  // Keeps one timeout pending at most: setIn(5) followed by setIn(1) fires once, after one second.
  Fl::remove_timeout(OnTimeout, this);
  Fl::add_timeout(seconds, OnTimeout, this);
}

void FltkLoop::Alarm::cancel() {
  Fl::remove_timeout(OnTimeout, this);
}

void FltkLoop::Alarm::OnTimeout(void* alarm) {
  // FLTK drops a timeout before calling it, so the callback may set the alarm again.
  static_cast<Alarm*>(alarm)->callback_();
}
