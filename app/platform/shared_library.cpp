/*
 * Opens a library with dlopen when its first symbol is asked for, and keeps the handle until the
 * path changes, Unload is called or the object goes. Addresses from Symbol must not be used after
 * that.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "platform/run_time_error.h"

SharedLibrary::~SharedLibrary() {
    Unload();
}

void SharedLibrary::SetPath(const std::string& path) {
    // The same path again keeps the library loaded, so addresses already bound stay good.
    if (path == path_) return;
    Unload();
    path_ = path;
}

void SharedLibrary::Unload() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
    if (handle_ == nullptr) {
        struct stat info {};
        // Checked before dlopen, so that a missing file is error 53 and not 48.
        if (path_.empty() || stat(path_.c_str(), &info) != 0)
            throw RunTimeError(errFileNotFound, "File not found: " + path_);
        handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            throw RunTimeError(errDllLoad, "The model library " + path_ +
                                               " could not be loaded: " + (why ? why : "no reason given"));
        }
    }
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr)
        throw RunTimeError(errDllEntryPoint, "The model library " + path_ + " has no function " + name);
    return symbol;
}
