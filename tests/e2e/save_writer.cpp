// Saves over one file again and again, alternating the bytes of two given
// files, until it is killed: what scripts/save_kill_test.sh kills at random
// points of a write.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: save_writer TARGET FIRST SECOND\n";
    return 2;
  }
  std::string versions[2];
  for (int i = 0; i < 2; ++i) {
    std::ifstream in(argv[2 + i], std::ios::binary);
    versions[i].assign(std::istreambuf_iterator<char>(in), {});
  }
  for (unsigned n = 0;; ++n) {
    veskarod::write_file_atomically(argv[1], versions[n % 2]);
  }
}
