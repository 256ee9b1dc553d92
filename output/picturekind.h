// What a saved picture is asked to be, before anything is drawn: how much of
// the window's content it shows, and the file type of a study's chart. No Qt
// here, so that the command line can be read without it.
#pragma once

#include <optional>
#include <string>

namespace mcarea::output {

// How much of the window's content the picture shows.
enum class PictureCrop { Window, Plot };

// The file types of a study's chart.
enum class PlotFormat { Png, Svg };

// The chart's type that a file name asks for by its ending (.png or .svg, in
// any case); nothing for another.
std::optional<PlotFormat> PlotFormatOf(const std::string& path);

}  // namespace mcarea::output
