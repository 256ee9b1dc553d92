// --png-style lesson on the worked example: the lines over every point, the
// press's very points, counted ones only inside the figure by the
// containment rule and the others only outside, the legend under the
// square; with the crop and the scale; and --png-style window as today.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "analysis/figures.h"
#include "clirun.h"
#include "core/plot.h"
#include "output/lessonpicture.h"
#include "platform/rastercanvas.h"
#include "support/isinside.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::Example;
using testing::With;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;

class PngStyleTest : public ::testing::Test {
 protected:
  // The picture that mcarea-cli saves with these options before the fields.
  QImage Saved(const char* name, std::vector<std::string> options,
               const std::vector<std::string>& fields, int expected_status = 0) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    options.insert(options.begin(), {"--png", path.toStdString()});
    const CliRun run = Cli(With(options, fields));
    EXPECT_EQ(run.status, expected_status) << run.err;
    return QImage(path).convertToFormat(QImage::Format_RGB32);
  }
  QTemporaryDir dir;
};

// The pixels that the pen draws before the first point: the square's frame,
// the axes and both outlines.
QImage Lines(const analysis::FigurePair& figures) {
  RasterCanvas canvas(kContentWidth, kContentHeight, kWindowBackground);
  CanvasDrawingSurface surface(canvas);
  DrawPlotBackground(surface);
  DrawFigureOutline(surface, figures.first);
  DrawFigureOutline(surface, figures.second);
  return canvas.Composited(kWindowBackground);
}

bool InAnd(const analysis::FigurePair& figures, std::int32_t x, std::int32_t y) {
  return mcarea::testing::IsInside(figures.first, {x, y}) &&
         mcarea::testing::IsInside(figures.second, {x, y});
}

TEST_F(PngStyleTest, TheWorkedExampleShowsWhichPointsWereCounted) {
  const std::vector<std::string> fields = Example("1000000");
  const QImage window = Saved("window.png", {"--mode", "and", "--colour", "red"}, fields);
  const QImage lesson =
      Saved("lesson.png", {"--png-style", "lesson", "--mode", "and", "--colour", "red"}, fields);
  ASSERT_EQ(lesson.size(), QSize(825, 641));
  const auto figures = analysis::FiguresFromFields(mcarea::testing::ExampleFields());
  ASSERT_TRUE(figures);
  const output::LessonPainter painter(*figures, CombineMode::And, 0);
  ASSERT_EQ(painter.CountedColour(), kRed);
  const QImage lines = Lines(*figures);

  int line_pixels = 0, line_pixels_hidden_in_window = 0, counted = 0, missed = 0;
  for (int y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
    for (int x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
      const QRgb shown = lesson.pixel(x, y);
      if (lines.pixel(x, y) == kBlack) {
        // No point hides a line here, though points cover many in the window.
        ++line_pixels;
        line_pixels_hidden_in_window += window.pixel(x, y) != kBlack;
        ASSERT_EQ(shown, kBlack) << x << ", " << y;
        continue;
      }
      // The press's points, pixel for pixel, each in the colour of where it
      // lies by the containment rule; the rest of the figure shaded.
      const bool point = window.pixel(x, y) == kRed;
      const bool inside = InAnd(*figures, x, y);
      const QRgb expected = point    ? (inside ? painter.CountedColour() : painter.MissedColour())
                            : inside ? painter.FigureShade()
                                     : kWindowBackground.rgb();
      ASSERT_EQ(shown, expected) << x << ", " << y;
      counted += shown == painter.CountedColour();
      missed += shown == painter.MissedColour();
    }
  }
  // At 10^6 points the window's lines are nearly all covered.
  EXPECT_GT(line_pixels, 2000);
  EXPECT_GT(line_pixels_hidden_in_window, line_pixels / 2);
  EXPECT_GT(counted, 10000);
  EXPECT_GT(missed, 200000);
  // The legend under the square: dark text where the window has nothing.
  int legend = 0;
  for (int y = PlotSquare::kEnd + 1; y < kContentHeight; ++y)
    for (int x = 0; x < kContentWidth; ++x) legend += qGray(lesson.pixel(x, y)) < 100;
  EXPECT_GT(legend, 300);
  for (int y = PlotSquare::kEnd + 1; y < kContentHeight; ++y)
    for (int x = 0; x < kContentWidth; ++x) ASSERT_EQ(window.pixel(x, y), kWindowBackground.rgb());
}

TEST_F(PngStyleTest, ShowsTheLastOfSeveralPresses) {
  // The presses continue one sequence, on threads or one after another;
  // the picture is the last one's, whose points start after the others'.
  const std::vector<std::string> fields = Example("3000");
  for (const char* jobs : {"1", "3"}) {
    const std::vector<std::string> options = {"--presses", "3",  "--jobs",   jobs,
                                              "--mode",    "or", "--colour", "red"};
    std::vector<std::string> lesson = options;
    lesson.insert(lesson.end(), {"--png-style", "lesson"});
    const QImage window = Saved("window.png", options, fields);
    const QImage shown = Saved("lesson.png", lesson, fields);
    const auto figures = analysis::FiguresFromFields(mcarea::testing::ExampleFields());
    ASSERT_TRUE(figures);
    const output::LessonPainter painter(*figures, CombineMode::Or, 0);
    const QImage lines = Lines(*figures);
    for (int y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
      for (int x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
        if (lines.pixel(x, y) == kBlack) continue;
        const QRgb pixel = shown.pixel(x, y);
        ASSERT_EQ(window.pixel(x, y) == kRed,
                  pixel == painter.CountedColour() || pixel == painter.MissedColour())
            << jobs << " jobs: " << x << ", " << y;
      }
    }
  }
}

TEST_F(PngStyleTest, CropAndScaleApply) {
  const std::vector<std::string> fields = Example("20000");
  const QImage whole = Saved("whole.png", {"--png-style", "lesson", "--mode", "or"}, fields);
  const QImage cropped = Saved(
      "cropped.png",
      {"--png-style", "lesson", "--png-crop", "plot", "--png-scale", "3", "--mode", "or"}, fields);
  // The square, and a band under it for the legend.
  ASSERT_EQ(cropped.size(), QSize(560, 560 + output::kLegendBand) * 3);
  for (int y = 0; y < PlotSquare::kSize; ++y)
    for (int x = 0; x < PlotSquare::kSize; ++x)
      ASSERT_EQ(cropped.pixel(3 * x + 1, 3 * y + 2),
                whole.pixel(PlotSquare::kFirst + x, PlotSquare::kFirst + y))
          << x << ", " << y;
}

TEST_F(PngStyleTest, WindowStyleIsTheDefaultPicture) {
  const std::vector<std::string> fields = Example("5000");
  const std::vector<std::string> options = {"--mode", "and",        "--colour",
                                            "blue",   "--png-crop", "plot"};
  std::vector<std::string> window = options;
  window.insert(window.end(), {"--png-style", "window"});
  EXPECT_EQ(Saved("default.png", options, fields), Saved("window.png", window, fields));
}

TEST_F(PngStyleTest, AFailedPressShowsWhatItDrew) {
  // The press stops at the bad field: the square and the first outline, no
  // point, no legend, as the window shows it.
  // Built whole: GCC 12 warns of a false -Wrestrict for an assignment to
  // an element (GCC bug 105329).
  const std::vector<std::string> fields = {"-4", "-4", "4", "0", "4", "-2", "x", "6", "6", "1000"};
  EXPECT_EQ(
      Saved("lesson.png", {"--png-style", "lesson", "--mode", "and", "--colour", "red"}, fields, 1),
      Saved("window.png", {"--mode", "and", "--colour", "red"}, fields, 1));
}

}  // namespace
}  // namespace mcarea::cli
