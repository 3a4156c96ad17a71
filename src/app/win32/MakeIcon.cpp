// Writes Keyhammer.exe's icon file from the picture's code, at build time, on the machine that
// builds: the program's icon is drawn as the notification icon is, not kept as a binary.
// Usage: make_icon FILE
#include <fstream>
#include <vector>

#include "ui/IconFile.h"
#include "ui/KeyhammerPicture.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::vector<IconPicture> pictures;
  for (const int size : kProgramIconSizes) pictures.push_back(DrawKeyhammer(size));
  const std::string bytes = IconFile(pictures);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
