// The picture that --png saves: its type from the file name, what it shows,
// and its bytes, which output/outputfile.h writes (as it writes --plot's).
#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include "output/outputfile.h"
#include "output/picturekind.h"

class QImage;

namespace mcarea {
class RasterCanvas;
}

namespace mcarea::output {

// What the picture shows: the window's content as the window shows it, over
// its background, or only the plot square with its frame, each pixel made a
// square of scale × scale pixels.
QImage PictureImage(const RasterCanvas& canvas, PictureCrop crop, int scale);

// The image in the file format; the encoder's reason when it fails.
struct EncodedPicture {
  std::optional<QByteArray> bytes;
  std::string problem;
};
// A large picture takes a while: once *stop is set, the encoding gives up.
EncodedPicture EncodePicture(const QImage& image, const std::string& format,
                             StopFlag stop = nullptr);

// Writes the encoded picture to a file or a stream target; the encoder's or
// the system's reason when it cannot be written.
std::optional<std::string> WritePicture(const EncodedPicture& picture, const OutputTarget& target,
                                        StopFlag stop = nullptr);

}  // namespace mcarea::output
