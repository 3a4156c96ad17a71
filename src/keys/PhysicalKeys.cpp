/*
 * Translates between Windows virtual-key codes and Linux input codes in both directions. Keys go
 * through one table, searched by either column; mouse buttons go through one switch, which the
 * reverse lookup searches. The two sets are kept apart, so a mouse button's code finds no key and
 * a key's code finds no button.
 */
#include "keys/PhysicalKeys.h"

namespace {

struct KeyPosition {
  std::uint8_t virtualKey;
  std::uint16_t inputKey;  // linux/input-event-codes.h
};

// Where one virtual key has two physical keys, the first row is the one pressed.
constexpr KeyPosition kPositions[] = {
    {8, 14},   {9, 15},   {13, 28},  {13, 96},  {16, 42},  {16, 54},  {17, 29},  {17, 97},
    {18, 56},  {18, 100}, {19, 119}, {20, 58},  {27, 1},   {28, 92},  {29, 94},  {32, 57},
    {33, 104}, {34, 109}, {35, 107}, {36, 102}, {37, 105}, {38, 103}, {39, 106}, {40, 108},
    {44, 99},  {45, 110}, {46, 111}, {48, 11},  {49, 2},   {50, 3},   {51, 4},   {52, 5},
    {53, 6},   {54, 7},   {55, 8},   {56, 9},   {57, 10},  {65, 30},  {66, 48},  {67, 46},
    {68, 32},  {69, 18},  {70, 33},  {71, 34},  {72, 35},  {73, 23},  {74, 36},  {75, 37},
    {76, 38},  {77, 50},  {78, 49},  {79, 24},  {80, 25},  {81, 16},  {82, 19},  {83, 31},
    {84, 20},  {85, 22},  {86, 47},  {87, 17},  {88, 45},  {89, 21},  {90, 44},  {91, 125},
    {92, 126}, {93, 127}, {96, 82},  {97, 79},  {98, 80},  {99, 81},  {100, 75}, {101, 76},
    {102, 77}, {103, 71}, {104, 72}, {105, 73}, {106, 55}, {107, 78}, {109, 74}, {110, 83},
    {111, 98}, {112, 59}, {113, 60}, {114, 61}, {115, 62}, {116, 63}, {117, 64}, {118, 65},
    {119, 66}, {120, 67}, {121, 68}, {122, 87}, {123, 88}, {144, 69}, {145, 70}, {186, 40},
    {187, 39}, {188, 51}, {189, 12}, {190, 52}, {191, 53}, {192, 26}, {219, 27}, {220, 124},
    {221, 43}, {222, 13}, {226, 89}, {243, 41}, {243, 85},
};

}  // namespace

std::vector<std::uint16_t> InputKeysOfVirtualKey(std::int32_t virtualKey) {
  // 半角/全角 reads as 243 or 244, whichever state it toggles to; either names the key.
  if (virtualKey == 244) virtualKey = 243;
  std::vector<std::uint16_t> keys;
  if (virtualKey <= 0 || virtualKey > 255) return keys;
  // Table order carries into the result: 13 gives 28, then 96, so swapping those rows would change
  // which key is pressed first.
  for (const KeyPosition& position : kPositions) {
    if (position.virtualKey == virtualKey) keys.push_back(position.inputKey);
  }
  return keys;
}

std::uint8_t VirtualKeyOfInputKey(std::uint16_t inputKey) {
  for (const KeyPosition& position : kPositions) {
    // An input key stands in one row only, so the first match is the answer: 96 gives 13, and 85
    // gives 243, never 244.
    if (position.inputKey == inputKey) return position.virtualKey;
  }
  return 0;
}

namespace {
// Linux's BTN_LEFT; BTN_RIGHT, BTN_MIDDLE, BTN_SIDE and BTN_EXTRA follow it.
constexpr std::uint16_t kLeftButton = 0x110;
}  // namespace

std::uint16_t InputButtonOfVirtualKey(std::uint8_t virtualKey) {
  switch (virtualKey) {
    case 1:
      return kLeftButton;
    case 2:
      return kLeftButton + 1;
    case 4:
      return kLeftButton + 2;
    case 5:
      return kLeftButton + 3;
    case 6:
      return kLeftButton + 4;
    default:
      return 0;
  }
}

std::uint8_t VirtualKeyOfInputButton(std::uint16_t inputButton) {
  // Asking the switch above keeps the two directions in step: 0x112 matches at 4. 3 is left out
  // because the switch answers 0 for it, and an input code of 0 would then come back as 3.
  for (std::uint8_t virtualKey : {1, 2, 4, 5, 6}) {
    if (InputButtonOfVirtualKey(virtualKey) == inputButton) return virtualKey;
  }
  return 0;
}
