// Binding a shared library's functions by name at their first use, as the program binds the model
// and optimiser libraries. Failures are run-time errors: 53 when the file is missing, 48 when it
// does not load, 453 when an entry point is missing.
#pragma once

#include <string>

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The library's full path; loading happens at the first Symbol call.
    void SetPath(const std::string& path);
    const std::string& Path() const { return path_; }
    bool Loaded() const { return handle_ != nullptr; }
    void Unload();

    // The address of an exported function, loading the library first if needed.
    void* Symbol(const char* name);

    template <typename Fn>
    Fn Function(const char* name) {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    std::string path_;
    void* handle_ = nullptr;
};
