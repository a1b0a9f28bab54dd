#include "velgen/command_line.h"

#include <algorithm>

namespace vel::velgen {
namespace {

// A word of a command line as the user would type it again.
std::string ShellWord(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t'\"\\$`!*?;&|<>()") == std::string::npos) return arg;
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

std::string ShellLine(const std::vector<std::string>& args) {
  std::string line = "velgen";
  for (const std::string& arg : args) line += " " + ShellWord(arg);
  return line;
}

// True for a word typed as an option: --name, or - and a letter (not a number such as -5..5).
bool LooksLikeOption(const std::string& word) {
  if (word.size() < 2 || word[0] != '-') return false;
  const char next = word[1] == '-' && word.size() > 2 ? word[2] : word[1];
  return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
}

}  // namespace

std::string CommandList(const std::vector<const CLI::App*>& commands) {
  std::string list;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) list += ", ";
    list += commands[i]->get_name();
  }
  return list;
}

// A command line whose words stand in an order CLI11 would misread: options before the
// command, or no command at all. The message shows the line as it should be written.
std::optional<std::string> OrderProblem(const CLI::App& app,
                                        const std::vector<const CLI::App*>& commands,
                                        const std::vector<std::string>& args) {
  const std::string example = " (such as velgen item swords -n 5); run 'velgen --help' for more";
  if (args.empty()) return "a command is required: " + CommandList(commands) + example;
  const std::string& first = args.front();
  if (first.empty() || first[0] != '-' || first == "-" || first == "--") return std::nullopt;
  // --name=value and -nVALUE are the options --name and -n.
  const std::string option =
      first[1] == '-' ? first.substr(0, first.find('=')) : first.substr(0, 2);
  // Options of velgen itself, such as --help, stand before any command.
  if (app.get_option_no_throw(option) != nullptr) return std::nullopt;
  if (std::none_of(commands.begin(), commands.end(), [&](const CLI::App* command) {
        return command->get_option_no_throw(option) != nullptr;
      })) {
    return "unknown option '" + option + "'; a command comes first: " + CommandList(commands) +
           "; run 'velgen --help' for more";
  }
  const auto named = std::find_if(args.begin(), args.end(), [&](const std::string& arg) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const CLI::App* command) { return command->check_name(arg); });
  });
  if (named == args.end()) {
    std::vector<std::string> fixed = {"item"};
    fixed.insert(fixed.end(), args.begin(), args.end());
    return "a command comes first and its options after it: " + CommandList(commands) +
           ", such as " + ShellLine(fixed);
  }
  std::vector<std::string> fixed = {*named};
  fixed.insert(fixed.end(), named + 1, args.end());
  fixed.insert(fixed.end(), args.begin(), named);
  return "options follow the command: write " + ShellLine(fixed) + ", not " + ShellLine(args);
}

// CLI11's report of a command line it could not read, in velgen's own words.
std::string Reworded(const CLI::ParseError& error, const CLI::App& app,
                     const std::vector<const CLI::App*>& commands, const std::string& notation) {
  const CLI::App* command = nullptr;
  for (const CLI::App* candidate : commands) {
    if (candidate->parsed()) command = candidate;
  }
  const std::string name = command ? "velgen " + command->get_name() : std::string("velgen");
  const std::string see = "; run '" + name + " --help' for its options";
  const std::string what = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = command ? command->remaining() : app.remaining();
    // An option of another command (roll has no --pdf) says which commands have it.
    const auto option = std::find_if(extras.begin(), extras.end(), LooksLikeOption);
    if (option != extras.end() && command != nullptr) {
      const std::string word = option->substr(0, option->find('='));
      std::vector<const CLI::App*> having;
      for (const CLI::App* other : commands) {
        if (other->get_option_no_throw(word) != nullptr) having.push_back(other);
      }
      if (!having.empty()) {
        std::string list = CommandList(having);
        if (const auto last = list.rfind(", "); last != std::string::npos)
          list.replace(last, 2, " and ");
        return command->get_name() + " has no option " + word + " (" + list +
               (having.size() == 1 ? " has" : " have") + " it)" + see;
      }
    }
    if (command != nullptr && command->get_name() == "roll" && !notation.empty() &&
        option == extras.end()) {
      std::string typed = notation;
      for (const std::string& extra : extras) typed += " " + extra;
      return "the dice are one argument: write them without spaces, such as 3d6+2, or in "
             "quotes, such as '" +
             typed + "'";
    }
    const std::string extra = option != extras.end() ? *option
                              : extras.empty()       ? std::string()
                                                     : extras.front();
    if (!extra.empty() && extra[0] == '-' && extra != "-") {
      return "unknown option '" + extra + "' for " + name + see;
    }
    return "'" + extra + "' is one argument too many for " + name + see;
  }
  const auto colon = what.find(": ");
  const std::string option = colon == std::string::npos ? std::string() : what.substr(0, colon);
  // A value a validator refused: its own sentence, after the option's name.
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr && !option.empty()) {
    return what.substr(colon + 2);
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && !option.empty()) {
    if (what.find("At Most") != std::string::npos) {
      return option + " is given more than once" + see;
    }
    return option + " needs a value" + see;
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && command != nullptr &&
      command->get_name() == "roll") {
    return "roll needs the dice to roll, such as velgen roll d20, velgen roll 3d6+2 or "
           "velgen roll 3..18";
  }
  std::string message = what;
  if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z') {
    message[0] = static_cast<char>(message[0] - 'A' + 'a');
  }
  return message + see;
}

// True when --help was given to velgen or to its command.
bool HelpAsked(const CLI::App& app, const std::vector<const CLI::App*>& commands) {
  const auto asked = [](const CLI::App* command) {
    return command->get_help_ptr() != nullptr && command->get_help_ptr()->count() > 0;
  };
  return asked(&app) || std::any_of(commands.begin(), commands.end(), asked);
}

}  // namespace vel::velgen
