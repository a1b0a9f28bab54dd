/*
 * Turns the readable help source into fixed-size records and reads single records back.
 * BuildHelpFile gathers one paragraph per topic, checks that each fits both a record and the
 * viewer's window, and appends the records in topic order. ReadHelpRecord relies on that order,
 * since it finds a topic by its position alone. BuildHelpFile and WrapHelpText wrap at the same
 * width, so the build tests the layout the viewer uses.
 */
#include "help/help_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "text/text.h"

namespace vel::help {
namespace {

// Enough lines for any 798 characters: two lines in a row always take up more than the width,
// so even a damaged text needs fewer than 32.
constexpr int kWrapCapacity = 64;

// The views point into the given text, which must outlive them. A last line without a line end
// still counts, but a final line end adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The length goes in low byte first, so 798 (0x031E) becomes the bytes 1E 03. Two length bytes,
// 798 of text and two for the line end make 802; the caller must reject longer texts beforehand.
std::string Record(std::string_view text) {
  std::string record;
  record.reserve(kRecordBytes);
  const auto length = static_cast<std::uint16_t>(text.size());
  record.push_back(static_cast<char>(length & 0xFF));
  record.push_back(static_cast<char>(length >> 8));
  record += text::FixedWidth(text, kTextBytes);
  record += "\r\n";
  return record;
}

}  // namespace

std::array<std::string, kMaxLines> WrapHelpText(std::string_view text, int& count) {
  std::array<std::string, kWrapCapacity> wrapped;
  // Wrapped into the larger array first, because a damaged text can need more than the 16 lines
  // returned. Lines from count on stay empty.
  count = text::FORMATSTRING(text, wrapped, kLineWidth);
  if (count > kMaxLines) count = kMaxLines;
  std::array<std::string, kMaxLines> lines;
  for (int i = 0; i < count; ++i)
    lines[static_cast<std::size_t>(i)] = std::move(wrapped[static_cast<std::size_t>(i)]);
  return lines;
}

HelpBuild BuildHelpFile(std::string_view source) {
  std::array<std::string, kTopics> texts;
  int topic = 0;  // the topic being read; 0 before the first heading
  int line_number = 0;
  // Holds line_number by reference, so the message names the line being read when it is called.
  const auto fail = [&](std::string why) {
    return HelpBuild{{}, "line " + std::to_string(line_number) + ": " + why};
  };

  for (std::string_view raw : SplitLines(source)) {
    ++line_number;
    const std::string_view line = text::Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // This also rejects a lone "[", so the heading below is cut from at least two characters and
      // its length cannot wrap around.
      if (line.back() != ']') return fail("a heading ends with \"]\"");
      const std::string_view heading = line.substr(1, line.size() - 2);
      const auto blank = heading.find(' ');
      const std::string_view number = heading.substr(0, blank);
      const std::string_view name =
          blank == std::string_view::npos ? std::string_view{} : heading.substr(blank + 1);
      // Compared as text, so "01" does not pass for 1.
      if (number != std::to_string(topic + 1))
        return fail("topic " + std::to_string(topic + 1) + " comes next");
      // Must come before the name check: after topic 17 a heading numbered 18 passes the test
      // above and would index past the end of kTopicNames.
      if (topic + 1 > kTopics) return fail("there are only " + std::to_string(kTopics) + " topics");
      if (name != kTopicNames[static_cast<std::size_t>(topic)]) {
        return fail("topic " + std::to_string(topic + 1) + " is named \"" +
                    std::string(kTopicNames[static_cast<std::size_t>(topic)]) + "\"");
      }
      ++topic;
      continue;
    }
    if (topic == 0) return fail("text before the first topic heading");
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        return fail("only plain ASCII characters can be shown");
      }
    }
    std::string& text = texts[static_cast<std::size_t>(topic - 1)];
    if (!text.empty()) text += ' ';
    text += line;
  }
  if (topic != kTopics)
    return HelpBuild{
        {},
        "the source ends after topic " + std::to_string(topic) + " of " + std::to_string(kTopics)};

  HelpBuild build;
  for (int t = 0; t < kTopics; ++t) {
    const std::string& text = texts[static_cast<std::size_t>(t)];
    const std::string name(kTopicNames[static_cast<std::size_t>(t)]);
    if (text.size() > kTextBytes) {
      return HelpBuild{
          {}, "topic \"" + name + "\" has " + std::to_string(text.size()) + " characters, 798 fit"};
    }
    std::array<std::string, kWrapCapacity> wrapped;
    const int lines = text::FORMATSTRING(text, wrapped, kLineWidth);
    if (lines > kMaxLines || wrapped[0] == text::kFormatStringError) {
      return HelpBuild{{},
                       "topic \"" + name + "\" needs " + std::to_string(lines) + " lines, 16 fit"};
    }
    // The viewer drops the character a line breaks at; only a blank can go unnoticed.
    std::string joined = wrapped[0];
    for (int i = 1; i < lines; ++i) joined += " " + wrapped[static_cast<std::size_t>(i)];
    if (joined != text) {
      return HelpBuild{
          {}, "topic \"" + name + "\" breaks a line at \";\" or \"/\", which would not be shown"};
    }
    // The record of topic t + 1 thus starts at byte t * 802, where ReadHelpRecord looks for it.
    build.bytes += Record(text);
  }
  return build;
}

std::string ReadHelpText(const std::filesystem::path& path, int topic) {
  return ReadHelpRecord(path, topic).value_or(std::string(kTextBytes, ' '));
}

std::optional<std::string> ReadHelpRecord(const std::filesystem::path& path, int topic) {
  // Only the one record is read, so neither a short nor a huge file matters.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::string record(kReadBytes, ' ');
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  if (topic >= 1) {
    // Topic 2 starts at byte 802 and topic 17 at byte 12832.
    in.seekg(static_cast<std::streamoff>(topic - 1) * static_cast<std::streamoff>(kRecordBytes));
    if (in) {
      in.read(record.data(), static_cast<std::streamsize>(record.size()));
      // A read that meets the end of the file fails but still counts what it got: after 100 bytes
      // the other 700 are blanks.
      const auto got = in.gcount();
      std::fill(record.begin() + got, record.end(), ' ');
    }
  }
  return record.substr(kSkippedBytes);
}

}  // namespace vel::help
