// The picture that --png saves: where it may go, checked before any press,
// and the save itself once the presses are over.
#pragma once

#include <optional>
#include <string>

class QString;

namespace mcarea {
class RasterCanvas;
}

namespace mcarea::cli {

// Why a picture cannot be saved at path, found before any press runs so that
// a long run is not wasted; nothing when it looks writable.
std::optional<std::string> PictureProblem(const QString& path);

// Saves the canvas as the window shows it, over the window's background. A
// failed save leaves an earlier file of that name as it was; its reason is
// returned.
std::optional<std::string> SavePicture(const RasterCanvas& canvas, const QString& path);

}  // namespace mcarea::cli
