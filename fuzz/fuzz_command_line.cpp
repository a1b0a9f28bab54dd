// Any command line: splitting it never crashes, and start-up with it always reaches the main
// loop or the help box, leaving the screen model whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "shell/command_line.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto fields = vel::shell::SplitCommandLine(line, "/-");
  if (!line.empty() && fields.empty()) std::abort();

  static vel::platform::TempFolder folder;
  vel::platform::HeadlessPlatform platform(folder.Path());
  vel::dice::Generator random;
  vel::Program program(platform, random);
  vel::shell::Session session;
  platform.PushKeysAfterFlush({vel::platform::keys::kEscKey, vel::platform::keys::Char('Y')});
  vel::shell::RunVelTools(program, session, line);
  if (platform.KeysRead() > 2 + static_cast<int>(fields.size())) std::abort();
  return 0;
}
