#include "cli/picture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {

std::optional<std::string> PictureProblem(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return "it is a folder";
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) return "the folder " + folder.filePath().toStdString() + " does not exist";
  if (file.exists() && !file.isWritable()) return "the file is not writable";
  // The picture is written beside the old file and then takes its place.
  if (!folder.isWritable())
    return "the folder " + folder.filePath().toStdString() + " is not writable";
  return std::nullopt;
}

std::optional<std::string> SavePicture(const RasterCanvas& canvas, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  QImageWriter writer(&file, "png");
  if (!writer.write(canvas.Composited(kWindowBackground))) {
    file.cancelWriting();
    return writer.errorString().toStdString();
  }
  if (!file.commit()) return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace mcarea::cli
