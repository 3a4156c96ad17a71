#pragma once

#include <cstdint>
#include <random>

// Where a run's variation draws its numbers.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number from lowest to highest, both included, each as likely.
  virtual std::int32_t between(std::int32_t lowest, std::int32_t highest) = 0;
};

// Seeded from the system once, so no two runs of the program vary alike.
class SeededRandomSource : public RandomSource {
 public:
  SeededRandomSource() : engine_(std::random_device{}()) {}
  std::int32_t between(std::int32_t lowest, std::int32_t highest) override {
    return std::uniform_int_distribution<std::int32_t>(lowest, highest)(engine_);
  }

 private:
  std::mt19937 engine_;
};
