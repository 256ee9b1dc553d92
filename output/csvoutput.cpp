/*
 * Writes CSV lines to the standard output or a file; the constructor picks one, and later calls
 * branch on whether file_ holds a value.
 */
#include "output/csvoutput.h"

#include <ostream>
#include <string>

#include "formats/csvrow.h"

namespace mcarea::output {

CsvOutput::CsvOutput(const OutputTarget& target, std::ostream& standard_output, StopFlag stop) {
  // Only the stream's address is kept, so it must outlive this object.
  if (target.kind == OutputTarget::Kind::StandardOutput)
    out_ = &standard_output;
  else
    file_.emplace(target, stop);
}

std::optional<std::string> CsvOutput::Problem() const {
  return file_ ? file_->Problem() : std::nullopt;
}

void CsvOutput::WriteLine(const std::string& line) {
  if (file_)
    file_->Write(line + std::string(formats::kCsvLineEnd));  // whole lines, for a pipe's reader
  else
    *out_ << line << formats::kCsvLineEnd;
}

std::optional<std::string> CsvOutput::Finish() {
  if (file_) return file_->Commit();
  // An earlier failed write leaves the stream's error state set, so this test reports it too.
  if (!out_->flush()) return std::string("the write failed");
  return std::nullopt;
}

}  // namespace mcarea::output
