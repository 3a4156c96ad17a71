/*
 * Gives one file another's owner and group; failures go unreported.
 */
#pragma once

#include "ports/FileOwner.h"

class PosixFileOwner : public FileOwner {
 public:
  void copyOwner(const std::filesystem::path& from, const std::filesystem::path& to) override;
};
