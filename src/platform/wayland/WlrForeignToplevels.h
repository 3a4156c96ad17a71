#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/WaylandConnection.h"
#include "ports/Toplevels.h"

struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

// The top-level windows of a wlroots compositor (zwlr_foreign_toplevel_management_v1), kept
// up to date as the loop reads the connection.
class WlrForeignToplevels : public Toplevels {
 public:
  // Nothing where the compositor does not offer the protocol or does not answer.
  static std::unique_ptr<WlrForeignToplevels> Make(WaylandConnection& connection);
  ~WlrForeignToplevels() override;
  WlrForeignToplevels(const WlrForeignToplevels&) = delete;
  WlrForeignToplevels& operator=(const WlrForeignToplevels&) = delete;

  std::optional<FrontWindow::Id> activated() const override;
  bool exists(FrontWindow::Id toplevel) const override;
  WindowIdentity identify(FrontWindow::Id toplevel) const override;

 private:
  // What the compositor told of one window: each change comes whole at its `done`.
  struct Toplevel {
    FrontWindow::Id id = 0;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string title, appId, pendingTitle, pendingAppId;
    bool activated = false, pendingActivated = false;
  };
  explicit WlrForeignToplevels(zwlr_foreign_toplevel_manager_v1* manager);
  const Toplevel* find(FrontWindow::Id id) const;

  static void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                         zwlr_foreign_toplevel_handle_v1* handle);
  static void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1*);
  static void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title);
  static void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId);
  static void OnState(void* data, zwlr_foreign_toplevel_handle_v1* handle, struct wl_array* state);
  static void OnDone(void* data, zwlr_foreign_toplevel_handle_v1* handle);
  static void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle);
  Toplevel* of(zwlr_foreign_toplevel_handle_v1* handle);

  zwlr_foreign_toplevel_manager_v1* manager_;
  // Kept in their own storage: the handles' listeners hold this object, not a record.
  std::vector<std::unique_ptr<Toplevel>> toplevels_;
  FrontWindow::Id nextId_ = 1;
};
