/*
 * Builds CSV rows a field at a time and sends finished lines to a file or to standard output. The
 * typed methods of CsvRow turn a value into text and hand it to Field, which places the commas.
 * CsvOutput does not throw when a file cannot be opened: it keeps the reason, and Finish, called
 * after the last line, reports that or a failed write.
 */
#include "cli/csv.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace mcarea::cli {

std::string ShortestText(double value) {
  char buffer[32];
  // The shortest form of a double has at most 24 characters, as in -2.2250738585072014e-308, so
  // the buffer cannot run out. No terminating zero is written; the length comes from ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void CsvRow::Field(std::string_view text) {
  // A test for an empty line_ would lose the comma after an empty first field: Empty() and then
  // Bool(true) must give ",true".
  if (!first_) line_ += ',';
  first_ = false;
  line_ += text;
}

CsvRow& CsvRow::Text(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  Field(quoted);
  return *this;
}

CsvRow& CsvRow::Number(double value) {
  // Not a number and the infinities have no CSV spelling that every reader
  // takes; an empty field is read as missing.
  Field(std::isfinite(value) ? ShortestText(value) : std::string());
  return *this;
}

CsvRow& CsvRow::Number(std::int64_t value) {
  Field(std::to_string(value));
  return *this;
}

CsvRow& CsvRow::Bool(bool value) {
  Field(value ? "true" : "false");
  return *this;
}

CsvRow& CsvRow::Empty() {
  Field("");
  return *this;
}

std::string CsvHeader(std::initializer_list<const char*> names) {
  std::string line;
  for (const char* name : names) {
    if (!line.empty()) line += ',';
    line += name;
  }
  return line;
}

CsvOutput::CsvOutput(const std::string& destination, std::ostream& standard_output) {
  if (destination == "-") {
    out_ = &standard_output;
    return;
  }
  file_.open(destination, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!file_) {
    problem_ = std::strerror(errno);
    return;
  }
  out_ = &file_;
}

void CsvOutput::WriteLine(const std::string& line) {
  if (out_) *out_ << line << "\r\n";
}

std::optional<std::string> CsvOutput::Finish() {
  if (!out_) return problem_;
  out_->flush();
  const bool failed = !*out_;
  // Closing writes out what is still buffered and can fail itself, so the file's state is tested
  // again below.
  if (file_.is_open()) file_.close();
  if (failed || (out_ == &file_ && file_.fail())) return std::string("the write failed");
  return std::nullopt;
}

}  // namespace mcarea::cli
