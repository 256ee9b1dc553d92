// The picture that --png saves: its type from the file name, where it may
// go, checked before any press, and the save itself once the presses are
// over.
#pragma once

#include <optional>
#include <string>

#include "cli/options.h"

class QImage;
class QString;

namespace mcarea {
class RasterCanvas;
}

namespace mcarea::cli {

// The image format that a file name's extension asks for: PNG for a name
// without one; nothing when no image writer takes it.
std::optional<std::string> PictureFormatOf(const std::string& name);
// The extensions that PictureFormatOf takes, for a message.
std::string KnownPictureTypes();

// What the picture shows: the window's content as the window shows it, over
// its background, or only the plot square with its frame, each pixel made a
// square of scale × scale pixels.
QImage PictureImage(const RasterCanvas& canvas, PictureCrop crop, int scale);

// Why a picture cannot be saved at path, found before any press runs so that
// a long run is not wasted; nothing when it looks writable.
std::optional<std::string> PictureProblem(const QString& path);

// Saves the image in the format. A failed save leaves an earlier file of that
// name as it was; its reason is returned.
std::optional<std::string> SavePicture(const QImage& image, const QString& path,
                                       const std::string& format);

}  // namespace mcarea::cli
