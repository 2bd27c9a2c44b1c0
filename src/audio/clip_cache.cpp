#include "audio/clip_cache.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace ps {

namespace ClipCache {
namespace {

// Eight characters without a terminating zero, so sizeof gives exactly the bytes written and
// compared.
constexpr char kMagic[8] = {'P', 'S', 'C', 'L', 'I', 'P', 'S', '1'};
// Far above any clip the game makes: a larger count or length marks the file as broken.
constexpr uint32_t kMaxClips = 4096;
constexpr uint32_t kMaxNameBytes = 256;
// 2^26 is 67,108,864 samples counted over all channels, so a stereo clip may have half that many
// frames.
constexpr uint64_t kMaxSamples = uint64_t{1} << 26;

/// Reads what a file holds, checking each length before it is used.
class Reader {
  public:
    // Keeps a reference, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : data(bytes) {}
    bool Bytes(void* out, size_t n) {
        // Comparing with the bytes left, instead of adding n to pos, cannot overflow on a huge n.
        // With 10 bytes and pos at 8, a request for 3 fails and pos stays at 8.
        if (n > data.size() - pos) return false;
        std::memcpy(out, data.data() + pos, n);
        pos += n;
        return true;
    }
    template <class T>
    bool Value(T& out) {
        return Bytes(&out, sizeof out);
    }
    bool AtEnd() const { return pos == data.size(); }

  private:
    const std::string& data;
    size_t pos = 0;
};

// Copies the object's bytes as they are, so T must be a plain fixed-width number, and the type
// written must match the one Load reads.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string_view BuildKey() {
#ifdef POWERSPIRE_CLIP_SOURCES_HASH
    // Builds without this macro all share the fixed key below and so accept one another's files.
    return POWERSPIRE_CLIP_SOURCES_HASH;
#else
    return "unversioned";
#endif
}

std::optional<std::vector<ps::ClipPtr>> Load(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated; the cap for the whole file is 134,217,728 bytes.
    if (ec || size > kMaxSamples * 2) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;

    Reader r(bytes);
    char magic[sizeof kMagic];
    uint32_t keyBytes = 0, count = 0;
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
    // Comparing lengths first means the string below is never larger than the expected key,
    // whatever the file claims.
    if (!r.Value(keyBytes) || keyBytes != key.size()) return std::nullopt;
    std::string stored(keyBytes, '\0');
    if (!r.Bytes(stored.data(), keyBytes) || stored != key) return std::nullopt;
    if (!r.Value(count) || count > kMaxClips) return std::nullopt;
    std::vector<ps::ClipPtr> clips;
    clips.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameBytes = 0;
        int32_t rate = 0, channels = 0;
        uint64_t samples = 0;
        if (!r.Value(nameBytes) || nameBytes > kMaxNameBytes) return std::nullopt;
        std::string name(nameBytes, '\0');
        if (!r.Bytes(name.data(), nameBytes) || !r.Value(rate) || !r.Value(channels) || !r.Value(samples))
            return std::nullopt;
        // The channel test comes before the modulo, so a zero never divides. Samples count all
        // channels together: 7 samples with 2 channels would leave half a frame and are refused.
        if (rate <= 0 || (channels != 1 && channels != 2) || samples > kMaxSamples || samples % channels != 0)
            return std::nullopt;
        std::vector<int16_t> pcm(static_cast<size_t>(samples));
        if (!r.Bytes(pcm.data(), pcm.size() * sizeof(int16_t))) return std::nullopt;
        clips.push_back(
            std::make_shared<const ps::AudioClip>(std::move(name), std::move(pcm), rate, channels));
    }
    // Leftover bytes mean the file is not what Save writes.
    if (!r.AtEnd()) return std::nullopt;
    return clips;
}

bool Save(const std::filesystem::path& file, std::string_view key, const std::vector<ps::ClipPtr>& clips) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, static_cast<uint32_t>(key.size()));
    out.append(key);
    Put(out, static_cast<uint32_t>(clips.size()));
    for (const ps::ClipPtr& clip : clips) {
        Put(out, static_cast<uint32_t>(clip->Name().size()));
        out.append(clip->Name());
        Put(out, static_cast<int32_t>(clip->SampleRate()));
        Put(out, static_cast<int32_t>(clip->Channels()));
        Put(out, static_cast<uint64_t>(clip->Samples().size()));
        out.append(reinterpret_cast<const char*>(clip->Samples().data()),
                   clip->Samples().size() * sizeof(int16_t));
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows can refuse to rename
        // an open file. The flush brings out write errors while the old cache is still in place.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush()) {
            ps::log::Warning("The audio clip cache " + temp.string() + " cannot be written");
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Only a completely written temporary file gets here, so a failed write leaves the previous
    // cache untouched.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        ps::log::Warning("The audio clip cache " + file.string() + " cannot be replaced: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace ClipCache

}  // namespace ps
