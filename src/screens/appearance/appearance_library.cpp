#include "screens/appearance/appearance_library.h"

#include <stdexcept>

#include "platform/files/data_dir.h"

namespace ps {

std::shared_ptr<const SkinDictionary> LoadSkinDictionary(const std::filesystem::path& path) {
    const json::Json doc = figure_file::ReadDocument(path);
    auto dictionary = std::make_shared<SkinDictionary>();
    dictionary->collections = figure_file::ReadMember<std::vector<SkinData>>(doc, "collections", path);
    for (size_t i = 0; i < dictionary->collections.size(); ++i)
        if (dictionary->collections[i].skinName.empty())
            throw std::runtime_error(path.string() + ": collections[" + std::to_string(i) +
                                     "].skinName is empty");
    return dictionary;
}

const FigureMaterial* AppearanceLibrary::Material(std::string_view name) const {
    for (const FigureMaterial& m : materials)
        if (m.name == name) return &m;
    return nullptr;
}

const EquipmentLook* AppearanceLibrary::WeaponLook(std::string_view weaponId) const {
    for (const EquipmentLook& e : hero.equipments)
        if (e.Id == weaponId) return &e;
    return nullptr;
}

// "Default" counts as armor even without an entry in the art, so it never gets as far as the
// weapon test. Other ids that are not skins dereference figures.art, which must be set by then.
std::optional<EquipmentKind> AppearanceLibrary::KindOf(std::string_view itemId) const {
    if (itemId.empty()) return std::nullopt;
    if (skins)
        for (const SkinData& s : skins->collections)
            if (s.skinName == itemId) return EquipmentKind::Skin;
    if (itemId == "Default" || figures.art->Armor(itemId)) return EquipmentKind::Armor;
    if (WeaponLook(itemId)) return EquipmentKind::Weapon;
    return std::nullopt;
}

std::shared_ptr<const AppearanceLibrary> AppearanceLibrary::Load(const std::filesystem::path& assetsDir) {
    auto library = std::make_shared<AppearanceLibrary>();
    library->figures = figure_file::LoadFigureAssets(assetsDir);
    library->skins = LoadSkinDictionary(assetsDir / "catalog" / "skins.json");

    const std::filesystem::path path = assetsDir / "templates" / "equipment.json";
    const json::Json doc = figure_file::ReadDocument(path);
    const auto heroId = figure_file::ReadMember<std::string>(doc, "hero", path);
    bool found = false;
    // There is no break, so if two templates share the id the last one wins. The template is
    // copied because the loaded list ends with the loop.
    for (const HeroTemplate& hero : LoadHeroTemplates(assetsDir / "templates" / "heroes.json"))
        if (hero.Id == heroId) library->hero = hero, found = true;
    if (!found) throw std::runtime_error(path.string() + ": hero: \"" + heroId + "\" is not a hero template");
    library->heroAnimator =
        figure_file::LoadAnimator(assetsDir, figure_file::ReadMember<std::string>(doc, "animator", path));
    if (!doc.contains("materials") || !doc.at("materials").is_array())
        throw std::runtime_error(path.string() + ": the member \"materials\" is missing or not a list");
    const json::Json& materials = doc.at("materials");
    for (size_t i = 0; i < materials.size(); ++i) {
        FigureMaterial m =
            ReadFigureMaterial(materials[i], path.string() + ": materials[" + std::to_string(i) + "]");
        // Material() sees only the entries read so far, so a repeated name is reported at the
        // index of its second use.
        if (library->Material(m.name))
            throw std::runtime_error(path.string() + ": materials[" + std::to_string(i) + "].name \"" +
                                     m.name + "\" is given twice");
        library->materials.push_back(std::move(m));
    }
    library->weaponTypes = figure_file::ReadMember<std::map<std::string, int32_t>>(doc, "weaponTypes", path);
    // The type ends up as the animator's "WeaponType" parameter; a weapon missing from this map is
    // given 0 in DressHero.
    for (const auto& [id, type] : library->weaponTypes)
        if (type < 0 || type > 2)
            throw std::runtime_error(path.string() + ": weaponTypes." + id + " must be 0, 1 or 2");
    return library;
}

const AppearanceLibrary& AppearanceLibrary::Default() {
    // Initialised once, even with several threads calling. If Load throws, the static stays unset
    // and the next call tries again.
    static const std::shared_ptr<const AppearanceLibrary> library = Load(ResolveAssetsDir());
    return *library;
}

}  // namespace ps
