#include "platform/Module.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <dlfcn.h>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

std::mutex& modulesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The handles of the modules loaded so far, by name (one that failed is tried again next time).
std::map<std::string, void*>& handles() {
    static std::map<std::string, void*> loaded;
    return loaded;
}

// Whether `path` lies inside the folder `folder`.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// Where the module file is: <bin>/../<libdir>/wordhoard beside an installed binary; the build's
// module folder for a program of the build itself (never for a binary elsewhere, so that an
// installed copy does not look into a build folder). "" when neither holds it.
std::string modulePath(const std::string& file) {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::vector<std::filesystem::path> candidates{binary.parent_path() /
                                                  WORDHOARD_MODULES_FROM_BIN / file};
    const std::filesystem::path build =
        std::filesystem::weakly_canonical(WORDHOARD_BUILD_DIR, error);
    if (!error && isInside(binary, build))
        candidates.push_back(std::filesystem::path(WORDHOARD_BUILD_MODULE_DIR) / file);
    for (const std::filesystem::path& path : candidates)
        if (std::filesystem::is_regular_file(path, error)) return path.lexically_normal().string();
    return {};
}

}  // namespace

void* Module::symbol(const char* name, const char* symbol, QString* why) {
    const std::string file = std::string("libwordhoard_") + name + ".so";
    std::lock_guard lock(modulesMutex());
    auto found = handles().find(name);
    if (found == handles().end()) {
        const std::string path = modulePath(file);
        void* handle = path.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const QString error =
                path.empty()
                    ? u"%1: no such module beside the app"_s.arg(QString::fromStdString(file))
                    : QString::fromLocal8Bit(::dlerror());
            qCWarning(lcApp).noquote()
                << u"Cannot load the module %1: %2"_s.arg(QString::fromStdString(file), error);
            if (why) *why = error;
            return nullptr;
        }
        qCInfo(lcApp).noquote() << u"Loaded the module %1"_s.arg(QString::fromStdString(file));
        found = handles().emplace(name, handle).first;
    }
    ::dlerror();
    void* address = ::dlsym(found->second, symbol);
    if (!address && why)
        *why = u"%1 has no %2"_s.arg(QString::fromStdString(file), QString::fromLatin1(symbol));
    return address;
}

bool Module::isLoaded(const char* name) {
    std::lock_guard lock(modulesMutex());
    return handles().count(name) > 0;
}
