// The settings reader on any file content: it reads or refuses (keeping the file aside), never
// crashes; whatever it takes, the getters answer and the file it writes back reads again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "platform/settings/settings.h"

using namespace ps;

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        ps::log::SetLevel(ps::log::Level::Error);
        // A memory file system where there is one: the reader syncs what it writes, and a disk's
        // sync would make every run wait.
        std::error_code shm;
        const fs::path base =
            fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        ps::Settings settings(file);
        settings.RegisterDefault("ads.fill", 1.0);
        settings.RegisterDefault("ads.count", 3);
        settings.RegisterDefault("name", "x");
        settings.RegisterDefault("on", true);
        (void)settings.GetDouble("ads.fill");
        (void)settings.GetInt("ads.count");
        (void)settings.GetString("name");
        (void)settings.GetBool("on");
        (void)settings.GetInt("x");
    }
    std::error_code ec;
    const auto files = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir, ec)) count += entry.is_regular_file() ? 1 : 0;
        return count;
    };
    const int before = files();
    {
        ps::Settings again(file);  // what was written must read without being moved aside
        again.RegisterDefault("ads.fill", 1.0);
        (void)again.GetDouble("ads.fill");
    }
    if (files() != before) std::abort();
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename() != "settings.json") fs::remove(entry.path(), ec);
    return 0;
}
