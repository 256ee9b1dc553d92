#include "output/pictureapplication.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mcarea::output {

PictureApplication::PictureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt looks up the user's runtime folder as its platform starts, even
  // offscreen where nothing goes there. Without XDG_RUNTIME_DIR (root, cron,
  // a container) it warns on standard error and makes
  // $TMPDIR/runtime-<user>, which stays; a private folder of the run's own
  // answers it instead and goes with the application object.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    std::string folder = QDir::tempPath().toStdString() + "/mcarea-cli-XXXXXX";
    if (mkdtemp(folder.data()) != nullptr) {
      runtime_folder_ = folder;
      qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
    }
  }
  app_ = std::make_unique<QApplication>(argc_, argv_);
}

PictureApplication::~PictureApplication() {
  app_.reset();
  if (runtime_folder_.empty()) return;
  qunsetenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  std::filesystem::remove_all(runtime_folder_, ignored);
}

}  // namespace mcarea::output
