#pragma once
// The poses of the animator states, read from assets/templates/poses.json. Each channel of a pose
// (an angle, a lift, the scale...) is a sum of terms over the state's phase t (0..1); a term is its
// factor `k` times every shaping it names:
//
//     {"k": 38, "wave": 1}                      38·sin(2π·t)
//     {"k": 0.25, "ramp": [0.3, 0.45], "fall": [0.6, 1]}   0.25 · rises over 0.3..0.45 · falls over 0.6..1
//     {"k": 0.7, "arc": 0.5}                    0.7·sin(π·min(t/0.5, 1))
//
// A "swing" drives the arms, body and legs through a blow (wind back, strike, recover), repeated
// `repeat` times over the state. States the table does not name rest.
//
//     const auto poses = ps::LoadPoseTable(assetsDir / "templates" / "poses.json");
//     FigurePoseValues now = PoseOf(*poses, "Run", phase, loops, seed);
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

/// One frame's pose: angles in degrees (positive turns a right-facing limb forward), offsets in
/// world units.
struct FigurePoseValues {
    float torso = 0, head = 0, armL = 0, armR = 0, legL = 0, legR = 0;
    float liftX = 0, liftY = 0;  ///< of the whole figure
    float spin = 0;              ///< of the whole figure
    float scale = 1;             ///< of the whole figure
    float lid = 0;               ///< chest lid opening
    float spikes = 0;            ///< 0 hidden .. 1 fully out
    float cage = 0;              ///< 0 closed .. 1 lifted away
};

struct PoseTerm {
    float k = 1;
    float wave = 0;           ///< × sin(2π·wave·t); 0: no wave
    bool seeded = false;      ///< the wave starts at the figure's seed (t + seed)
    bool absolute = false;    ///< the wave's magnitude (a hop)
    float arc = 0;            ///< × sin(π·clamp(t / arc)); 0: none
    std::vector<float> ramp;  ///< [from, to]: × 0 → 1 over that span, smoothed
    std::vector<float> fall;  ///< [from, to]: × 1 → 0 over that span, smoothed
    bool time = false;        ///< × t
    bool progress = false;    ///< × min(1, finished loops + t)
    bool looped = false;      ///< × 1 once a loop has finished, else 0

    static constexpr auto Fields() {
        return std::tuple{json::Field{"k", &PoseTerm::k},
                          json::Field{"wave", &PoseTerm::wave},
                          json::Field{"seeded", &PoseTerm::seeded},
                          json::Field{"absolute", &PoseTerm::absolute},
                          json::Field{"arc", &PoseTerm::arc},
                          json::Field{"ramp", &PoseTerm::ramp},
                          json::Field{"fall", &PoseTerm::fall},
                          json::Field{"time", &PoseTerm::time},
                          json::Field{"progress", &PoseTerm::progress},
                          json::Field{"looped", &PoseTerm::looped}};
    }
};

/// A blow of the weapon arm: wound back to `windBack` degrees until just before `strike`, swung
/// through to `through` at `strike`, recovered by the end.
struct PoseSwing {
    float strike = 0;  ///< 0: no swing
    float windBack = 0;
    float through = 0;
    int32_t repeat = 1;  ///< blows over the state

    static constexpr auto Fields() {
        return std::tuple{
            json::Field{"strike", &PoseSwing::strike}, json::Field{"windBack", &PoseSwing::windBack},
            json::Field{"through", &PoseSwing::through}, json::Field{"repeat", &PoseSwing::repeat}};
    }
};

using PoseChannel = std::vector<PoseTerm>;

struct PoseDef {
    std::vector<std::string> states;
    PoseSwing swing;
    PoseChannel torso, head, armL, armR, legL, legR, liftX, liftY, spin, scale, lid, spikes, cage;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"states", &PoseDef::states}, json::Field{"swing", &PoseDef::swing},
                          json::Field{"torso", &PoseDef::torso},   json::Field{"head", &PoseDef::head},
                          json::Field{"armL", &PoseDef::armL},     json::Field{"armR", &PoseDef::armR},
                          json::Field{"legL", &PoseDef::legL},     json::Field{"legR", &PoseDef::legR},
                          json::Field{"liftX", &PoseDef::liftX},   json::Field{"liftY", &PoseDef::liftY},
                          json::Field{"spin", &PoseDef::spin},     json::Field{"scale", &PoseDef::scale},
                          json::Field{"lid", &PoseDef::lid},       json::Field{"spikes", &PoseDef::spikes},
                          json::Field{"cage", &PoseDef::cage}};
    }
};

/// The poses by state name.
class PoseTable {
  public:
    explicit PoseTable(std::vector<PoseDef> poses);

    /// The pose of `state` at `phase`; `loops` counts finished loops of the state, `seed` varies
    /// the motion between figures. A state without a pose rests.
    FigurePoseValues Of(std::string_view state, float phase, float loops, float seed) const;

  private:
    std::vector<PoseDef> poses;
    std::map<std::string, size_t, std::less<>> byState;
};

/// Reads {"poses": [...]} from `path`. Throws std::runtime_error naming the file, the member path and
/// the reason for a missing or malformed file, a pose without states, a state given twice, a ramp or
/// fall that is not [from, to] with from < to, an arc or strike outside 0..1 or a repeat outside 1..12.
std::shared_ptr<const PoseTable> LoadPoseTable(const std::filesystem::path& path);

/// The pose of `state` in `poses` (see PoseTable::Of).
inline FigurePoseValues PoseOf(const ps::PoseTable& poses, std::string_view state, float phase, float loops,
                               float seed) {
    return poses.Of(state, phase, loops, seed);
}

}  // namespace ps
