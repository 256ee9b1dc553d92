// FdStreamBuf: a stream buffer that writes to a file descriptor and keeps the
// system's reason when a write fails, so that lost output can be reported
// as what it is ("No space left on device", "Broken pipe").
#pragma once

#include <array>
#include <csignal>
#include <streambuf>
#include <string>

namespace mcarea::output {

class FdStreamBuf final : public std::streambuf {
 public:
  // A write that a signal interrupts is tried again, unless *stop_signal
  // says that the run is stopping.
  explicit FdStreamBuf(int fd, const volatile std::sig_atomic_t* stop_signal = nullptr);
  ~FdStreamBuf() override;

  FdStreamBuf(const FdStreamBuf&) = delete;
  FdStreamBuf& operator=(const FdStreamBuf&) = delete;

  // The system's message for the first failed write; empty while none has.
  std::string Error() const;

 protected:
  int overflow(int c) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool WriteAll(const char* data, std::size_t size);
  bool Drain();

  int fd_;
  const volatile std::sig_atomic_t* stop_signal_;
  int error_ = 0;  // errno of the first failed write
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace mcarea::output
