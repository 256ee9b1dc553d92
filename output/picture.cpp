#include "output/picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <cstdio>

#include "core/plot.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::output {

QImage PictureImage(const RasterCanvas& canvas, PictureCrop crop, int scale) {
  QImage image = canvas.Composited(kWindowBackground);
  if (crop == PictureCrop::Plot)
    image =
        image.copy(PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize);
  if (scale != 1)
    image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return image;
}

namespace {

// The encoder's bytes, refused once a stop is asked for: the encoder gives
// up at its next write instead of finishing a picture that is not saved.
// libpng, under Qt's PNG writer, tells of the refused write on standard
// error by itself ("libpng error: Write Error"); after a stop that is no
// failure to show, so standard error is /dev/null until the encoder is done.
// Pictures are encoded on the thread that prints, with no other at work.
class StoppableBuffer final : public QBuffer {
 public:
  StoppableBuffer(QByteArray* bytes, StopFlag stop) : QBuffer(bytes), stop_(stop) {}
  ~StoppableBuffer() override {
    if (saved_error_ < 0) return;
    std::fflush(stderr);
    dup2(saved_error_, STDERR_FILENO);
    ::close(saved_error_);
  }
  StoppableBuffer(const StoppableBuffer&) = delete;
  StoppableBuffer& operator=(const StoppableBuffer&) = delete;

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    if (stop_ == nullptr || *stop_ == 0) return QBuffer::writeData(data, size);
    if (saved_error_ < 0) {
      std::fflush(stderr);
      saved_error_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
      const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (saved_error_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
      if (null >= 0) ::close(null);
    }
    return -1;
  }

 private:
  StopFlag stop_;
  int saved_error_ = -1;  // standard error while it is /dev/null
};

}  // namespace

EncodedPicture EncodePicture(const QImage& image, const std::string& format, StopFlag stop) {
  QByteArray bytes;
  StoppableBuffer buffer(&bytes, stop);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray::fromStdString(format));
  if (!writer.write(image)) return {std::nullopt, writer.errorString().toStdString()};
  return {bytes, {}};
}

std::optional<std::string> WritePicture(const EncodedPicture& picture, const OutputTarget& target,
                                        StopFlag stop) {
  if (!picture.bytes) return picture.problem;
  return WriteOutput(
      target,
      std::string_view(picture.bytes->constData(), static_cast<std::size_t>(picture.bytes->size())),
      stop);
}

}  // namespace mcarea::output
