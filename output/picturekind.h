// What a saved picture is asked to be, before anything is drawn: how much of
// the window's content it shows and in which style, the file type of a
// study's chart and of a press's animation. No Qt
// here, so that the command line can be read without it.
#pragma once

#include <optional>
#include <string>

namespace mcarea::output {

// How much of the window's content the picture shows.
enum class PictureCrop { Window, Plot };

// How the picture of a press is drawn: as the window shows it, or for a
// lesson (the counted points apart from the others; output/lessonpicture.h).
enum class PictureStyle { Window, Lesson };

// The file types of a study's chart.
enum class PlotFormat { Png, Svg };

// The file types of a press's animation.
enum class AnimationFormat { Gif, Webp };

// The image format that a file name's extension asks for, in lower case: PNG
// for a name without one; nothing for a type that --png does not write.
// Known here, without Qt, from a fixed list of the types that Qt's own image
// writers take (tests/output/picture-test.cpp checks it against them).
std::optional<std::string> PictureFormatOf(const std::string& name);
// The extensions that PictureFormatOf takes, for a message.
std::string KnownPictureTypes();

// The chart's type that a file name asks for by its ending (.png or .svg, in
// any case); nothing for another.
std::optional<PlotFormat> PlotFormatOf(const std::string& path);

// The animation's type that a file name asks for by its ending (.gif or
// .webp, in any case); nothing for another.
std::optional<AnimationFormat> AnimationFormatOf(const std::string& path);

}  // namespace mcarea::output
