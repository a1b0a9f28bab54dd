/*
 * Finds the PDF module's shared library in the folders the platform names, opens it and checks the
 * function table its entry point returns. LoadPdfModule runs that search once per process and
 * gives later callers the same outcome, failure included.
 */
#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "paper/pdf_module.h"
#include "platform/program_folders.h"

namespace vel::paper {
namespace {

namespace fs = std::filesystem;

using Entry = const PdfModule* (*)();

const PdfModule* Load(std::string& error) {
  std::vector<fs::path> candidates;
  for (const fs::path& folder : platform::ModuleFolders())
    candidates.push_back(folder / kPdfModuleName);
  if (candidates.empty()) {
    error = std::string("cannot load ") + kPdfModuleName +
            ", which makes PDFs: the program cannot tell where it is installed";
    return nullptr;
  }
  // The first that is there; when none is, the installed place names what is missing.
  fs::path path = candidates.back();
  std::error_code ec;
  for (const fs::path& candidate : candidates) {
    // With `ec`, a path that cannot be examined counts as absent instead of throwing.
    if (fs::exists(candidate, ec)) {
      path = candidate;
      break;
    }
  }
  // RTLD_NOW makes an unresolved symbol fail here, with a reason to report, rather than midway
  // through a render.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = std::string("cannot load ") + kPdfModuleName +
            ", which makes PDFs: " + (reason != nullptr ? reason : path.string());
    return nullptr;
  }
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kPdfModuleEntry));
  const PdfModule* module = entry != nullptr ? entry() : nullptr;
  // The version is compared first: another version's table may be laid out differently, so its
  // pointers mean nothing until it matches.
  if (module == nullptr || module->version != kPdfModuleVersion || module->render == nullptr ||
      module->update == nullptr || module->stream_to_pdf == nullptr) {
    error = path.string() + " is not the PDF module of this program";
    dlclose(handle);
    return nullptr;
  }
  // Kept loaded until the program ends.
  return module;
}

}  // namespace

const PdfModule* LoadPdfModule(std::string& error) {
  static std::string load_error;
  // `load_error` outlives the one attempt, so each later call can report it again.
  static const PdfModule* const module = Load(load_error);
  if (module == nullptr) error = load_error;
  return module;
}

}  // namespace vel::paper
