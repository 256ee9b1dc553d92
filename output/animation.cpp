#include "output/animation.h"

#include <gif_lib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <array>
#include <vector>

namespace mcarea::output {
namespace {

// A GIF frame has at most 256 colours; one of them stands for "as before"
// wherever a frame leaves the one under it.
constexpr std::size_t kGifColours = 256;

std::string GifProblem(int error) {
  const char* text = GifErrorString(error);
  return text != nullptr ? text : "GIF error " + std::to_string(error);
}

int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return length;
}

std::uint32_t Rgb(std::uint32_t pixel) {
  return pixel & 0xFFFFFFu;
}

int SquaredDistance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>(a >> shift & 0xFFu) - static_cast<int>(b >> shift & 0xFFu);
    sum += d * d;
  }
  return sum;
}

// A map from colours to numbers, looked up for nearly every pixel of a
// frame: open addressing on the colour itself, which std::unordered_map's
// nodes made the encoder's largest cost.
class ColourMap {
 public:
  ColourMap() : keys_(kStart, kEmpty), values_(kStart, 0) {}

  // The number kept for the colour, 0 when it was not there before.
  std::uint32_t& operator[](std::uint32_t colour) {
    std::size_t slot = Slot(colour);
    if (keys_[slot] == colour) return values_[slot];
    if (2 * (size_ + 1) > keys_.size()) {
      Grow();
      slot = Slot(colour);
    }
    keys_[slot] = colour;
    ++size_;
    return values_[slot];
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no 24-bit colour
  static constexpr std::size_t kStart = 1024;

  // Where the colour is, or the empty slot where it goes.
  std::size_t Slot(std::uint32_t colour) const {
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = (colour * 2654435761u >> 8) & mask;
    while (keys_[slot] != kEmpty && keys_[slot] != colour) slot = (slot + 1) & mask;
    return slot;
  }

  void Grow() {
    std::vector<std::uint32_t> keys(keys_.size() * 2, kEmpty), values(keys_.size() * 2, 0);
    keys.swap(keys_);
    values.swap(values_);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == kEmpty) continue;
      const std::size_t slot = Slot(keys[i]);
      keys_[slot] = keys[i];
      values_[slot] = values[i];
    }
  }

  std::vector<std::uint32_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t size_ = 0;
};

// What a pixel is keyed by where it stays as the frame before left it: no
// colour of 24 bits.
constexpr std::uint32_t kKept = 0x1000000u;

// Numbers 0, 1, 2, ... for the keys of a frame's pixels in the order they
// are met, with a small cache in front of the map: a frame has a handful of
// colours besides its caption's, so nearly every look-up is one compare.
class ColourIds {
 public:
  ColourIds() { cached_key_.fill(kNone); }

  std::uint32_t Id(std::uint32_t key) {
    const std::size_t line = key * 2654435761u >> 24;
    if (cached_key_[line] == key) return cached_id_[line];
    std::uint32_t& id = map_[key];  // the id + 1; 0 for a key not met before
    if (id == 0) {
      keys_.push_back(key);
      id = static_cast<std::uint32_t>(keys_.size());
    }
    cached_key_[line] = key;
    cached_id_[line] = id - 1;
    return id - 1;
  }

  // The keys met, by their numbers.
  const std::vector<std::uint32_t>& Keys() const { return keys_; }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // neither a colour nor kKept
  std::array<std::uint32_t, 256> cached_key_;
  std::array<std::uint32_t, 256> cached_id_{};
  ColourMap map_;
  std::vector<std::uint32_t> keys_;
};

// The part of the screen that a frame covers.
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace

// A frame made ready to be written: for a GIF its colour map and the
// pixels as entries of it, each packed into the blocks of the file; for a
// WebP the still image of what changed and where it goes.
struct AnimationEncoder::Frame::Data {
  int delay_ms = 0;
  Box box;
  std::vector<std::uint32_t> colours;
  bool transparent = false;
  std::vector<GifPixelType> entries;  // box.width × box.height
  std::string block;                  // the GIF's frame, encoded: its control block and its image
  std::string problem;                // why there is no block or still
  std::string still;                  // the WebP's frame: a still WebP file of box's size
  bool blend = false;                 // the WebP's still leaves its transparent pixels as before
};

AnimationEncoder::Frame::Frame() = default;
AnimationEncoder::Frame::Frame(Frame&&) noexcept = default;
AnimationEncoder::Frame& AnimationEncoder::Frame::operator=(Frame&&) noexcept = default;
AnimationEncoder::Frame::~Frame() = default;

// Each frame after the first keeps the frame under it (no disposal), its
// unchanged pixels transparent: a press's frames differ by their new points
// and the caption, so most of each frame is long runs that LZW packs into
// little.
struct AnimationEncoder::Gif {
  Gif(int w, int h) : width(w), height(h) {
    int error = 0;
    file = EGifOpen(&bytes, &AppendGifBytes, &error);
    if (file == nullptr) {
      problem = GifProblem(error);
      return;
    }
    EGifSetGifVersion(file, true);
    if (EGifPutScreenDesc(file, width, height, 8, 0, nullptr) == GIF_ERROR) {
      Fail();
      return;
    }
    // Loop for ever: the NETSCAPE2.0 block with a loop count of 0.
    const GifByteType loop[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(file, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(file, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(file) == GIF_ERROR)
      Fail();
  }
  ~Gif() {
    if (file != nullptr) EGifCloseFile(file, nullptr);
  }

  void Fail() {
    if (problem.empty()) problem = GifProblem(file->Error);
  }

  void Write(const Frame::Data& frame);

  const int width, height;
  std::string bytes;
  GifFileType* file = nullptr;
  std::string problem;  // the first failure; nothing is written after it
};

namespace {

// The frame's blocks as they go into the file: its graphic control block
// (the delay, the transparent entry) and its image (descriptor, colour map,
// LZW data). A GIF's images are packed each on its own, so the frames are
// packed on the threads that make them ready, each in a file of its own,
// and only the bytes between that file's screen descriptor and its trailer
// are taken: the animation's file then only strings them together (the
// packing was its one step that could not be shared out).
void EncodeGifBlock(AnimationEncoder::Frame::Data& frame, int width, int height) {
  std::string bytes;
  int error = 0;
  GifFileType* file = EGifOpen(&bytes, &AppendGifBytes, &error);
  if (file == nullptr) {
    frame.problem = GifProblem(error);
    return;
  }
  const auto fail = [&] {
    frame.problem = GifProblem(file->Error);
    EGifCloseFile(file, nullptr);
  };
  EGifSetGifVersion(file, true);
  if (EGifPutScreenDesc(file, width, height, 8, 0, nullptr) == GIF_ERROR) return fail();
  const std::size_t head = bytes.size();  // the signature and the screen descriptor

  const std::vector<std::uint32_t>& colours = frame.colours;
  std::size_t entries = 2;  // a colour map has a power of two entries, 2 at least
  while (entries < colours.size() + (frame.transparent ? 1 : 0)) entries *= 2;
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(entries), nullptr);
  if (map == nullptr) {
    EGifCloseFile(file, nullptr);
    frame.problem = GifProblem(E_GIF_ERR_NOT_ENOUGH_MEM);
    return;
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    map->Colors[i].Red = static_cast<GifByteType>(colours[i] >> 16);
    map->Colors[i].Green = static_cast<GifByteType>(colours[i] >> 8);
    map->Colors[i].Blue = static_cast<GifByteType>(colours[i]);
  }
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = (std::max(frame.delay_ms, 0) + 5) / 10;
  control.TransparentColor =
      frame.transparent ? static_cast<int>(colours.size()) : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto extension_size = static_cast<int>(EGifGCBToExtension(&control, extension));
  const Box& box = frame.box;
  const bool described =
      EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, extension_size, extension) != GIF_ERROR &&
      EGifPutImageDesc(file, box.left, box.top, box.width, box.height, false, map) != GIF_ERROR;
  GifFreeMapObject(map);
  if (!described) return fail();
  // giflib takes the line as writable, though it only reads it.
  GifPixelType* line = frame.entries.data();
  for (int y = 0; y < box.height; ++y, line += box.width)
    if (EGifPutLine(file, line, box.width) == GIF_ERROR) return fail();
  if (EGifCloseFile(file, &error) == GIF_ERROR) {
    frame.problem = GifProblem(error);
    return;
  }
  // Without the trailer, the one byte that closing added.
  frame.block = bytes.substr(head, bytes.size() - head - 1);
  frame.entries = {};
}

// The GIF frame of `pixels` over `before`. The frame is written whole: a
// press's new points are spread over all of the square, so the box of what
// changed is nearly all of it anyway.
void PrepareGif(AnimationEncoder::Frame::Data& frame, int width, int height,
                const std::uint32_t* pixels, const std::uint32_t* before, std::size_t stride) {
  const auto w = static_cast<std::size_t>(width);
  const std::size_t size = w * static_cast<std::size_t>(height);
  // Each pixel as a key: its colour, or kKept where it stays as the frame
  // before left it, numbered in one pass.
  ColourIds ids;
  std::vector<std::uint32_t> counts;
  std::vector<std::uint32_t> pixel_ids(size);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint32_t* row = pixels + y * stride;
    const std::uint32_t* shown = before != nullptr ? before + y * stride : nullptr;
    std::uint32_t* out = pixel_ids.data() + y * w;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t colour = Rgb(row[x]);
      // Chosen without a branch: in a frame of new points the two alternate
      // at random.
      const std::uint32_t key = shown != nullptr && colour == Rgb(shown[x]) ? kKept : colour;
      const std::uint32_t id = ids.Id(key);
      if (id == counts.size()) counts.push_back(0);
      ++counts[id];
      out[x] = id;
    }
  }
  const std::vector<std::uint32_t>& keys = ids.Keys();
  // A frame that changes nothing still takes its time: one pixel as before.
  const bool unchanged = keys.size() == 1 && keys[0] == kKept;
  frame.box = unchanged ? Box{0, 0, 1, 1} : Box{0, 0, width, height};

  // The colours by how often they come; the most frequent are kept when
  // there are more than a frame can have, the others drawn in the nearest
  // of those (only the caption's smoothed text has so many).
  std::vector<std::uint32_t> by_count(keys.size());
  for (std::uint32_t id = 0; id < by_count.size(); ++id) by_count[id] = id;
  std::sort(by_count.begin(), by_count.end(), [&](std::uint32_t a, std::uint32_t b) {
    return counts[a] != counts[b] ? counts[a] > counts[b] : keys[a] < keys[b];
  });
  // The map's entries: the colours, then the one for "as before", if any.
  std::vector<std::uint32_t>& colours = frame.colours;
  for (const std::uint32_t id : by_count) {
    if (keys[id] == kKept)
      frame.transparent = true;
    else
      colours.push_back(keys[id]);
  }
  const std::size_t room = kGifColours - (frame.transparent ? 1 : 0);
  if (colours.size() > room) colours.resize(room);
  const auto transparent_index = static_cast<GifPixelType>(colours.size());
  // Each key's entry in the map.
  std::vector<GifPixelType> entry(keys.size(), transparent_index);
  for (std::size_t id = 0; id < keys.size(); ++id) {
    if (keys[id] == kKept) continue;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
      if (colours[i] == keys[id]) {
        nearest = i;
        break;
      }
      if (SquaredDistance(keys[id], colours[i]) < SquaredDistance(keys[id], colours[nearest]))
        nearest = i;
    }
    entry[id] = static_cast<GifPixelType>(nearest);
  }
  const auto box_width = static_cast<std::size_t>(frame.box.width);
  frame.entries.resize(box_width * static_cast<std::size_t>(frame.box.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(frame.box.height); ++y)
    for (std::size_t x = 0; x < box_width; ++x)
      frame.entries[y * box_width + x] = entry[pixel_ids[y * w + x]];
  EncodeGifBlock(frame, width, height);
}

}  // namespace

void AnimationEncoder::Gif::Write(const Frame::Data& frame) {
  if (!problem.empty()) return;
  if (!frame.problem.empty()) {
    problem = frame.problem;
    return;
  }
  bytes += frame.block;
}

// Lossless, so that every point keeps its pixel and colour. Each frame is
// the box of what changed since the frame before, its unchanged pixels
// transparent and blended over what is shown: then the frames are
// independent of one another, so each is packed as a still image on the
// thread that makes it ready, and the file only strings them together
// (libwebp's own animation encoder packs the frames one after another, and
// that was nearly all of the animation's time).
struct AnimationEncoder::Webp {
  Webp(int w, int h) : width(w), height(h), mux(WebPMuxNew()) {
    if (mux == nullptr) problem = "the WebP encoder could not start";
  }
  ~Webp() {
    if (mux != nullptr) WebPMuxDelete(mux);
  }

  const int width, height;
  WebPMux* mux;
  std::string problem;
};

namespace {

// 0 (fastest) .. 9 (smallest): a press's frames are mostly its points,
// noise that more effort packs little better (measured: 6 of 10 seconds at
// 9, no file a tenth smaller).
constexpr int kWebpEffort = 1;

std::string WebpMuxProblem(WebPMuxError error) {
  switch (error) {
    case WEBP_MUX_MEMORY_ERROR:
      return "out of memory while making the WebP file";
    case WEBP_MUX_INVALID_ARGUMENT:
    case WEBP_MUX_BAD_DATA:
      return "the WebP frames could not be put together";
    default:
      return "WebP error " + std::to_string(static_cast<int>(error));
  }
}

std::string WebpEncodeProblem(WebPEncodingError error) {
  if (error == VP8_ENC_ERROR_OUT_OF_MEMORY || error == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
    return "out of memory while making the WebP file";
  return "WebP error " + std::to_string(static_cast<int>(error));
}

// The WebP frame of `pixels` over `before`: the box of the pixels that
// changed, those kept transparent. A frame's box starts on even offsets,
// the only ones the file can hold.
void PrepareWebp(AnimationEncoder::Frame::Data& frame, int width, int height,
                 const std::uint32_t* pixels, const std::uint32_t* before, std::size_t stride) {
  const auto at = [stride](const std::uint32_t* image, int x, int y) {
    return image[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
  };
  Box box{0, 0, width, height};
  frame.blend = before != nullptr;
  if (before != nullptr) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
      const std::uint32_t* shown = before + static_cast<std::size_t>(y) * stride;
      int first = 0;
      while (first < width && Rgb(row[first]) == Rgb(shown[first])) ++first;
      if (first == width) continue;
      int last = width - 1;
      while (Rgb(row[last]) == Rgb(shown[last])) --last;
      left = std::min(left, first);
      right = std::max(right, last);
      top = std::min(top, y);
      bottom = y;
    }
    // A frame that changes nothing still takes its time: one pixel as before.
    if (right < 0)
      box = Box{0, 0, 1, 1};
    else
      box = Box{left & ~1, top & ~1, right + 1 - (left & ~1), bottom + 1 - (top & ~1)};
  }
  frame.box = box;

  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kWebpEffort) ||
      !WebPPictureInit(&picture)) {
    frame.problem = "the WebP encoder does not match its headers";
    return;
  }
  picture.use_argb = 1;
  picture.width = box.width;
  picture.height = box.height;
  if (!WebPPictureAlloc(&picture)) {
    frame.problem = "out of memory while making the WebP file";
    return;
  }
  // The picture's pixels are 0xAARRGGBB, as the frame's; an unchanged one
  // is wholly transparent, black, so that all of them are one colour.
  for (int y = 0; y < box.height; ++y) {
    std::uint32_t* out =
        picture.argb + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.argb_stride);
    for (int x = 0; x < box.width; ++x) {
      const std::uint32_t colour = Rgb(at(pixels, box.left + x, box.top + y));
      const bool kept = before != nullptr && colour == Rgb(at(before, box.left + x, box.top + y));
      out[x] = kept ? 0u : 0xFF000000u | colour;
    }
  }
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  if (WebPEncode(&config, &picture))
    frame.still.assign(reinterpret_cast<const char*>(writer.mem), writer.size);
  else
    frame.problem = WebpEncodeProblem(picture.error_code);
  WebPMemoryWriterClear(&writer);
  WebPPictureFree(&picture);
}

}  // namespace

AnimationEncoder::AnimationEncoder(AnimationFormat format, int width, int height)
    : format_(format), width_(width), height_(height) {
  if (format == AnimationFormat::Gif)
    gif_ = std::make_unique<Gif>(width, height);
  else
    webp_ = std::make_unique<Webp>(width, height);
}

AnimationEncoder::~AnimationEncoder() = default;

AnimationEncoder::Frame AnimationEncoder::Prepare(const std::uint32_t* pixels,
                                                  const std::uint32_t* before, std::size_t stride,
                                                  int delay_ms) const {
  Frame frame;
  frame.data_ = std::make_unique<Frame::Data>();
  frame.data_->delay_ms = delay_ms;
  if (format_ == AnimationFormat::Gif) {
    PrepareGif(*frame.data_, width_, height_, pixels, before, stride);
  } else {
    PrepareWebp(*frame.data_, width_, height_, pixels, before, stride);
  }
  return frame;
}

void AnimationEncoder::Add(const Frame& frame) {
  if (gif_) return gif_->Write(*frame.data_);
  Webp& webp = *webp_;
  const Frame::Data& data = *frame.data_;
  if (!webp.problem.empty()) return;
  if (!data.problem.empty()) {
    webp.problem = data.problem;
    return;
  }
  WebPMuxFrameInfo info{};
  info.bitstream.bytes = reinterpret_cast<const std::uint8_t*>(data.still.data());
  info.bitstream.size = data.still.size();
  info.x_offset = data.box.left;
  info.y_offset = data.box.top;
  info.duration = std::max(data.delay_ms, 0);
  info.id = WEBP_CHUNK_ANMF;
  info.dispose_method = WEBP_MUX_DISPOSE_NONE;
  info.blend_method = data.blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
  const WebPMuxError error = WebPMuxPushFrame(webp.mux, &info, 1);
  if (error != WEBP_MUX_OK) webp.problem = WebpMuxProblem(error);
}

EncodedAnimation AnimationEncoder::Finish() {
  if (gif_) {
    Gif& gif = *gif_;
    if (gif.problem.empty()) {
      int error = 0;
      const int closed = EGifCloseFile(gif.file, &error);
      gif.file = nullptr;
      if (closed == GIF_ERROR) gif.problem = GifProblem(error);
    }
    if (!gif.problem.empty()) return {std::nullopt, gif.problem};
    return {std::move(gif.bytes), {}};
  }
  Webp& webp = *webp_;
  if (!webp.problem.empty()) return {std::nullopt, webp.problem};
  // Loop for ever; the frames cover the whole canvas from the first on, so
  // its background is never seen.
  const WebPMuxAnimParams params{0xFFFFFFFFu, 0};
  WebPMuxError error = WebPMuxSetCanvasSize(webp.mux, webp.width, webp.height);
  if (error == WEBP_MUX_OK) error = WebPMuxSetAnimationParams(webp.mux, &params);
  WebPData data;
  WebPDataInit(&data);
  if (error == WEBP_MUX_OK) error = WebPMuxAssemble(webp.mux, &data);
  if (error != WEBP_MUX_OK) return {std::nullopt, WebpMuxProblem(error)};
  std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
  WebPDataClear(&data);
  return {std::move(bytes), {}};
}

}  // namespace mcarea::output
