#include "output/picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include "core/plot.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::output {

std::optional<std::string> PictureFormatOf(const std::string& name) {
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
  if (crop == PictureCrop::Plot)
    image =
        image.copy(PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize);
  if (scale != 1)
    image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return image;
}

EncodedPicture EncodePicture(const QImage& image, const std::string& format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray::fromStdString(format));
  if (!writer.write(image)) return {std::nullopt, writer.errorString().toStdString()};
  return {bytes, {}};
}

std::optional<std::string> WritePicture(const EncodedPicture& picture, const OutputTarget& target) {
  if (!picture.bytes) return picture.problem;
  return WriteOutput(target, std::string_view(picture.bytes->constData(),
                                              static_cast<std::size_t>(picture.bytes->size())));
}

}  // namespace mcarea::output
