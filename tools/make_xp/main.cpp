// make_xp: writes gzip-compressed REXPaint images from the plain-text art
// sources under data-src/ (formats in data-src/README.md).
//
//   make_xp grid --legend L --look F --buried F --markers F --size WxH --out OUT
//   make_xp poster --in F --out OUT

#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "grid_source.h"
#include "poster_source.h"
#include "source_text.h"
#include "xp_writer.h"

namespace {

using namespace veskarod::xp_tool;

// Options given as "--name value" pairs after the command word.
std::map<std::string, std::string> read_options(int argc, char** argv) {
  std::map<std::string, std::string> options;
  // argv[1] is the command word, so pairs start at 2. A name at the very end has no value and is
  // refused, and a name given twice keeps its last value.
  for (int i = 2; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
      throw std::runtime_error("options are --name value pairs; bad at '" + name + "'");
    }
    options[name.substr(2)] = argv[i + 1];
  }
  return options;
}

// The result refers into the map, so it is valid only while options lives; main keeps the map
// until the command is done.
const std::string& need(const std::map<std::string, std::string>& options,
                        const std::string& name) {
  const auto found = options.find(name);
  if (found == options.end()) {
    throw std::runtime_error("missing --" + name);
  }
  return found->second;
}

void make_grid(const std::map<std::string, std::string>& options) {
  const std::string& size = need(options, "size");
  int width = 0;
  int height = 0;
  char x = 0;
  // "80x25" yields 80, 'x' and 25. The separator must be a lower-case x, and both sides must be at
  // least 1.
  if (std::sscanf(size.c_str(), "%d%c%d", &width, &x, &height) != 3 || x != 'x' || width < 1 ||
      height < 1) {
    throw std::runtime_error("--size wants WIDTHxHEIGHT, got '" + size + "'");
  }
  const std::string& legend_path = need(options, "legend");
  const Legend legend = parse_legend(read_text_file(legend_path), legend_path);
  std::vector<XpCanvas> layers;
  // The order of this table is the order of the layers in the output: look is 0, buried 1, markers
  // 2. Its pointers refer into legend, which has to outlive the loop.
  const std::pair<const char*, const std::map<char, XpCell>*> inputs[] = {
      {"look", &legend.look}, {"buried", &legend.buried}, {"markers", &legend.markers}};
  for (const auto& [option, keys] : inputs) {
    const std::string& path = need(options, option);
    layers.push_back(parse_grid(read_text_file(path), *keys, width, height, path));
  }
  // Writing comes last, so a fault in any source leaves an existing output file untouched.
  write_xp_file(need(options, "out"), layers);
}

void make_poster(const std::map<std::string, std::string>& options) {
  const std::string& path = need(options, "in");
  write_xp_file(need(options, "out"), {parse_poster(read_text_file(path), path)});
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    // Options are read before the command is checked, so malformed options end with status 1 even
    // when the command is unknown. With no arguments the map is empty and the usage text follows
    // with status 2.
    const auto options = read_options(argc, argv);
    if (command == "grid") {
      make_grid(options);
    } else if (command == "poster") {
      make_poster(options);
    } else {
      std::fprintf(stderr,
                   "usage: make_xp grid --legend L --look F --buried F --markers F --size WxH "
                   "--out OUT\n       make_xp poster --in F --out OUT\n");
      return 2;
    }
  } catch (const std::exception& e) {
    // SourceError derives from std::runtime_error, so faults in a source and failures to read or
    // write a file both end here.
    std::fprintf(stderr, "make_xp: %s\n", e.what());
    return 1;
  }
  return 0;
}
