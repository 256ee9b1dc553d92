// The animation file of --animate: frames of one size, each shown for its
// own time, encoded as an animated GIF (giflib) or an animated WebP (libwebp's
// lossless still images in its container), looping for ever. Frames are made
// ready (packed) on any thread and added one at a time, so that a long
// animation's pictures are never held whole. No Qt: the frames are plain
// pixels, and the file's bytes are written by the safe writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "output/picturekind.h"

namespace mcarea::output {

// The encoded file, or the encoder's reason why there is none.
struct EncodedAnimation {
  std::optional<std::string> bytes;
  std::string problem;
};

class AnimationEncoder final {
 public:
  AnimationEncoder(AnimationFormat format, int width, int height);
  ~AnimationEncoder();
  AnimationEncoder(const AnimationEncoder&) = delete;
  AnimationEncoder& operator=(const AnimationEncoder&) = delete;

  // A frame made ready to be added.
  class Frame final {
   public:
    Frame();
    Frame(Frame&&) noexcept;
    Frame& operator=(Frame&&) noexcept;
    ~Frame();
    struct Data;

   private:
    friend class AnimationEncoder;
    std::unique_ptr<Data> data_;
  };

  // Makes a frame of opaque pixels 0xFFRRGGBB (QImage's RGB32 and ARGB32),
  // `stride` pixels from the start of one row to the next, ready to follow
  // the frame `before` (laid out the same; none for the first frame), shown
  // for `delay_ms` milliseconds (GIF keeps hundredths of a second). It
  // changes nothing here, so frames can be made ready on several threads.
  Frame Prepare(const std::uint32_t* pixels, const std::uint32_t* before, std::size_t stride,
                int delay_ms) const;

  // Adds the frames in the order they are shown.
  void Add(const Frame& frame);

  // The file of the frames added; nothing more can be added after it.
  EncodedAnimation Finish();

 private:
  struct Gif;
  struct Webp;
  const AnimationFormat format_;
  const int width_;
  const int height_;
  std::unique_ptr<Gif> gif_;
  std::unique_ptr<Webp> webp_;
};

}  // namespace mcarea::output
