#pragma once
// velgen's command line in the user's own terms: a line CLI11 would misread, and CLI11's report of
// a line it could not read, each said as one message that shows how to write it.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vel::velgen {

// The commands' names, "item, npc, dragon".
std::string CommandList(const std::vector<const CLI::App*>& commands);

// A command line whose words stand in an order CLI11 would misread: options before the
// command, or no command at all. The message shows the line as it should be written.
std::optional<std::string> OrderProblem(const CLI::App& app,
                                        const std::vector<const CLI::App*>& commands,
                                        const std::vector<std::string>& args);

// CLI11's report of a command line it could not read, in velgen's own words; `notation` is the
// dice velgen roll was given, if any.
std::string Reworded(const CLI::ParseError& error, const CLI::App& app,
                     const std::vector<const CLI::App*>& commands, const std::string& notation);

// True when --help was given to velgen or to its command.
bool HelpAsked(const CLI::App& app, const std::vector<const CLI::App*>& commands);

}  // namespace vel::velgen
