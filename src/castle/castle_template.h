#pragma once
// The castle and its figures as authored in assets/templates/castle.json: three towers of floors
// with their slots, the waiting spots, the hero's spot, the gold spawn points, the end point, the
// colours, and the three figure looks.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "battle/looks/figure_look.h"
#include "platform/json/json_record.h"

namespace ps {

struct CastlePoint {
    float x = 0;
    float y = 0;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"x", &CastlePoint::x}, json::Field{"y", &CastlePoint::y}};
    }
};

/// Where floor i of the castle stands: its tower (0 left, 1 middle, 2 right) and storey.
struct CastleFloorPlace {
    int tower = 0;
    int storey = 0;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"tower", &CastleFloorPlace::tower},
                          json::Field{"storey", &CastleFloorPlace::storey}};
    }
};

struct CastleColors {
    std::string wall = "#C9B79C";
    std::string wallDark = "#8E7B63";
    std::string room = "#F3E3C3";
    std::string roof = "#C4473A";
    std::string base = "#7D8A99";
    std::string ground = "#6DBE5A";
    std::string locked = "#2A2F45E6";
    std::string banner = "#3A86FF";
    std::string gold = "#FFD166";

    static constexpr auto Fields() {
        return std::tuple{
            json::Field{"wall", &CastleColors::wall},     json::Field{"wallDark", &CastleColors::wallDark},
            json::Field{"room", &CastleColors::room},     json::Field{"roof", &CastleColors::roof},
            json::Field{"base", &CastleColors::base},     json::Field{"ground", &CastleColors::ground},
            json::Field{"locked", &CastleColors::locked}, json::Field{"banner", &CastleColors::banner},
            json::Field{"gold", &CastleColors::gold}};
    }
};

struct CastleTemplate {
    std::string Id = "Castle";
    float floorWidth = 7.6f;
    float floorHeight = 3.4f;
    float baseHeight = 3;                  ///< the plinth the towers stand on
    std::vector<float> towerX;             ///< centre of each tower
    std::vector<CastleFloorPlace> floors;  ///< in floor order
    std::vector<float> femaleSlots;        ///< x of the ally slots from a floor's centre
    std::vector<float> blackManSlots;
    float characterSlot = -3;
    std::vector<CastlePoint> femaleWaiting;
    std::vector<CastlePoint> blackManWaiting;
    CastlePoint heroSpot;
    std::vector<CastlePoint> goldSpawn;  ///< one per tower
    CastlePoint endPoint;
    CastleColors colors;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"Id", &CastleTemplate::Id},
                          json::Field{"floorWidth", &CastleTemplate::floorWidth},
                          json::Field{"floorHeight", &CastleTemplate::floorHeight},
                          json::Field{"baseHeight", &CastleTemplate::baseHeight},
                          json::Field{"towerX", &CastleTemplate::towerX},
                          json::Field{"floors", &CastleTemplate::floors},
                          json::Field{"femaleSlots", &CastleTemplate::femaleSlots},
                          json::Field{"blackManSlots", &CastleTemplate::blackManSlots},
                          json::Field{"characterSlot", &CastleTemplate::characterSlot},
                          json::Field{"femaleWaiting", &CastleTemplate::femaleWaiting},
                          json::Field{"blackManWaiting", &CastleTemplate::blackManWaiting},
                          json::Field{"heroSpot", &CastleTemplate::heroSpot},
                          json::Field{"goldSpawn", &CastleTemplate::goldSpawn},
                          json::Field{"endPoint", &CastleTemplate::endPoint},
                          json::Field{"colors", &CastleTemplate::colors}};
    }
};

struct CastleFigureTemplate {
    std::string Id;
    FigureLook look;
    bool goldIcon = false;  ///< a coin above the head when it produces gold

    static constexpr auto Fields() {
        return std::tuple{json::Field{"Id", &CastleFigureTemplate::Id},
                          json::Field{"look", &CastleFigureTemplate::look},
                          json::Field{"goldIcon", &CastleFigureTemplate::goldIcon}};
    }
};

struct CastleTemplateFile {
    CastleTemplate castle;
    std::string animator = "castle_figure";
    CastleFigureTemplate hero;
    CastleFigureTemplate ally;
    CastleFigureTemplate collector;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"castle", &CastleTemplateFile::castle},
                          json::Field{"animator", &CastleTemplateFile::animator},
                          json::Field{"hero", &CastleTemplateFile::hero},
                          json::Field{"ally", &CastleTemplateFile::ally},
                          json::Field{"collector", &CastleTemplateFile::collector}};
    }
};

/// Reads and checks the file; throws std::runtime_error naming the file and the member.
CastleTemplateFile LoadCastleTemplateFile(const std::filesystem::path& path);

}  // namespace ps
