/*
 * Keeps a list of the compositor's windows from the events of the foreign-toplevel protocol, and
 * answers from it which window is activated, whether one exists and what names it. OnToplevel
 * makes a record for each window announced; the title, app id and state events fill its pending
 * fields, and OnDone copies those to the fields the queries read. OnClosed and OnFinished drop
 * records together with their protocol handles. The queries ask the compositor nothing, so they
 * are as fresh as the last events dispatched.
 */
#include "platform/wayland/WlrForeignToplevels.h"

#include <wayland-client.h>

#include <algorithm>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace {

// Long enough for a compositor under load to list its windows; never waited for again.
constexpr int kListAnswerMs = 2000;

}  // namespace

std::unique_ptr<WlrForeignToplevels> WlrForeignToplevels::Make(WaylandConnection& connection) {
  auto* manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
      connection.bind(zwlr_foreign_toplevel_manager_v1_interface, 3));
  if (!manager) return nullptr;
  // Owned from here on: if a round trip below fails, the destructor lets go of the manager and of
  // the handles announced so far.
  std::unique_ptr<WlrForeignToplevels> toplevels(new WlrForeignToplevels(manager));
  // The windows there already, each with its state, before anyone asks.
  if (!connection.sync(kListAnswerMs) || !connection.sync(kListAnswerMs)) return nullptr;
  return toplevels;
}

WlrForeignToplevels::WlrForeignToplevels(zwlr_foreign_toplevel_manager_v1* manager)
    : manager_(manager) {
  // Static because libwayland keeps the pointer, not a copy. It is set before the first sync,
  // since events dispatched to an object without a listener are dropped.
  static const zwlr_foreign_toplevel_manager_v1_listener listener = {OnToplevel, OnFinished};
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
}

WlrForeignToplevels::~WlrForeignToplevels() {
  for (const auto& toplevel : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
  // Null once OnFinished has destroyed it.
  if (manager_) zwlr_foreign_toplevel_manager_v1_destroy(manager_);
}

void WlrForeignToplevels::OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                                     zwlr_foreign_toplevel_handle_v1* handle) {
  // The entries stand in the protocol's order of events. The empty ones take a window's entering
  // and leaving an output and its parent; they cannot be null, as libwayland aborts on an event
  // whose handler is missing.
  static const zwlr_foreign_toplevel_handle_v1_listener listener = {
      OnTitle,
      OnAppId,
      [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
      [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
      OnState,
      OnDone,
      OnClosed,
      [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}};
  auto* self = static_cast<WlrForeignToplevels*>(data);
  auto toplevel = std::make_unique<Toplevel>();
  // Ids count up and a closed window's is not given out again: with 1, 2 and 3 open, closing 2
  // makes the next window 4, so a caller still holding 2 learns that it is gone.
  toplevel->id = self->nextId_++;
  toplevel->handle = handle;
  self->toplevels_.push_back(std::move(toplevel));
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, self);
}

// The compositor will tell no more: every window counts as gone.
void WlrForeignToplevels::OnFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto* self = static_cast<WlrForeignToplevels*>(data);
  // The handles go before the records, which hold the pointers to them.
  for (const auto& toplevel : self->toplevels_) {
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
  }
  self->toplevels_.clear();
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  // Keeps the destructor from destroying the manager a second time.
  self->manager_ = nullptr;
}

// Null where no record has the handle; the event handlers then ignore the event.
WlrForeignToplevels::Toplevel* WlrForeignToplevels::of(zwlr_foreign_toplevel_handle_v1* handle) {
  const auto found =
      std::find_if(toplevels_.begin(), toplevels_.end(),
                   [handle](const auto& toplevel) { return toplevel->handle == handle; });
  return found == toplevels_.end() ? nullptr : found->get();
}

void WlrForeignToplevels::OnTitle(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                                  const char* title) {
  if (Toplevel* toplevel = static_cast<WlrForeignToplevels*>(data)->of(handle)) {
    // Copied into the record's string, as libwayland's text lasts only for the callback.
    toplevel->pendingTitle = title;
  }
}

void WlrForeignToplevels::OnAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                                  const char* appId) {
  if (Toplevel* toplevel = static_cast<WlrForeignToplevels*>(data)->of(handle)) {
    toplevel->pendingAppId = appId;
  }
}

void WlrForeignToplevels::OnState(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                                  wl_array* state) {
  Toplevel* toplevel = static_cast<WlrForeignToplevels*>(data)->of(handle);
  if (!toplevel) return;
  // The array holds the window's whole set of states as 32-bit values, so 8 bytes are two states.
  // A set without the activated value therefore turns the pending flag off; an empty one does too.
  const auto* values = static_cast<const std::uint32_t*>(state->data);
  const std::size_t count = state->size / sizeof(std::uint32_t);
  toplevel->pendingActivated =
      std::find(values, values + count, ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) !=
      values + count;
}

void WlrForeignToplevels::OnDone(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  if (Toplevel* toplevel = static_cast<WlrForeignToplevels*>(data)->of(handle)) {
    // The pending values stay after the copy. An event group with only a new title thus leaves the
    // app id and the activated flag as they were.
    toplevel->title = toplevel->pendingTitle;
    toplevel->appId = toplevel->pendingAppId;
    toplevel->activated = toplevel->pendingActivated;
  }
}

void WlrForeignToplevels::OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  auto& toplevels = static_cast<WlrForeignToplevels*>(data)->toplevels_;
  // The record goes first, so no query can find a window whose handle is destroyed.
  std::erase_if(toplevels, [handle](const auto& toplevel) { return toplevel->handle == handle; });
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

const WlrForeignToplevels::Toplevel* WlrForeignToplevels::find(FrontWindow::Id id) const {
  const auto found = std::find_if(toplevels_.begin(), toplevels_.end(),
                                  [id](const auto& toplevel) { return toplevel->id == id; });
  return found == toplevels_.end() ? nullptr : found->get();
}

std::optional<FrontWindow::Id> WlrForeignToplevels::activated() const {
  // Windows are tried in the order they were announced, and the first one activated wins. While
  // focus moves, the old window's `done` may come before the new one's, and in between there may
  // be none.
  for (const auto& toplevel : toplevels_) {
    if (toplevel->activated) return toplevel->id;
  }
  return std::nullopt;
}

bool WlrForeignToplevels::exists(FrontWindow::Id toplevel) const {
  return find(toplevel) != nullptr;
}

WindowIdentity WlrForeignToplevels::identify(FrontWindow::Id id) const {
  const Toplevel* toplevel = find(id);
  // An id whose window has closed gets an empty identity.
  if (!toplevel) return {};
  return {toplevel->appId, {toplevel->appId}, toplevel->title};
}
