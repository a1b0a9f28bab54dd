#include "platform/terminal/terminal_platform.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/signals.h"

namespace vel::platform {
namespace {

// How often a key wait looks at the signal flag when no signal interrupts it.
constexpr int kPollMs = 250;
// How long the rest of an escape sequence may take to arrive once it has begun.
constexpr int kSequenceGapMs = 50;

// Signals that end the program in order, and the crash signals after which only the terminal is
// put back before the signal takes its usual course.
constexpr std::array<int, 4> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// A new window size, and the program continued after it was stopped: both noted for the key
// wait. Handling the window size here keeps curses from sizing itself to a huge terminal.
constexpr std::array<int, 2> kScreenSignals = {SIGWINCH, SIGCONT};

// Written by signal handlers, read by the key wait: lock-free atomics.
std::atomic<bool> g_curses_active{false};
std::atomic<bool> g_resized{false};
static_assert(std::atomic<bool>::is_always_lock_free);
TerminalPlatform* g_open = nullptr;
bool g_handlers_installed = false;
std::array<struct sigaction, kEndSignals.size()> g_old_end{};
std::array<struct sigaction, kCrashSignals.size()> g_old_crash{};
std::array<struct sigaction, kScreenSignals.size()> g_old_screen{};
struct sigaction g_old_alarm {};

// How long the program may take to end after an end signal before it ends at once: a terminal
// that stops reading (frozen, or a tmux client suspended) holds every write to it.
constexpr long kEndDeadlineMs = 500;
std::atomic<bool> g_deadline_set{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// What ending at once can still restore: the terminal's modes as the shell had them, and the
// bytes that take the screen's settings back (the cursor shown, colours reset, the alternate
// screen left), sent only if the terminal takes them.
termios g_shell_modes{};
bool g_shell_modes_saved = false;
char g_reset_bytes[256];
std::size_t g_reset_length = 0;

// The standard error stream of the terminal, while library messages go to a pipe instead.
int g_terminal_errors = -1;

// Only notes the signal: the key wait sees it and ends the program outside the handler. If the
// program is still running at the deadline, OnEndDeadline ends it.
void OnEndSignal(int signal_number) {
  NoteEndSignal(signal_number);
  if (g_deadline_set.exchange(true)) return;
  itimerval once{};
  once.it_value.tv_usec = kEndDeadlineMs * 1000;
  ::setitimer(ITIMER_REAL, &once, nullptr);
}

// The program did not end in time after an end signal, most likely stuck in a write to a
// terminal that takes nothing: only async-signal-safe calls from here on.
void OnEndDeadline(int) {
  RemoveUnfinishedTemporary();
  if (g_curses_active) {
    // What the terminal has not taken is thrown away, so the reset bytes are the next it reads.
    ::tcflush(STDOUT_FILENO, TCOFLUSH);
    if (g_shell_modes_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_modes);
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0 && ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) == 0) {
      (void)!::write(STDOUT_FILENO, g_reset_bytes, g_reset_length);
      ::fcntl(STDOUT_FILENO, F_SETFL, flags);
    }
  }
  const int signal_number = PendingEndSignal();
  ::_exit(128 + (signal_number != 0 ? signal_number : SIGTERM));
}

void CancelEndDeadline() {
  const itimerval off{};
  ::setitimer(ITIMER_REAL, &off, nullptr);
  g_deadline_set = false;
}

// The terminfo string `name` without its padding marks ($<5>), added to the reset bytes.
void AddResetBytes(const char* name) {
  const char* bytes = tigetstr(name);
  if (bytes == nullptr || bytes == reinterpret_cast<char*>(-1)) return;
  for (const char* at = bytes; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      while (*at != '\0' && *at != '>') ++at;
      if (*at == '\0') break;
      continue;
    }
    if (g_reset_length < sizeof g_reset_bytes) g_reset_bytes[g_reset_length++] = *at;
  }
}

void OnScreenSignal(int signal_number) {
  if (signal_number == SIGWINCH) g_resized = true;
  // Whatever the shell wrote while the program was stopped stands on the screen.
  if (signal_number == SIGCONT) RequestRepaint();
}

// Best effort: endwin is not async-signal-safe, but a crashed program must not leave the
// terminal without echo. The handler was reset on entry, so the signal then ends the program.
void OnCrashSignal(int signal_number) {
  if (g_curses_active) {
    g_curses_active = false;
    endwin();
  }
  // The report of the crash goes to the terminal again.
  if (g_terminal_errors >= 0) ::dup2(g_terminal_errors, STDERR_FILENO);
  std::raise(signal_number);
}

void InstallHandlers() {
  if (g_handlers_installed) return;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    ::sigaction(kEndSignals[i], nullptr, &g_old_end[i]);
    // A signal the program was started to ignore (nohup, say) stays ignored.
    if (g_old_end[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
    ::sigaction(kEndSignals[i], &action, nullptr);
  }
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(kCrashSignals[i], &action, &g_old_crash[i]);
  }
  // Installed before curses starts, so curses does not put its own on SIGWINCH.
  for (std::size_t i = 0; i < kScreenSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = OnScreenSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(kScreenSignals[i], &action, &g_old_screen[i]);
  }
  struct sigaction deadline {};
  deadline.sa_handler = OnEndDeadline;
  sigemptyset(&deadline.sa_mask);
  ::sigaction(SIGALRM, &deadline, &g_old_alarm);
  g_handlers_installed = true;
}

void RestoreHandlers() {
  if (!g_handlers_installed) return;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    ::sigaction(kEndSignals[i], &g_old_end[i], nullptr);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    ::sigaction(kCrashSignals[i], &g_old_crash[i], nullptr);
  for (std::size_t i = 0; i < kScreenSignals.size(); ++i)
    ::sigaction(kScreenSignals[i], &g_old_screen[i], nullptr);
  CancelEndDeadline();
  ::sigaction(SIGALRM, &g_old_alarm, nullptr);
  g_handlers_installed = false;
}

// The size of the terminal on standard output; nothing when it does not say.
std::optional<std::pair<int, int>> RealSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return std::nullopt;
  return std::pair<int, int>{size.ws_row, size.ws_col};
}

// Sets an environment variable for the time of one call and puts back what was there.
class EnvironmentFor {
 public:
  EnvironmentFor(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentFor() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentFor(const EnvironmentFor&) = delete;
  EnvironmentFor& operator=(const EnvironmentFor&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A terminal that is gone (its window closed, the connection dropped) reads as the end of input
// again and again; the program must not spin on it.
bool TerminalLost() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The xterm request to make the window 25 rows by 80 columns; many terminals honour it.
constexpr std::string_view kAskFor80x25 = "\033[8;25;80t";

bool CodesetIs(std::string_view name) {
  return std::string_view(nl_langinfo(CODESET)) == name;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int DisplayWidth(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Only the character type follows the user's locale (numbers keep their decimal point). The
// bare C locale knows no box lines; terminals of today take UTF-8, so use that instead. Returns
// whether the characters are UTF-8.
bool UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (CodesetIs("ANSI_X3.4-1968") && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    std::setlocale(LC_CTYPE, "");
  }
  return CodesetIs("UTF-8");
}

// Keys one at a time and unechoed, the keypad's keys decoded, and both forms of the cursor keys.
void SetInputModes() {
  cbreak();  // Ctrl-C still raises SIGINT
  noecho();
  nonl();
  // No flow control: Ctrl-S would freeze the screen until Ctrl-Q, and output held back that way
  // keeps signals from being acted on. Ctrl-S and Ctrl-Q are just keys.
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  // Some terminals send the normal-mode cursor and editing keys even after curses asked for
  // application mode; knowing both forms keeps an arrow from reading as ESC and two letters.
  static constexpr struct {
    const char* sequence;
    int key;
  } kAlternateKeys[] = {
      {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT},  {"\033[D", KEY_LEFT},
      {"\033[H", KEY_HOME},  {"\033[F", KEY_END},  {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},
      {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT}, {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
      {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
      {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},  {"\033OQ", KEY_F(2)},   {"\033[12~", KEY_F(2)},
  };
  for (const auto& alternate : kAlternateKeys) {
    if (key_defined(alternate.sequence) == 0) define_key(alternate.sequence, alternate.key);
  }
  typeahead(-1);  // finish every update even while keys arrive
}

// Starts the terminal's colours and defines a pair for every attribute it can show.
ColorDepth StartColors() {
  ColorDepth depth = ColorDepth::kMonochrome;
  if (has_colors() && start_color() == OK) depth = DepthFor(true, COLORS, COLOR_PAIRS);
  if (depth != ColorDepth::kMonochrome) {
    // Pair 0 cannot be set like the others; making the default black on black lets it serve
    // as the pair of attribute 0.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    const int foregrounds = depth == ColorDepth::kSixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = ColorPairFor(fg, bg, depth);
        if (pair != 0)
          init_pair(static_cast<short>(pair), static_cast<short>(TerminalColor(fg)),
                    static_cast<short>(TerminalColor(bg)));
      }
    }
  }
  return depth;
}

// The character shown for each code page 437 byte: its Unicode character where the terminal
// gives it one column, else a plain ASCII stand-in.
std::array<wchar_t, 256> Glyphs() {
  std::array<wchar_t, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const auto glyph = static_cast<wchar_t>(Cp437ToUnicode(c));
    glyphs[c] = ::wcwidth(glyph) == 1 ? glyph : static_cast<wchar_t>(Cp437ToAscii(c));
  }
  return glyphs;
}

}  // namespace

TerminalPlatform::TerminalPlatform(platform::Files& files, platform::Sound& sound,
                                   PrinterPort& printer)
    : files_(files), sound_(sound), printer_(printer) {}

TerminalPlatform::~TerminalPlatform() {
  Stop();
}

bool TerminalPlatform::Start(std::string& error) {
  if (g_open != nullptr) {
    error = "The terminal is already in use by this program.";
    return false;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error = "VEL Tools needs a terminal: its input and output must not be redirected.";
    return false;
  }

  utf8_ = UseUtf8Locale();
  multiplexer_ = MultiplexerFrom(std::getenv("TMUX"), std::getenv("STY"));

  g_shell_modes_saved = ::tcgetattr(STDIN_FILENO, &g_shell_modes) == 0;
  // Ours before curses starts, so curses does not put its own on SIGINT, SIGTERM and SIGWINCH.
  ClearEndSignal();
  g_resized = false;
  InstallHandlers();
  // Curses takes its size from LINES and COLUMNS before the terminal's own: it is told the
  // size it needs, never more.
  const auto real = RealSize();
  const CursesSize start = real ? CursesSizeFor(real->first, real->second) : CursesSize{};
  {
    std::optional<EnvironmentFor> rows, columns;
    if (real) {
      rows.emplace("LINES", std::to_string(start.rows));
      columns.emplace("COLUMNS", std::to_string(start.columns));
    }
    term_ = newterm(nullptr, stdout, stdin);
  }
  if (term_ == nullptr) {
    RestoreHandlers();
    const char* type = std::getenv("TERM");
    error = (type == nullptr || *type == '\0')
                ? std::string("The terminal type is not set (TERM), so the screen cannot start.")
                : "The terminal type \"" + std::string(type) +
                      "\" is unknown, so the screen cannot start.";
    return false;
  }
  set_term(term_);
  g_curses_active = true;
  g_open = this;
  // A terminal that cannot place the cursor (TERM=dumb, a printing terminal) would show an empty
  // screen while the program waits for keys that the user cannot see the point of.
  const char* place_cursor = tigetstr("cup");
  if (place_cursor == nullptr || place_cursor == reinterpret_cast<char*>(-1)) {
    Stop();
    const char* type = std::getenv("TERM");
    error = "The terminal type \"" + std::string(type == nullptr ? "" : type) +
            "\" cannot place the cursor, so the screen cannot start.";
    return false;
  }

  g_reset_length = 0;
  for (const char* name : {"sgr0", "rmkx", "rmcup", "cnorm"}) AddResetBytes(name);
  SetInputModes();
  depth_ = StartColors();
  glyphs_ = Glyphs();
  if (real) {
    real_rows_ = real->first;
    real_columns_ = real->second;
  } else {
    getmaxyx(stdscr, real_rows_, real_columns_);
  }
  HandleResize();
  CaptureLibraryMessages();
  return true;
}

void TerminalPlatform::CaptureLibraryMessages() {
  if (!::isatty(STDERR_FILENO)) return;
  // A pipe that never blocks a writer: once it is full, what more comes is lost.
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  std::fflush(stderr);
  const int terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (terminal < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
    if (terminal >= 0) ::close(terminal);
    ::close(ends[0]);
    ::close(ends[1]);
    return;
  }
  ::close(ends[1]);
  library_messages_ = ends[0];
  g_terminal_errors = terminal;
}

void TerminalPlatform::TakeLibraryMessages() {
  if (library_messages_ < 0) return;
  char buffer[1024];
  for (;;) {
    const ssize_t n = ::read(library_messages_, buffer, sizeof buffer);
    if (n <= 0) return;
    const std::size_t room = kKeptLibraryText - std::min(kKeptLibraryText, library_text_.size());
    library_text_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
  }
}

void TerminalPlatform::ReleaseLibraryMessages() {
  if (library_messages_ < 0) return;
  TakeLibraryMessages();
  std::fflush(stderr);
  ::dup2(g_terminal_errors, STDERR_FILENO);
  ::close(g_terminal_errors);
  g_terminal_errors = -1;
  ::close(library_messages_);
  library_messages_ = -1;
  // Shown now that the screen is gone, below it.
  if (!library_text_.empty())
    (void)!::write(STDERR_FILENO, library_text_.data(), library_text_.size());
  library_text_.clear();
}

void TerminalPlatform::Stop() {
  if (term_ != nullptr) {
    curs_set(1);
    endwin();
    g_curses_active = false;
    delscreen(term_);
    term_ = nullptr;
    std::fflush(stdout);
  }
  ReleaseLibraryMessages();
  if (g_open == this) {
    g_open = nullptr;
    RestoreHandlers();
  }
}

void TerminalPlatform::NoticeEndSignal() {
  const int signal_number = PendingEndSignal();
  if (signal_number == 0) return;
  Stop();
  std::exit(128 + signal_number);
}

void TerminalPlatform::NoticeScreenEvents() {
  if (term_ == nullptr) return;
  if (g_resized) {
    g_resized = false;
    if (const auto real = RealSize()) {
      real_rows_ = real->first;
      real_columns_ = real->second;
      const CursesSize size = CursesSizeFor(real_rows_, real_columns_);
      int rows = 0, columns = 0;
      getmaxyx(stdscr, rows, columns);
      if (rows != size.rows || columns != size.columns) resize_term(size.rows, size.columns);
    }
    HandleResize();
  }
  if (TakeRepaintRequest()) {
    // Back from a stop (the shell may have changed the terminal's modes and written over the
    // screen), or bytes were printed to this terminal: everything is drawn anew.
    reset_prog_mode();
    keypad(stdscr, TRUE);
    cursor_state_ = -1;
    HandleResize();
  }
}

void TerminalPlatform::HandleResize() {
  getmaxyx(stdscr, lines_, columns_);
  too_small_ = real_rows_ < kRows || real_columns_ < kColumns;
  werase(stdscr);
  clearok(curscr, TRUE);
  shown_valid_ = false;
  if (too_small_ && !asked_for_size_) {
    // Once a run: many terminals take the request and grow, which arrives as a new size.
    asked_for_size_ = true;
    std::fflush(stdout);
    (void)!::write(STDOUT_FILENO, kAskFor80x25.data(), kAskFor80x25.size());
  }
}

void TerminalPlatform::DrawTooSmall() {
  const std::vector<std::string> message =
      TooSmallMessage(real_columns_, real_rows_, utf8_, columns_);
  const int top = std::max(0, (lines_ - static_cast<int>(message.size())) / 2);
  const int pair = ColorPairFor(7, 0, depth_);
  wattr_set(stdscr, WA_NORMAL, static_cast<short>(pair), nullptr);
  for (std::size_t i = 0; i < message.size(); ++i) {
    const int row = top + static_cast<int>(i);
    if (row >= lines_) break;
    mvwaddstr(stdscr, row, std::max(0, (columns_ - DisplayWidth(message[i])) / 2),
              message[i].c_str());
  }
  if (cursor_state_ != 0) cursor_state_ = curs_set(0) == ERR ? -1 : 0;
  shown_valid_ = true;
}

void TerminalPlatform::Present() {
  NoticeEndSignal();
  if (term_ == nullptr) return;
  NoticeScreenEvents();

  if (too_small_) {
    if (!shown_valid_) DrawTooSmall();
    wrefresh(stdscr);
    return;
  }

  const auto& bytes = screen_.Bytes();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>(ScreenModel::Offset(row + 1, column + 1));
      const std::uint8_t ch = bytes[at], attr = bytes[at + 1];
      if (shown_valid_ && shown_[at] == ch && shown_[at + 1] == attr) continue;
      const CellStyle style = StyleForAttribute(attr, depth_);
      attr_t video = WA_NORMAL;
      if (style.bold) video |= WA_BOLD;
      if (style.dim) video |= WA_DIM;
      if (style.reverse) video |= WA_REVERSE;
      if (style.underline) video |= WA_UNDERLINE;
      const wchar_t text[2] = {style.invisible ? L' ' : glyphs_[ch], L'\0'};
      cchar_t cell;
      setcchar(&cell, text, video, static_cast<short>(style.pair), nullptr);
      // Placing a cell does not move on, so the bottom right one is as safe as the others.
      mvwadd_wchnstr(stdscr, row, column, &cell, 1);
    }
  }
  shown_ = bytes;
  shown_valid_ = true;

  wmove(stdscr, screen_.CursorRow() - 1, screen_.CursorColumn() - 1);
  const int wanted = screen_.CursorVisible() ? 1 : 0;
  if (wanted != cursor_state_) cursor_state_ = curs_set(wanted) == ERR ? -1 : wanted;
  wrefresh(stdscr);
}

std::optional<TerminalPlatform::Input> TerminalPlatform::NextInput(int wait_ms) {
  wtimeout(stdscr, wait_ms);
  wint_t code = 0;
  const int status = wget_wch(stdscr, &code);
  if (status == ERR) return std::nullopt;
  return Input{status == KEY_CODE_YES, static_cast<std::uint32_t>(code)};
}

void TerminalPlatform::PushBack(const Input& input) {
  // Back into curses' own queue, so that an ESC read here still starts a key it knows.
  if (input.function_key) {
    ungetch(static_cast<int>(input.code));
  } else {
    unget_wch(static_cast<wchar_t>(input.code));
  }
}

bool TerminalPlatform::DropSequence(EscapeSequence sequence) {
  // What follows the ESC is already there when a terminal sent it with the ESC; a person who
  // pressed ESC alone does not wait for more.
  int wait_ms = 0;
  for (;;) {
    const auto next = NextInput(wait_ms);
    if (!next) return sequence.kind != EscapeSequence::Kind::kStart;
    if (next->function_key) {
      PushBack(*next);
      return sequence.kind != EscapeSequence::Kind::kStart;
    }
    switch (NextInSequence(sequence, next->code)) {
      case SequenceStep::kMore:
        // Once it is known to be a sequence, its rest may come a little later.
        wait_ms = kSequenceGapMs;
        continue;
      case SequenceStep::kEnd:
        return true;
      case SequenceStep::kBroken:
        PushBack(*next);
        return true;
      case SequenceStep::kNotASequence:
        PushBack(*next);
        return false;
    }
  }
}

void TerminalPlatform::DropMouseReport() {
  // The terminal's mouse-report key: after "ESC [ <" come numbers and a final M or m, after
  // "ESC [ M" three bytes.
  const char* report = tigetstr("kmous");
  const bool sgr = report != nullptr && report != reinterpret_cast<char*>(-1) &&
                   std::string_view(report).ends_with("<");
  EscapeSequence sequence;
  sequence.kind = sgr ? EscapeSequence::Kind::kControl : EscapeSequence::Kind::kMouseBytes;
  sequence.length = 2;
  sequence.left = 3;
  for (;;) {
    const auto next = NextInput(kSequenceGapMs);
    if (!next) return;
    if (next->function_key) {
      PushBack(*next);
      return;
    }
    const SequenceStep step = NextInSequence(sequence, next->code);
    if (step == SequenceStep::kMore) continue;
    if (step != SequenceStep::kEnd) PushBack(*next);
    return;
  }
}

std::optional<Key> TerminalPlatform::WaitForKey(std::optional<long long> deadline_ms) {
  for (;;) {
    NoticeEndSignal();
    TakeLibraryMessages();
    // A new size, or a screen to draw anew, is shown at once.
    if (g_resized || RepaintRequested()) Present();
    int wait = kPollMs;
    if (deadline_ms)
      wait = static_cast<int>(std::clamp<long long>(*deadline_ms - NowMs(), 0, kPollMs));
    const auto input = NextInput(wait);
    if (!input) {
      if (TerminalLost()) {
        // Gone for good: the program ends as it does on a hang-up.
        Stop();
        std::exit(128 + SIGHUP);
      }
      if (deadline_ms && NowMs() >= *deadline_ms) return std::nullopt;
      continue;
    }
    if (input->function_key && input->code == KEY_RESIZE) {
      g_resized = true;
      continue;
    }
    if (input->function_key && input->code == KEY_MOUSE) {
      DropMouseReport();
      continue;
    }
    // A sequence the terminal layer does not know is dropped whole; its bytes are no keys.
    if (!input->function_key && input->code == keys::kEsc && DropSequence({})) continue;
    // Keys typed while the screen cannot be seen would act blindly.
    if (too_small_) continue;
    if (auto key = KeyFromCurses(input->function_key, input->code)) return key;
  }
}

Key TerminalPlatform::ReadKey() {
  Present();
  if (waiting_) {
    const Key key = *waiting_;
    waiting_.reset();
    return key;
  }
  for (;;) {
    if (auto key = WaitForKey(std::nullopt)) return *key;
  }
}

bool TerminalPlatform::KeyWaiting() {
  Present();
  if (!waiting_) waiting_ = WaitForKey(NowMs());
  return waiting_.has_value();
}

void TerminalPlatform::FlushKeys() {
  waiting_.reset();
  while (WaitForKey(NowMs())) {
  }
}

bool TerminalPlatform::Pause(double seconds) {
  Present();
  if (waiting_) return true;
  // Not a number, negative: no wait. A day at most.
  const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : 0.0;
  waiting_ = WaitForKey(NowMs() + std::llround(length * 1000.0));
  return waiting_.has_value();
}

double TerminalPlatform::SecondsSinceMidnight() {
  return LocalSecondsSinceMidnight();
}

std::string TerminalPlatform::DateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return DateTextOf(local);
}

Multiplexer TerminalPlatform::CopyToClipboard(std::string_view utf8) {
  if (term_ == nullptr) return Multiplexer::kNone;
  // The screen goes out first, so the sequence does not land between two cells curses sends.
  Present();
  std::fflush(stdout);
  const std::string sequence = Osc52Sequence(utf8, multiplexer_);
  const char* data = sequence.data();
  std::size_t left = sequence.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return multiplexer_;
}

int TerminalPlatform::DisplayPortByte() {
  return depth_ == ColorDepth::kMonochrome ? 0xB4 : 0xD4;
}

void TerminalPlatform::Bell() {
  if (term_ != nullptr) beep();
}

std::unique_ptr<TerminalPlatform> OpenTerminalPlatform(platform::Files& files,
                                                       platform::Sound& sound, PrinterPort& printer,
                                                       std::string& error) {
  std::unique_ptr<TerminalPlatform> terminal(new TerminalPlatform(files, sound, printer));
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

void RingTerminalBell() {
  if (g_open != nullptr) g_open->Bell();
}

}  // namespace vel::platform
