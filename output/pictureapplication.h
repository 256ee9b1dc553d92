// The application object that drawing a picture needs: Qt's fonts, and the
// graphics scene that Qt Charts draws through, exist only under one.
// mcarea-cli has none of its own, so one lives as long as a picture is drawn,
// on the offscreen platform unless another is set; where there is one
// already (the window, a test), that one is used.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace mcarea::output {

class PictureApplication final {
 public:
  PictureApplication();
  ~PictureApplication();
  PictureApplication(const PictureApplication&) = delete;
  PictureApplication& operator=(const PictureApplication&) = delete;

 private:
  int argc_ = 1;
  char name_[11] = "mcarea-cli";
  char* argv_[2] = {name_, nullptr};
  std::string runtime_folder_;
  std::unique_ptr<QApplication> app_;
};

}  // namespace mcarea::output
