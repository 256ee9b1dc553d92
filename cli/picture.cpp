/*
 * Turns a canvas into a saved image through separate steps: choosing a format from the name,
 * checking the path, building the image and writing it. The functions share no state. The path
 * check is only a forecast, so the save still reports its own errors. An empty optional means
 * success from the check and the save, but refusal from the format lookup.
 */
#include "cli/picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include "core/plot.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {

std::optional<std::string> PictureFormatOf(const std::string& name) {
  // Only the part after the last dot counts, in lower case: "a.b.PNG" gives "png".
  const QByteArray suffix =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(name))).suffix().toLower().toUtf8();
  if (suffix.isEmpty()) return "png";
  if (!QImageWriter::supportedImageFormats().contains(suffix)) return std::nullopt;
  return suffix.toStdString();
}

std::string KnownPictureTypes() {
  std::string types;
  for (const QByteArray& format : QImageWriter::supportedImageFormats())
    types += (types.empty() ? "" : ", ") + format.toStdString();
  return types;
}

QImage PictureImage(const RasterCanvas& canvas, PictureCrop crop, int scale) {
  QImage image = canvas.Composited(kWindowBackground);
  // Cropping comes before scaling because PlotSquare counts unscaled pixels; at scale 3 the result
  // is 3 * kSize wide.
  if (crop == PictureCrop::Plot)
    image =
        image.copy(PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize);
  // The fast transformation repeats pixels without blending, which keeps edges sharp.
  if (scale != 1)
    image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return image;
}

std::optional<std::string> PictureProblem(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return "it is a folder";
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) return "the folder " + folder.filePath().toStdString() + " does not exist";
  // A new name skips this test and depends on the folder alone.
  if (file.exists() && !file.isWritable()) return "the file is not writable";
  // The picture is written beside the old file and then takes its place.
  if (!folder.isWritable())
    return "the folder " + folder.filePath().toStdString() + " is not writable";
  return std::nullopt;
}

std::optional<std::string> SavePicture(const QImage& image, const QString& path,
                                       const std::string& format) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  QImageWriter writer(&file, QByteArray::fromStdString(format));
  if (!writer.write(image)) {
    file.cancelWriting();
    return writer.errorString().toStdString();
  }
  // Until this commit the bytes are in a temporary file, so any earlier return leaves the old
  // picture untouched.
  if (!file.commit()) return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace mcarea::cli
