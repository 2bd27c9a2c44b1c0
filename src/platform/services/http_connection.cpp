#include "platform/services/http_connection.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/files/program_dir.h"

namespace ps {

namespace {

using Connect = decltype(&powerspire_http_connect);

constexpr const char* kModule = "libpowerspire_http.so";

// Loaded once, on the first request, and kept for the run.
Connect LoadModule(std::string& error) {
    static std::once_flag once;
    static Connect connect = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        // lib/powerspire above the program first (installed, or the build's module folder); then
        // the loader's own search (LD_LIBRARY_PATH), for a program moved away from both.
        void* handle = nullptr;
        if (const std::filesystem::path dir = FindAboveProgram("lib/powerspire"); !dir.empty())
            handle = dlopen((dir / kModule).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) handle = dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure = std::string("Cannot load the HTTP module: ") + dlerror();
            return;
        }
        connect = reinterpret_cast<Connect>(dlsym(handle, "powerspire_http_connect"));
        if (!connect) failure = std::string("The HTTP module has no entry point: ") + kModule;
    });
    if (!connect) error = failure;
    return connect;
}

}  // namespace

std::unique_ptr<HttpConnection> OpenHttpConnection(const std::string& host, int port, bool secure,
                                                   double timeoutSeconds, std::string& error) {
    const Connect connect = LoadModule(error);
    if (!connect) return nullptr;
    std::unique_ptr<HttpConnection> connection(connect(host.c_str(), port, secure ? 1 : 0, timeoutSeconds));
    if (!connection) error = "The HTTP module cannot make a connection";
    return connection;
}

}  // namespace ps
