// The colony's save reader on any bytes: refused in words or read, never a
// crash, a hang or undefined behaviour. An input whose first byte is 0 has
// the rest sealed in a true envelope first, so the fuzzer reaches the
// document's reading past the checksum.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/save_container.h"
#include "shell/colony_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veskarod;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string file(input);
  if (!input.empty() && input.front() == '\0') {
    file = seal({std::string(colony_save::KIND), colony_save::FORMAT, "fuzz"}, input.substr(1));
  }
  try {
    const colony_save::Colony colony = colony_save::decode(file);
    // What is read codes again.
    (void)colony_save::encode(colony, "fuzz");
  } catch (const SaveRefused&) {
  }
  return 0;
}
