// The documents that come with mcarea-cli against the program itself:
// every example in docs/cli.md, docs/studies.md and the README runs and
// prints what it says (the Python snippets too, on the files that the
// examples wrote), --help, docs/cli.md, the manual page and the bash
// completion name the options of the options table, the manual renders
// without warnings, and the completion offers the options and their values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "clirun.h"
#include "support/shell.h"

namespace mcarea::cli {
namespace {

using mcarea::testing::RunShell;
using mcarea::testing::ShellQuoted;
using mcarea::testing::ShellRun;
using testing::Lines;
using testing::ReadFile;

// An example: "$ command" in a sh block, and the lines it prints up to the
// next command, comment or blank line. A line "..." stands for any lines.
struct Example {
  std::string command;
  std::vector<std::string> output;
};

std::vector<Example> Examples(const std::string& markdown) {
  std::vector<Example> examples;
  bool in_sh = false;
  Example* current = nullptr;
  for (const std::string& line : Lines(markdown)) {
    if (line.rfind("```", 0) == 0) {
      in_sh = !in_sh && line == "```sh";
      current = nullptr;
    } else if (in_sh && line.rfind("$ ", 0) == 0) {
      examples.push_back({line.substr(2), {}});
      current = &examples.back();
    } else if (in_sh && (line.empty() || line[0] == '#')) {
      current = nullptr;
    } else if (current != nullptr) {
      current->output.push_back(line);
    }
  }
  return examples;
}

// A Python snippet, and the lines that the text block after it says it
// prints.
struct Snippet {
  std::string code;
  std::vector<std::string> output;
};

std::vector<Snippet> PythonSnippets(const std::string& markdown) {
  std::vector<Snippet> snippets;
  enum { kProse, kPython, kPrinted, kOther } block = kProse;
  for (const std::string& line : Lines(markdown)) {
    if (line.rfind("```", 0) == 0) {
      if (block != kProse) {
        block = kProse;
      } else if (line == "```python") {
        snippets.emplace_back();
        block = kPython;
      } else {
        block = line == "```text" && !snippets.empty() ? kPrinted : kOther;
      }
    } else if (block == kPython) {
      snippets.back().code += line + "\n";
    } else if (block == kPrinted) {
      snippets.back().output.push_back(line);
    }
  }
  return snippets;
}

bool Matches(const std::vector<std::string>& expected, std::size_t e,
             const std::vector<std::string>& actual, std::size_t a) {
  if (e == expected.size()) return a == actual.size();
  if (expected[e] == "...") {
    for (std::size_t skip = a; skip <= actual.size(); ++skip)
      if (Matches(expected, e + 1, actual, skip)) return true;
    return false;
  }
  return a < actual.size() && expected[e] == actual[a] && Matches(expected, e + 1, actual, a + 1);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class DocumentsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DocumentsTest, EveryExampleRunsAndPrintsWhatItSays) {
  const std::vector<Example> examples =
      Examples(ReadFile(std::string(MCAREA_SOURCE_DIR "/") + GetParam()));
  ASSERT_FALSE(examples.empty());
  // Examples write their pictures beside them, into a folder of their own.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(RunShell("mkdir " + ShellQuoted(dir.path().toStdString() + "/docs")).status, 0);
  // The snippets call the program by the name the examples give it.
  ASSERT_EQ(RunShell("mkdir -p " + ShellQuoted(dir.path().toStdString() + "/build/bin") +
                     " && ln -s " + ShellQuoted(MCAREA_CLI) + " " +
                     ShellQuoted(dir.path().toStdString() + "/build/bin/mcarea-cli"))
                .status,
            0);
  const std::string kProgram = "build/bin/mcarea-cli";
  for (const Example& example : examples) {
    // The program, after the variables that the example sets for it
    // (LANG=ru_RU.UTF-8).
    std::size_t program = 0;
    while (program < example.command.size() && example.command[program] != ' ' &&
           example.command.find('=', program) < example.command.find(' ', program))
      program = example.command.find(' ', program) + 1;
    ASSERT_EQ(example.command.compare(program, kProgram.size() + 1, kProgram + " "), 0)
        << example.command;
    const std::string command = "cd " + ShellQuoted(dir.path().toStdString()) + " && " +
                                example.command.substr(0, program) + ShellQuoted(MCAREA_CLI) +
                                example.command.substr(program + kProgram.size()) + " 2>/dev/null";
    const ShellRun run = RunShell(command);
    EXPECT_TRUE(Matches(example.output, 0, Lines(run.out), 0)) << example.command << "\nprinted:\n"
                                                               << run.out << "documented:\n"
                                                               << Joined(example.output);
  }
  // The Python snippets run after the commands, on the files that they wrote:
  // with Debian's own interpreter, which has its pandas and matplotlib;
  // matplotlib draws with Agg and keeps its caches in the folder.
  int snippets = 0;
  for (const Snippet& snippet :
       PythonSnippets(ReadFile(std::string(MCAREA_SOURCE_DIR "/") + GetParam()))) {
    const std::string file =
        dir.path().toStdString() + "/snippet-" + std::to_string(++snippets) + ".py";
    std::ofstream(file) << snippet.code;
    const std::string folder = ShellQuoted(dir.path().toStdString());
    const ShellRun run = RunShell("cd " + folder + " && MPLBACKEND=Agg MPLCONFIGDIR=" + folder +
                                  "/.matplotlib XDG_CACHE_HOME=" + folder +
                                  "/.cache /usr/bin/python3 " + ShellQuoted(file) + " 2>&1");
    EXPECT_EQ(run.status, 0) << snippet.code << run.out;
    EXPECT_EQ(run.out, Joined(snippet.output)) << snippet.code;
    // And the pictures that it saves are there.
    static const std::regex kSaved(R"re(savefig\("([^"]+)"\))re");
    for (auto it = std::sregex_iterator(snippet.code.begin(), snippet.code.end(), kSaved);
         it != std::sregex_iterator(); ++it) {
      const std::string picture = ReadFile(dir.path().toStdString() + "/" + (*it)[1].str());
      EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n") << (*it)[1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cli, DocumentsTest,
                         ::testing::Values("docs/cli.md", "docs/studies.md", "README.md"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Every "--name" that a text mentions; the manual writes "\-" for "-".
std::set<std::string> OptionNames(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  static const std::regex kOption("--[a-z][a-z-]*");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption);
       it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

// The long names of the options table, the other spellings too.
std::set<std::string> TableNames() {
  std::set<std::string> names;
  for (const OptionRow& row : OptionTable()) {
    names.emplace(row.name);
    if (!row.alias.empty()) names.emplace(row.alias);
  }
  return names;
}

TEST(Documents, HelpTheGuideTheManualAndTheCompletionNameTheTablesOptions) {
  const std::set<std::string> names = TableNames();
  EXPECT_EQ(OptionNames(RunShell(ShellQuoted(MCAREA_CLI) + " --help").out), names);
  EXPECT_EQ(OptionNames(ReadFile(MCAREA_SOURCE_DIR "/docs/cli.md")), names);
  EXPECT_EQ(OptionNames(ReadFile(MCAREA_MANUAL)), names);
  EXPECT_EQ(OptionNames(ReadFile(MCAREA_SOURCE_DIR "/cli/mcarea-cli.bash")), names);
}

TEST(Documents, TheManualRendersWithoutWarnings) {
  const ShellRun groff = RunShell("groff -man -ww -z " + ShellQuoted(MCAREA_MANUAL) + " 2>&1");
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.out, "");
  EXPECT_THAT(ReadFile(MCAREA_MANUAL), ::testing::HasSubstr("\"mcarea " MCAREA_VERSION "\""));
}

// What the bash completion offers for the last word of `words`, the words
// between spaces.
std::string Completed(const std::string& words) {
  const std::string script = "source " + ShellQuoted(MCAREA_SOURCE_DIR "/cli/mcarea-cli.bash") +
                             " && COMP_WORDS=(" + words +
                             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _mcarea_cli && "
                             "echo \"${COMPREPLY[*]}\"";
  std::string out = RunShell("bash -c " + ShellQuoted(script)).out;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(Documents, TheCompletionOffersOptionsAndTheirValues) {
  const struct {
    std::string words;  // the command line so far; the last word is being completed
    std::string offered;
  } kCases[] = {
      {"mcarea-cli --mo", "--mode"},
      {"mcarea-cli --png", "--png --png-scale --png-crop --png-style"},
      {"mcarea-cli --png-style l", "lesson"},
      {"mcarea-cli --mode ''", "and or none"},
      {"mcarea-cli --mode = o", "or"},
      {"mcarea-cli --colour b", "blue black"},
      {"mcarea-cli --color ''", "red green blue yellow black none"},
      {"mcarea-cli --png-crop ''", "plot window"},
      {"mcarea-cli --png-scale ''", "1 2 3 4 5 6 7 8"},
      {"mcarea-cli --presses ''", ""},
      {"mcarea-cli --study ''", "convergence spread"},
      {"mcarea-cli --s", "--seed --seeds --study"},
      {"mcarea-cli -- --m", ""},
      {"mcarea-cli -4", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(Completed(c.words), c.offered) << c.words;
}

TEST(Documents, TheCompletionOffersEveryOptionOfTheTableAndItsChoices) {
  std::set<std::string> names = TableNames();
  names.insert("--");
  for (const OptionRow& row : OptionTable()) {
    if (row.letter != 0) names.insert(std::string{'-', row.letter});
    // A value that is a choice of lower-case words ("and|or|none") is completed
    // by them; FILE, K or NAME|INDEX are not.
    if (!row.TakesValue() ||
        row.value.find_first_not_of("abcdefghijklmnopqrstuvwxyz|") != std::string_view::npos)
      continue;
    std::string choices(row.value);
    std::replace(choices.begin(), choices.end(), '|', ' ');
    EXPECT_EQ(Completed("mcarea-cli " + std::string(row.name) + " ''"), choices) << row.name;
  }
  std::set<std::string> offered;
  std::istringstream words(Completed("mcarea-cli -"));
  for (std::string word; words >> word;) offered.insert(word);
  EXPECT_EQ(offered, names);
}

}  // namespace
}  // namespace mcarea::cli
