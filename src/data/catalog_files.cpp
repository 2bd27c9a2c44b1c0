#include "data/catalog_files.h"
#include "build_info.h"

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "model/documents.h"
#include "platform/files/regular_file.h"
#include "platform/log/log.h"

namespace ps {

#ifndef POWERSPIRE_LEVELS_VERSION
#define POWERSPIRE_LEVELS_VERSION "1"
#endif

namespace {

// The last few texts each reader was given, with what it made of them.
template <class Record>
class Remembered {
  public:
    Record Read(const std::string& text, Record (*read)(std::string_view)) {
        const size_t hash = std::hash<std::string_view>{}(text);
        {
            const std::lock_guard lock(mutex);
            for (const Entry& e : entries)
                if (e.hash == hash && e.text == text) return e.record;
        }
        Record record = read(text);
        const std::lock_guard lock(mutex);
        if (entries.size() >= kKept) entries.erase(entries.begin());
        entries.push_back({hash, text, record});
        return record;
    }

  private:
    static constexpr size_t kKept = 4;
    struct Entry {
        size_t hash;
        std::string text;
        Record record;
    };
    std::mutex mutex;
    std::vector<Entry> entries;
};

template <class Record>
Record ReadRemembered(const std::string& text, Record (*read)(std::string_view)) {
    static Remembered<Record> memory;
    return memory.Read(text, read);
}

template <class Record>
bool LoadOne(Record& into, const std::filesystem::path& dir, std::string_view name,
             Record (*read)(std::string_view)) {
    try {
        into = ReadRemembered(ReadCatalogText(dir, name), read);
        return true;
    } catch (const std::exception& e) {
        ps::log::Error("The catalog " + (dir / name).string() + " cannot be read: " + e.what());
        return false;
    }
}

}  // namespace

std::string ReadCatalogText(const std::filesystem::path& catalogDir, std::string_view name) {
    const auto path = catalogDir / name;
    FileText read = ReadRegularFile(path, kMaxCatalogBytes);
    // A missing file is told apart from one that exists but cannot be read, so the log shows which
    // it was.
    if (read.missing) throw std::runtime_error("cannot open " + path.string());
    if (!read) throw std::runtime_error("cannot read " + read.error);
    return std::move(read.text);
}

Data::Config::GameData ReadGameDataRemembered(const std::string& text) {
    return ReadRemembered(text, Data::Config::ReadGameData);
}

bool LoadCatalogFiles(GameDataAssets& assets, const std::filesystem::path& catalogDir) {
    bool all = LoadOne(assets.gameData, catalogDir, kLevelCatalogFile, Data::Config::ReadGameData);
    // Runs even when the level file failed, so the version is filled in either way.
    if (assets.gameData.VersionId.empty()) assets.gameData.VersionId = POWERSPIRE_LEVELS_VERSION;
    // The &= operator still makes the call after an earlier failure, where && would skip the
    // remaining catalogs.
    all &= LoadOne(assets.shopData, catalogDir, kShopCatalogFile, Data::Config::ReadShopData);
    all &= LoadOne(assets.challengeData, catalogDir, kChallengeCatalogFile, Data::Config::ReadChallengeData);
    all &= LoadOne(assets.castleData, catalogDir, kCastleCatalogFile, ReadCastleSOData);
    return all;
}

}  // namespace ps
