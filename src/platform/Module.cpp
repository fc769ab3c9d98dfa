#include "platform/Module.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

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

// The module in a folder beside the running binary: <bin>/../<libdir>/wordhoard once installed,
// <bin>/modules in the build (the app's binary sits at the top of the build folder); "" when
// neither holds it, as for the build's tests, whose run path finds it.
std::string moduleBesideBinary(const std::string& file) {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = binary.parent_path();
    for (const std::filesystem::path& path :
         {folder / WORDHOARD_MODULES_FROM_BIN / file, folder / "modules" / file})
        if (std::filesystem::is_regular_file(path, error)) return path.lexically_normal().string();
    return {};
}

}  // namespace

// dlopen is called from here, in the executable, so that a bare name is looked for on the
// executable's run path (glibc takes the run path of the object that calls dlopen).
void* Module::symbol(const char* name, const char* symbol, QString* why) {
    const std::string file = std::string("libwordhoard_") + name + ".so";
    std::lock_guard lock(modulesMutex());
    auto found = handles().find(name);
    if (found == handles().end()) {
        const std::string beside = moduleBesideBinary(file);
        void* handle =
            ::dlopen(beside.empty() ? file.c_str() : beside.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const QString error = QString::fromLocal8Bit(::dlerror());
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
