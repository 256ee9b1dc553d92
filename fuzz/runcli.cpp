// mcarea-cli's whole path, from an argument list to its exit status, its
// lines and its files. The input is the argument list, one argument per line
// (at most 32). The names that --png, --csv and --plot take are moved into a
// scratch folder of this process's own, so nothing outside it is written;
// runs that would take long (more than 2000 points, 4 presses or 4 jobs) are
// left out. What must hold:
//
//   - the status is one of 0 … 4;
//   - a usage error (2) prints nothing on standard output and one message
//     line and the usage line on standard error;
//   - a run that pressed prints its presses in order: with --json one valid
//     JSON object per press, "press": 1, 2, …; else lines "press 1: ", …;
//   - the scratch folder holds only the files named on the command line,
//     no temporary file, and the folder around it holds only the scratch
//     folder.
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/runner.h"
#include "core/fieldtext.h"
#include "formats/press.h"

namespace {

[[noreturn]] void Broken(const std::string& what, const std::vector<std::string>& args,
                         const std::string& out, const std::string& err) {
  std::fprintf(stderr, "broken: %s\nargs:", what.c_str());
  for (const std::string& arg : args) std::fprintf(stderr, " [%s]", arg.c_str());
  std::fprintf(stderr, "\nout:\n%s\nerr:\n%s\n", out.c_str(), err.c_str());
  std::abort();
}

std::vector<std::string> Split(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      if (args.size() == 32) break;
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  // A real argument ends at its first NUL.
  for (std::string& arg : args) arg = arg.substr(0, arg.find('\0'));
  return args;
}

// A name of the scratch folder for whatever name was given: its last part,
// with the extension that chooses the type kept.
std::string Scratch(const std::string& dir, const std::string& name, std::set<std::string>& files) {
  if (name == "-" || name.empty() || name.rfind("--", 0) == 0) return name;
  std::string base = name.substr(name.find_last_of('/') + 1);
  if (base.empty() || base == "." || base == "..") base = "picture";
  if (base.size() > 40) base = base.substr(base.size() - 40);
  files.insert(base);
  return dir + "/" + base;
}

// Whether the option's value names a file (--png, --csv, --plot), as the
// options table calls it.
bool TakesFile(const std::string& option) {
  for (const mcarea::cli::OptionRow& row : mcarea::cli::OptionTable())
    if (option == row.name && row.value.starts_with("FILE")) return true;
  return false;
}

// The names in a folder, byte for byte (Qt would read names that are not
// UTF-8 as others).
std::set<std::string> Entries(const std::filesystem::path& dir) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    entries.insert(entry.path().filename().string());
  return entries;
}

std::filesystem::path MakeFolder(const std::filesystem::path& in) {
  std::string name = (in / "mcarea-run-cli-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) std::abort();
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The folder around the scratch folders, and this run's scratch folder.
  static const std::filesystem::path around = MakeFolder(std::filesystem::temp_directory_path());
  const std::filesystem::path scratch = MakeFolder(around);
  struct Cleanup {
    const std::filesystem::path& path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{scratch};
  std::vector<std::string> args = Split(data, size);
  const std::string dir = scratch.string();
  std::set<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    const std::size_t equals = args[i].find('=');
    if (equals != std::string::npos && TakesFile(args[i].substr(0, equals))) {
      args[i] = args[i].substr(0, equals + 1) + Scratch(dir, args[i].substr(equals + 1), files);
    } else if (TakesFile(args[i]) && i + 1 < args.size()) {
      args[i + 1] = Scratch(dir, args[i + 1], files);
      ++i;
    }
  }

  const mcarea::cli::ParseResult parsed = mcarea::cli::ParseOptions(args);
  if (parsed.options) {
    const mcarea::cli::Options& options = *parsed.options;
    std::int32_t points = 0;
    try {
      points = mcarea::ParseIntegerField(options.fields[9]);
    } catch (...) {
    }
    if (points > 2000 || options.presses > 4 || options.jobs > 4 ||
        (options.study != mcarea::cli::Study::None && !options.presses_given))
      return -1;
  }

  std::ostringstream out, err;
  const int status = mcarea::cli::RunCli(args, out, err);
  const std::string out_text = out.str(), err_text = err.str();
  if (status < 0 || status > 4)
    Broken("status " + std::to_string(status), args, out_text, err_text);

  if (!parsed.options) {
    if (status != 2 || !out_text.empty()) Broken("usage error", args, out_text, err_text);
    const std::string usage =
        "\nUsage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see --help)\n";
    // The error as shown: control characters escaped, as the reports show them.
    const std::string shown = mcarea::formats::EscapedText(parsed.error);
    if (err_text.rfind("mcarea-cli: " + shown + usage, 0) != 0 ||
        err_text.size() != 12 + shown.size() + usage.size() ||
        parsed.error.find('\n') != std::string::npos)
      Broken("usage message", args, out_text, err_text);
  } else if (const mcarea::cli::Options& options = *parsed.options;
             !options.help && !options.version && status != 3 && !options.csv &&
             options.png != "-" && options.study == mcarea::cli::Study::None) {
    std::istringstream lines(out_text);
    std::int64_t press = 0;
    for (std::string line; std::getline(lines, line);) {
      if (options.json) {
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        if (error.error != QJsonParseError::NoError || !json.isObject() ||
            json["press"].toInteger() != ++press)
          Broken("JSON line " + std::to_string(press), args, out_text, err_text);
      } else if (line.rfind("press ", 0) == 0) {
        if (line.rfind("press " + std::to_string(++press) + ": ", 0) != 0)
          Broken("press line " + std::to_string(press), args, out_text, err_text);
      }
    }
    if (press != options.presses) Broken("presses printed", args, out_text, err_text);
  }

  // Only what was named, in the scratch folder; nothing beside it.
  for (const std::string& entry : Entries(scratch))
    if (!files.count(entry)) Broken("stray file " + entry, args, out_text, err_text);
  const std::set<std::string> beside = Entries(around);
  if (beside.size() != 1 || *beside.begin() != scratch.filename().string())
    Broken("a file beside the scratch folder", args, out_text, err_text);
  return 0;
}
