#include "cli/runner.h"

#include <exception>
#include <iomanip>
#include <optional>

#include "cli/options.h"
#include "core/estimate.h"
#include "core/exceptions.h"

namespace mcarea::cli {
namespace {

// The window's fields, kept from one press to the next as the window keeps them.
class CliView : public EstimateView {
 public:
  explicit CliView(const Options& options) : options_(options) {}

  std::string GetFieldText(int k) const override {
    return options_.fields.at(static_cast<std::size_t>(k - 1));
  }
  bool GetAndChecked() const override { return options_.mode == CombineMode::And; }
  bool GetOrChecked() const override { return options_.mode == CombineMode::Or; }
  std::int32_t GetColourIndex() const override { return options_.colour; }
  void SetCountText(const std::string& text) override { count_text = text; }
  void SetAreaText(const std::string& text) override { area_text = text; }

  std::string count_text;
  std::string area_text;

 private:
  const Options& options_;
};

// Prints every operation when tracing; otherwise draws nothing.
class TraceSurface : public DrawingSurface {
 public:
  TraceSurface(std::ostream& out, bool trace) : out_(out), trace_(trace) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    if (trace_) out_ << "Rectangle(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")\n";
  }
  void MoveTo(std::int32_t x, std::int32_t y) override {
    if (trace_) out_ << "MoveTo(" << x << ", " << y << ")\n";
  }
  void LineTo(std::int32_t x, std::int32_t y) override {
    if (trace_) out_ << "LineTo(" << x << ", " << y << ")\n";
  }
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) override {
    if (trace_)
      out_ << "SetPixel(" << x << ", " << y << ", 0x" << std::hex << std::uppercase
           << std::setw(6) << std::setfill('0') << colour << std::dec << std::setfill(' ')
           << ")\n";
  }

 private:
  std::ostream& out_;
  bool trace_;
};

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.options) {
    err << "mcarea-cli: " << parsed.error << "\n"
        << "Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see --help)\n";
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    out << kUsage;
    return 0;
  }

  CliView view(options);
  PointGenerator generator;
  int status = 0;
  for (std::int64_t press = 1; press <= options.presses; ++press) {
    TraceSurface surface(out, options.trace);
    std::optional<std::string> failure;
    try {
      RunEstimate(view, surface, generator);
    } catch (const Exception& e) {
      failure = ShownMessage(e.Message());
    } catch (const std::exception& e) {
      failure = ShownMessage(e.what());
    }
    out << "press " << press << ": count " << Quoted(view.count_text) << ", area "
        << Quoted(view.area_text);
    if (failure) {
      out << ", error " << Quoted(*failure);
      status = 1;
    }
    out << "\n";
  }
  return status;
}

}  // namespace mcarea::cli
