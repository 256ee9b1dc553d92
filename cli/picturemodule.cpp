#include "cli/picturemodule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "formats/catalogue.h"

// Defined by the module; linked in only where its code is (the tests and the
// fuzzer), and otherwise looked up in the module once it is loaded.
extern "C" [[gnu::weak]] const mcarea::cli::PictureModule* mcarea_picture_module();

namespace mcarea::cli {
namespace {

// The module's place relative to the program's folder, the same in the build
// tree as installed (cli/CMakeLists.txt), so that neither a search path nor
// the current folder has a say in which code is loaded.
std::string ModulePath() {
  std::string program(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) return {};
  program.resize(static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1) + MCAREA_PICTURE_MODULE;
}

LoadedPictureModule Load() {
  if (&mcarea_picture_module != nullptr) return {mcarea_picture_module(), {}};
  const std::string path = ModulePath();
  if (path.empty()) return {nullptr, "the program's own path cannot be read from /proc/self/exe"};
  // Never closed: Qt's libraries cannot be unloaded once they have run.
  void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {nullptr, std::string("the pictures' module: ") + dlerror()};
  using Entry = const PictureModule* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "mcarea_picture_module"));
  if (entry == nullptr) return {nullptr, std::string("the pictures' module: ") + dlerror()};
  const PictureModule* const module = entry();
  // Loaded before the pictures' threads start, like the choice itself.
  module->UseCatalogue(formats::CurrentCatalogue());
  return {module, {}};
}

}  // namespace

const LoadedPictureModule& LoadPictureModule() {
  static const LoadedPictureModule loaded = Load();
  return loaded;
}

}  // namespace mcarea::cli
