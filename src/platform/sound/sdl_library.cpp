// SDL2 is loaded when the program opens audio, not when it starts. A program linked against SDL
// maps it and the fifty libraries it needs (sound servers, X11, Wayland) before main runs, which
// made `veltools /?` take several milliseconds for a sound it never plays. These are the SDL
// functions audio_sound.cpp calls, under SDL's own names: each forwards to the library loaded
// with dlopen on its first use. Without the library, audio does not open (SDL_InitSubSystem
// fails) and the program goes on with the terminal bell. A new SDL call in audio_sound.cpp needs
// its forwarder here; the link fails until it has one.
#include <SDL.h>
#include <dlfcn.h>

namespace {

void* Library() {
  static void* const library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
  return library;
}

// SDL's function of that name, or null when SDL is not there.
template <class Function>
Function* Find(const char* name) {
  void* const library = Library();
  return library == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(library, name));
}

}  // namespace

extern "C" {

void SDL_LogSetOutputFunction(SDL_LogOutputFunction callback, void* userdata) {
  static auto* const real = Find<decltype(SDL_LogSetOutputFunction)>("SDL_LogSetOutputFunction");
  if (real != nullptr) real(callback, userdata);
}

void SDL_LogSetAllPriority(SDL_LogPriority priority) {
  static auto* const real = Find<decltype(SDL_LogSetAllPriority)>("SDL_LogSetAllPriority");
  if (real != nullptr) real(priority);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
  static auto* const real = Find<decltype(SDL_SetHint)>("SDL_SetHint");
  return real != nullptr ? real(name, value) : SDL_FALSE;
}

int SDL_InitSubSystem(Uint32 flags) {
  static auto* const real = Find<decltype(SDL_InitSubSystem)>("SDL_InitSubSystem");
  return real != nullptr ? real(flags) : -1;
}

void SDL_QuitSubSystem(Uint32 flags) {
  static auto* const real = Find<decltype(SDL_QuitSubSystem)>("SDL_QuitSubSystem");
  if (real != nullptr) real(flags);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed_changes) {
  static auto* const real = Find<decltype(SDL_OpenAudioDevice)>("SDL_OpenAudioDevice");
  return real != nullptr ? real(device, iscapture, desired, obtained, allowed_changes) : 0;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
  static auto* const real = Find<decltype(SDL_PauseAudioDevice)>("SDL_PauseAudioDevice");
  if (real != nullptr) real(dev, pause_on);
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
  static auto* const real = Find<decltype(SDL_CloseAudioDevice)>("SDL_CloseAudioDevice");
  if (real != nullptr) real(dev);
}

int SDL_QueueAudio(SDL_AudioDeviceID dev, const void* data, Uint32 len) {
  static auto* const real = Find<decltype(SDL_QueueAudio)>("SDL_QueueAudio");
  return real != nullptr ? real(dev, data, len) : -1;
}

void SDL_TLSCleanup(void) {
  static auto* const real = Find<decltype(SDL_TLSCleanup)>("SDL_TLSCleanup");
  if (real != nullptr) real();
}

void SDL_Quit(void) {
  static auto* const real = Find<decltype(SDL_Quit)>("SDL_Quit");
  if (real != nullptr) real();
}

void SDL_ClearQueuedAudio(SDL_AudioDeviceID dev) {
  static auto* const real = Find<decltype(SDL_ClearQueuedAudio)>("SDL_ClearQueuedAudio");
  if (real != nullptr) real(dev);
}

Uint32 SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev) {
  static auto* const real = Find<decltype(SDL_GetQueuedAudioSize)>("SDL_GetQueuedAudioSize");
  return real != nullptr ? real(dev) : 0;
}

}  // extern "C"
