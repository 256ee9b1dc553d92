// PictureModule: what mcarea-cli draws with Qt (the picture of --png, the
// animation of --animate, the charts of --plot), behind one interface that
// the rest of the runner sees without Qt. mcarea-cli loads the module that
// holds it only when a run asks for a picture, so that a press, a study's
// table and --version start without mapping and binding Qt's libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/studies.h"
#include "analysis/studycounts.h"
#include "core/drawingsurface.h"
#include "output/outputfile.h"
#include "output/picturekind.h"

namespace mcarea::formats {
class Catalogue;
}

namespace mcarea::cli {

struct Console;
struct Options;

// A surface that draws on a picture's canvas through the window's own
// surface. It may hold points back: only after Flush, or once it is gone, is
// everything drawn on it on the canvas.
class PictureSurface : public DrawingSurface {
 public:
  virtual void Flush() = 0;
};

// The window's content as the presses draw it.
class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;
  // A surface that draws on this canvas; the canvas outlives it.
  virtual std::unique_ptr<PictureSurface> NewSurface() = 0;
};

// What the run needs to draw and save. Each Save returns what went wrong,
// if anything. The module's functions are all it shares with the runner:
// it calls none of the runner's own.
class PictureModule {
 public:
  // The module has its own copy of the lesson's texts: it words them in the
  // program's language, `catalogue` (formats/catalogue.h; null for
  // English), which outlives the module's use.
  virtual void UseCatalogue(const formats::Catalogue* catalogue) const = 0;

  virtual std::unique_ptr<PictureCanvas> NewCanvas() const = 0;

  // The picture of --png, of the run's last press, into `target`; `canvas`
  // holds what the presses drew, flushed.
  virtual std::optional<std::string> SavePicture(const Options& options, const Console& console,
                                                 const output::OutputTarget& target,
                                                 const PictureCanvas& canvas) const = 0;
  // The animation of --animate of the run's last press, its frames drawn on
  // up to `jobs` threads.
  virtual std::optional<std::string> SaveAnimation(const Options& options, const Console& console,
                                                   const output::OutputTarget& target,
                                                   const PictureCanvas& canvas,
                                                   unsigned jobs) const = 0;
  // The charts of --plot.
  virtual std::optional<std::string> SaveConvergence(
      const std::vector<analysis::ConvergenceRow>& rows, const analysis::FigureAccuracy& accuracy,
      const std::string& title, output::PlotFormat format, const output::OutputTarget& target,
      output::StopFlag stop) const = 0;
  virtual std::optional<std::string> SaveSpread(const analysis::SpreadTally& tally,
                                                const analysis::SpreadSummary& summary,
                                                const analysis::FigureAccuracy& accuracy,
                                                const std::string& title, output::PlotFormat format,
                                                const output::OutputTarget& target,
                                                output::StopFlag stop) const = 0;

 protected:
  ~PictureModule() = default;
};

// The module, loaded the first time a run asks for it; no module and the
// loader's reason when it cannot be loaded. A program that links the module's
// code in (the tests, the fuzzer) uses that instead.
struct LoadedPictureModule {
  const PictureModule* module = nullptr;
  std::string problem;
};
const LoadedPictureModule& LoadPictureModule();

}  // namespace mcarea::cli
