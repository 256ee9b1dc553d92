// Where a CSV table goes, line by line: standard output, or an output file
// that is opened at once, so that a place that cannot be written fails before
// anything runs, and replaced only when the table is finished.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "output/outputfile.h"

namespace mcarea::output {

class CsvOutput final {
 public:
  // A file's writing gives way to *stop as OutputFile's does.
  CsvOutput(const OutputTarget& target, std::ostream& standard_output, StopFlag stop = nullptr);

  // Why the file cannot be written, from opening on; nothing while it can.
  std::optional<std::string> Problem() const;
  // One line, given without its end; CSV lines end in CR LF.
  void WriteLine(const std::string& line);
  // Flushes and puts the file in place; why something could not be written,
  // if it could not.
  std::optional<std::string> Finish();

 private:
  std::ostream* out_ = nullptr;     // standard output
  std::optional<OutputFile> file_;  // or the file
};

}  // namespace mcarea::output
