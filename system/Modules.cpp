/*
 * Loads shared libraries on demand and looks up symbols in them, keeping one table for the
 * program's modules and one for system libraries. Both public lookups take the same lock and go
 * through LoadedSymbol, which opens a library at the first request and remembers the outcome,
 * failure included. Handles are never closed, so the addresses given out stay valid.
 */
#include "system/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace {

// A null handle marks a load that failed; error then holds the reason for later callers.
struct LoadedModule {
    void* handle = nullptr;
    std::string error;
};

std::mutex& ModulesGuard()
{
    static std::mutex guard;
    return guard;
}

std::map<std::string, LoadedModule>& Modules()
{
    static std::map<std::string, LoadedModule> modules;
    return modules;
}

std::string ModulePath(const char* module)
{
    return ModuleFolder() + "/liborvalis_" + module + ".so";
}

}  // namespace

// For a program at /opt/x/bin/app the candidates are /opt/x/bin/lib and
// /opt/x/lib/orvalis/modules. The second is taken only when the first is no directory and the
// second is one.
std::string ModuleFolder()
{
    std::error_code failure;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
        return "lib";
    // The build tree keeps the modules in "lib" beside the program; an
    // installed program keeps them in lib/orvalis/modules of its prefix.
    const std::filesystem::path beside = executable.parent_path() / "lib";
    const std::filesystem::path installed = executable.parent_path().parent_path() / "lib" / "orvalis" / "modules";
    if (!std::filesystem::is_directory(beside, failure) && std::filesystem::is_directory(installed, failure))
        return installed.string();
    return beside.string();
}

namespace {

// The symbol of the library loaded once under `name` (a module's short name
// or a system library's file name) from the path `path(name)`.
void* LoadedSymbol(std::map<std::string, LoadedModule>& loaded, const char* name, std::string (*path)(const char*),
                   const char* symbol, std::string* error)
{
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        LoadedModule module;
        const std::string file = path(name);
        // RTLD_NOW makes unresolved functions fail here, with a reason, rather than at some later
        // call. The caller holds ModulesGuard meanwhile, so a library's initialisers must not call
        // back into these lookups.
        module.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module.handle) {
            const char* reason = dlerror();
            module.error = reason ? reason : file + ": cannot be loaded";
        }
        found = loaded.emplace(name, std::move(module)).first;
    }
    if (!found->second.handle) {
        if (error)
            *error = found->second.error;
        return nullptr;
    }
    // Clears any older message, so that the one read below belongs to this dlsym.
    dlerror();
    void* address = dlsym(found->second.handle, symbol);
    if (!address && error) {
        const char* reason = dlerror();
        *error = reason ? reason : std::string(symbol) + ": missing from " + found->first;
    }
    return address;
}

std::map<std::string, LoadedModule>& SystemLibraries()
{
    static std::map<std::string, LoadedModule> libraries;
    return libraries;
}

}  // namespace

void* ModuleSymbol(const char* module, const char* symbol, std::string* error)
{
    const std::lock_guard<std::mutex> lock(ModulesGuard());
    return LoadedSymbol(Modules(), module, ModulePath, symbol, error);
}

void* SystemLibrarySymbol(const char* library, const char* symbol, std::string* error)
{
    const std::lock_guard<std::mutex> lock(ModulesGuard());
    // The bare file name goes to dlopen unchanged, which leaves the search to the dynamic loader.
    return LoadedSymbol(
        SystemLibraries(), library, [](const char* name) { return std::string(name); }, symbol, error);
}

bool ModuleLoaded(const char* module)
{
    const std::lock_guard<std::mutex> lock(ModulesGuard());
    const auto found = Modules().find(module);
    // A remembered failure has an entry too, hence the check of the handle.
    return found != Modules().end() && found->second.handle;
}

bool ModuleExists(const char* module)
{
    std::error_code failure;
    return std::filesystem::is_regular_file(ModulePath(module), failure);
}
