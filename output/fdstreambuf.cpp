/*
 * Gathers characters in a fixed buffer that Drain empties through WriteAll when it fills, is
 * flushed or is destroyed; the first failed write is kept and makes every later one fail.
 */
#include "output/fdstreambuf.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mcarea::output {

FdStreamBuf::FdStreamBuf(int fd, const volatile std::sig_atomic_t* stop_signal)
    : fd_(fd), stop_signal_(stop_signal) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdStreamBuf::~FdStreamBuf() {
  Drain();
}

std::string FdStreamBuf::Error() const {
  return error_ == 0 ? std::string() : std::strerror(error_);
}

bool FdStreamBuf::WriteAll(const char* data, std::size_t size) {
  if (error_ != 0) return false;  // nothing more goes after a lost piece
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      // An interruption during a stop falls through, so EINTR is kept and the stream stays failed.
      if (errno == EINTR && !(stop_signal_ && *stop_signal_ != 0)) continue;
      error_ = errno;
      return false;
    }
    // A short write goes on: 60 of 100 bytes taken leaves 40 for the next round.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FdStreamBuf::Drain() {
  const auto size = static_cast<std::size_t>(pptr() - pbase());
  // Resets pptr, so the size is taken first; bytes whose write fails are dropped, not sent again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return WriteAll(buffer_.data(), size);
}

int FdStreamBuf::overflow(int c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdStreamBuf::sync() {
  return Drain() ? 0 : -1;
}

std::streamsize FdStreamBuf::xsputn(const char* s, std::streamsize n) {
  // What does not fit goes out directly, after what is already buffered.
  if (n <= epptr() - pptr()) {
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // The result is 0 even when part of s went out before the failure.
  if (!Drain() || !WriteAll(s, static_cast<std::size_t>(n))) return 0;
  return n;
}

}  // namespace mcarea::output
