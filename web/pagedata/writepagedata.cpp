// write-page-data MODULE STYLESHEET: writes the page's data module and its
// stylesheet (see pagedata.h). The page's build runs it under node.
#include <cstdio>
#include <fstream>
#include <string>

#include "web/pagedata/pagedata.h"

namespace {

bool Write(const char* path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::fprintf(stderr, "write-page-data: cannot write %s\n", path);
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write-page-data MODULE STYLESHEET\n");
    return 2;
  }
  const bool module_written = Write(argv[1], mcarea::web::PageDataModule());
  const bool styles_written = Write(argv[2], mcarea::web::PageDataStyles());
  return module_written && styles_written ? 0 : 1;
}
