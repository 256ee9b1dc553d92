#include "cli/cliview.h"

#include "cli/options.h"
#include "cli/progressbar.h"

namespace mcarea::cli {

std::string CliView::GetFieldText(int k) const {
  return options_.fields.at(static_cast<std::size_t>(k - 1));
}

bool CliView::GetAndChecked() const {
  return options_.mode == CombineMode::And;
}

bool CliView::GetOrChecked() const {
  return options_.mode == CombineMode::Or;
}

std::int32_t CliView::GetColourIndex() const {
  if (progress_ != nullptr) progress_->Tick();
  return options_.colour;
}

void CliView::SetCountText(const std::string& text) {
  count_text_ = text;
  count_written_ = true;
}

void CliView::SetAreaText(const std::string& text) {
  area_text_ = text;
  area_written_ = true;
}

void CliView::StartPress(ProgressBar* progress) {
  progress_ = progress;
  count_written_ = false;
  area_written_ = false;
}

}  // namespace mcarea::cli
