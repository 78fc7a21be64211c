/*
 * Shared CLI11 pieces for the program and each subcommand: the common options, the parser
 * defaults, the check for leftover words, the mission-number validator, the two demonstration side
 * options and the wrapper that runs a parse. PrepareCommand must run on a command before its
 * options are added, and RefuseUnknownWords after its parse, because extra words are let through.
 * ParseCommand turns every CLI11 failure into one stderr line and an exit status chosen by the
 * caller.
 */
#include "shell/command_options.h"

#include <cstdio>

#include "common/language.h"
#include "world/mission_record.h"

namespace avn::shell {

void AddCommonOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--data-dir", options.dataDir,
                     "Run portable from this folder: the data is read and every file written there")
      ->group(kCommonOptionsGroup);
  command
      .add_option("--lang", options.language,
                  "The language of the game's texts: auto (from LC_ALL, LC_MESSAGES, LANG), ja or "
                  "en; overrides the options' Language for this run")
      ->check([](const std::string& code) {
        // An empty string accepts; "auto" passes besides any code IsLanguageCode accepts.
        return code == "auto" || common::IsLanguageCode(code) ? std::string()
                                                               : "not a language code: " + code;
      })
      ->group(kCommonOptionsGroup);
}

void PrepareCommand(CLI::App& command) {
  // An option given twice keeps its last value instead of failing.
  command.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Unknown words are kept here rather than refused, so RefuseUnknownWords can report the first of
  // them later.
  command.allow_extras();
}

CLI::App* AddSubcommand(CLI::App& program, const std::string& name,
                        const std::string& description) {
  CLI::App* command = program.add_subcommand(name, description);
  PrepareCommand(*command);
  return command;
}

void RefuseUnknownWords(const CLI::App& command) {
  const std::vector<std::string> words = command.remaining();
  if (words.empty()) return;
  const std::string& word = words.front();
  // A lone "-" is reported as an unexpected argument; anything longer that starts with '-' is
  // reported as an option.
  if (word.size() > 1 && word.front() == '-') throw CLI::ValidationError("unknown option " + word);
  throw CLI::ValidationError("unexpected argument '" + word + "'");
}

CLI::Validator MissionNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int number = -1;
        // from_chars must consume the whole text: "12x" stops at 'x' and is refused; empty text
        // fails here before text.front() is read.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc() || end != text.data() + text.size() || number < 0 ||
            number >= world::kMissionCount || text.front() == '-') {
          return "the mission number must be 0-1000, not '" + text + "'";
        }
        // Rewrites the text to its plain form, so "007" reaches the option as "7".
        text = std::to_string(number);
        return {};
      },
      "0-1000");
}

void AddDemoSideOptions(CLI::App& command,
                        const std::function<void(int side, const missions::DogfightSide&)>& store) {
  // Each side gets its own option whose callback parses the text and hands it to `store`; a text
  // that does not parse becomes a validation error naming the option.
  for (int side = 1; side <= 2; ++side) {
    const std::string name = "--demo-side" + std::to_string(side);
    command
        .add_option_function<std::string>(
            name,
            [name, side, store](const std::string& text) {
              missions::DogfightSide read;
              std::string why;
              // `why` carries ParseDogfightSide's reason into CLI11's error message.
              if (!missions::ParseDogfightSide(text, read, why)) throw CLI::ValidationError(name, why);
              store(side, read);
            },
            "Side " + std::to_string(side) +
                " of the dogfight demonstration (mission 999): TYPE,COUNT,SKILL[,random], SKILL 0 "
                "(trainee) to 4 (ace)")
        ->type_name("SIDE");
  }
}

namespace {

// The subcommand a parse was in when it failed, else the program.
const CLI::App& CommandOf(const CLI::App& program) {
  // The always-true filter lists every subcommand, parsed or not; the first marked parsed is the
  // one the failing parse had entered.
  for (const CLI::App* command : program.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->parsed()) return *command;
  }
  return program;
}

// CLI11's "--seed: 1 required UINT missing" says what the game's own
// parsers said as "--seed needs a value".
std::string ErrorLine(const CLI::ParseError& error) {
  const std::string text = error.what();
  const std::size_t colon = text.find(':');
  // Only an argument mismatch ending in " missing" and holding a colon is rewritten; every other
  // error passes through unchanged.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && colon != std::string::npos &&
      text.ends_with(" missing")) {
    return text.substr(0, colon) + " needs a value";
  }
  return text;
}

}  // namespace

ParseOutcome ParseCommand(CLI::App& program, int argc, const char* const* argv,
                          const std::function<int(const CLI::App& command)>& badStatus) {
  try {
    program.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // Help (the subcommand's own when one was given) or the version.
    return {false, program.exit(e)};
  } catch (const CLI::ParseError& e) {
    const CLI::App& command = CommandOf(program);
    std::string name = program.get_name();
    if (&command != &program) name += " " + command.get_name();
    std::fprintf(stderr, "%s: %s\n", name.c_str(), ErrorLine(e).c_str());
    // The caller's badStatus picks the exit status from the command that failed.
    return {false, badStatus(command)};
  }
  // A parse that neither failed nor printed help returns the default outcome.
  return {};
}

}  // namespace avn::shell
