// Dressing the hero: previews undone by showing the model again, choices recorded, the skin's
// material on every piece, and a look for every item of the shop catalog.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "battle/controllers/character.h"
#include "battle/looks/figure_paint.h"
#include "battle/templates/figure_template_file.h"
#include "battle/templates/hero_templates.h"
#include "model/shop_data.h"
#include "platform/anim/animator.h"
#include "platform/core/object_pool.h"
#include "platform/files/data_dir.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/text.h"
#include "screens/appearance/appearance_library.h"
#include "screens/appearance/bind_material_with_skin.h"
#include "screens/appearance/bind_text_color_with_skin.h"
#include "screens/appearance/character_appearance.h"
#include "screens/widgets/equipment_picture.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

// Dresses a hero through its CharacterAppearance and checks the result on the scene itself: which
// pieces are active and what colour their shapes have. The fixture loads the real appearance
// library and builds one dressed hero; its helpers read back what is shown or work out the colour
// a skin's material should give. Tests either record a choice in the player data or call the Try
// and Set methods on the hero, then compare the visible look with the record. The last tests cover
// the whole shop catalog, the equipment pictures and a battle hero spawned from its prefab.
ps::FigureModel::Paint SlotPaint(ps::PaletteSlot slot) {
    ps::FigureModel::Paint paint;
    paint.slot = static_cast<int>(slot);
    return paint;
}

// Builds the hero under a holder object once per test and keeps raw pointers to it. The scene owns
// those objects, so the pointers are good as long as the test's scene lives. The library is held
// here as a shared pointer because the hero, the binders and the pictures are built from it.
class AppearanceTest : public ps::test::WidgetScene {
  protected:
    AppearanceTest() : library(ps::AppearanceLibrary::Load(ps::ResolveAssetsDir())) {
        holder = &runner.scene().CreateObject("Holder");
        hero = &ps::BuildDressedHero(holder->transform(), *library, "Hero");
        look = hero->GetComponent<ps::CharacterAppearance>();
    }

    // An armor counts as shown as soon as one of its pieces is visible, and several visible pieces
    // still give one id. Visibility is taken through the whole hierarchy, so a hidden hero shows
    // nothing.
    std::set<std::string> ShownArmors() const {
        std::set<std::string> shown;
        for (const ps::ArmorSet& set : look->armorSets)
            for (ps::FigurePaint* piece : set.armorPieces)
                if (piece->gameObject().activeInHierarchy()) shown.insert(set.armorId);
        return shown;
    }
    // Lists all visible weapons, not just the first, so that comparing with a set of one id also
    // proves that the others are hidden.
    std::set<std::string> ShownWeapons() const {
        std::set<std::string> shown;
        for (const ps::Weapon& w : look->weapons)
            if (w.weapon->gameObject().activeInHierarchy()) shown.insert(w.weaponId);
        return shown;
    }
    /// The shirt colour (the body's first primary-painted shape).
    ps::Color Shirt() const { return PaintedIn(*look->renderer.front(), ps::PaletteSlot::Primary); }
    // Returns the current colour of the first shape whose fill names the slot. When there is none
    // the test is marked failed but goes on with a default colour.
    static ps::Color PaintedIn(const ps::FigurePaint& paint, ps::PaletteSlot slot) {
        for (const auto& e : paint.entries)
            if (e.fill.slot == static_cast<int>(slot)) return e.shape->color();
        ADD_FAILURE() << "no shape in that slot";
        return {};
    }
    // The reference points into the hero's own weapon list. An unknown id throws, which fails the
    // test instead of comparing with a wrong weapon.
    const ps::Weapon& WeaponNamed(const std::string& id) const {
        for (const ps::Weapon& w : look->weapons)
            if (w.weaponId == id) return w;
        throw std::runtime_error("no weapon " + id);
    }
    // The expected colour of a slot: the skin's material applied to the palette of the piece
    // itself. The palette is passed in because a material is painted over each piece's own
    // colours, so an axe and a spear need not come out alike.
    ps::Color MaterialColor(const std::string& skin, ps::PaletteSlot slot,
                            const ps::FigurePalette& own) const {
        const ps::FigureMaterial* m = look->MaterialOf(skin);
        EXPECT_NE(m, nullptr) << skin;
        return m->Paint(SlotPaint(slot), own);
    }

    std::shared_ptr<const ps::AppearanceLibrary> library;
    ps::GameObject* holder = nullptr;
    ps::GameObject* hero = nullptr;
    ps::CharacterAppearance* look = nullptr;
};

// Exact comparison without tolerance, so an expected value has to come from the same palette or
// material calculation as the painted one.
bool Same(ps::Color a, ps::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(AppearanceTest, APreviewLastsUntilTheModelIsShownAgain) {
    data->ChangeSkin("Knight");
    data->ChangeArmor("Chain");
    data->ChangeWeapon("Axe", 2);
    // Hiding and showing the model makes it dress from the record, which gives the starting look
    // that the previews below are measured against.
    hero->SetActive(false);
    hero->SetActive(true);
    const ps::Color knight = Shirt();
    EXPECT_EQ(ShownArmors(), std::set<std::string>{"Chain"});
    EXPECT_EQ(ShownWeapons(), std::set<std::string>{"Axe"});

    // The Try methods change only what is visible. The record still says Knight, Chain and Axe,
    // and that is what the hero returns to.
    look->TrySkinByString("Ninja");
    look->TryArmor("Plate");
    look->TryWeapon("Katana");
    EXPECT_FALSE(Same(Shirt(), knight));
    EXPECT_EQ(ShownArmors(), std::set<std::string>{"Plate"});
    EXPECT_EQ(ShownWeapons(), std::set<std::string>{"Katana"});
    EXPECT_EQ(data->PlayerSelectedSkin(), "Knight") << "a preview records nothing";

    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_TRUE(Same(Shirt(), knight));
    EXPECT_EQ(ShownArmors(), std::set<std::string>{"Chain"});
    EXPECT_EQ(ShownWeapons(), std::set<std::string>{"Axe"});
    // The animator must follow the weapon back as well: 2 is the type recorded with the Axe above,
    // not a value read from the Katana.
    EXPECT_EQ(look->characterAnimator->GetFloat("WeaponType"), 2);
}

TEST_F(AppearanceTest, ChoicesAreRecordedAndUnknownIdsHandledAsTheyShould) {
    int skinEvents = 0;
    // Counts notifications, so the check below catches both a missing event and a choice that is
    // announced twice.
    data->onSelectSkin.Add([&] { ++skinEvents; });
    look->SetSkinByString("Robot");
    EXPECT_EQ(data->PlayerSelectedSkin(), "Robot");
    EXPECT_EQ(skinEvents, 1);

    // An armor without a set hides every piece and is still recorded.
    look->SetArmor("Plate");
    // Plate is put on first so that there is something to hide. Otherwise an empty result could
    // also mean that no armor had ever been shown.
    look->SetArmor("Cardboard");
    EXPECT_TRUE(ShownArmors().empty());
    EXPECT_EQ(data->PlayerSelectedArmor(), "Cardboard");
    look->RemoveArmor();
    EXPECT_EQ(data->PlayerSelectedArmor(), "Default");

    // A weapon without a model hides them all and leaves the record alone.
    look->SetWeapon("Katana");
    EXPECT_EQ(data->PlayerSelectedWeapon(), "Katana");
    // The weapon's type is recorded along with its id and has to agree with the one on the hero's
    // model list.
    EXPECT_EQ(data->PlayerSelectedWeaponType(), WeaponNamed("Katana").weaponType);
    look->SetWeapon("Banana");
    // Unlike an armor, an unknown weapon is not recorded: nothing is in the hero's hand, yet
    // Katana is still the stored choice.
    EXPECT_TRUE(ShownWeapons().empty());
    EXPECT_EQ(data->PlayerSelectedWeapon(), "Katana");
    look->SetWeapon("Hammer");
    EXPECT_EQ(data->PlayerSelectedWeaponType(), 2);
    look->RemoveWeapon();
    EXPECT_EQ(data->PlayerSelectedWeapon(), "Default");
    // Having no weapon is itself a model: removing the Hammer shows the one called Default, where
    // an unknown id shows none.
    EXPECT_EQ(ShownWeapons(), std::set<std::string>{"Default"});
    look->SetDefaultSkin();
    EXPECT_EQ(data->PlayerSelectedSkin(), "Default");
}

TEST_F(AppearanceTest, TheSkinMaterialReachesTheShownWeaponAndAnUnknownSkinHasNone) {
    // The weapon is shown first and the skin changed after it, so the colour can only be right if
    // a skin change repaints a weapon already in hand. The Spear below takes the opposite order.
    look->TryWeapon("Axe");
    look->TrySkinByString("Zombie");
    const ps::Weapon& axe = WeaponNamed("Axe");
    EXPECT_TRUE(Same(PaintedIn(*axe.weapon, ps::PaletteSlot::Weapon),
                     MaterialColor("Zombie", ps::PaletteSlot::Weapon, axe.weapon->own)));
    // Shown after the skin changed: still in the current material.
    look->TryWeapon("Spear");
    const ps::Weapon& spear = WeaponNamed("Spear");
    EXPECT_TRUE(Same(PaintedIn(*spear.weapon, ps::PaletteSlot::Weapon),
                     MaterialColor("Zombie", ps::PaletteSlot::Weapon, spear.weapon->own)));
    // Armor pieces, shown or not, wear it too.
    const ps::FigurePaint& plate = *look->armorSets.front().armorPieces.front();
    EXPECT_TRUE(Same(plate.entries.front().shape->color(),
                     look->MaterialOf("Zombie")->Paint(plate.entries.front().fill, plate.own)));

    // Mummy has no material here. The current one is then null rather than left at Zombie, and the
    // shirt falls back to the body's own primary colour.
    look->TrySkinByString("Mummy");
    EXPECT_EQ(look->currentMat, nullptr);
    EXPECT_TRUE(Same(Shirt(), look->renderer.front()->own[static_cast<size_t>(ps::PaletteSlot::Primary)]));
}

TEST_F(AppearanceTest, BindersFollowTheSelectedSkin) {
    ps::ui::Text* label = nullptr;
    ps::BindMaterialWithSkin* bound = nullptr;
    Element("Label", {}, {200, 80}, [&](ps::GameObject& o) {
        label = &o.AddComponent<ps::ui::Text>();
        o.AddComponent<ps::BindTextColorWithSkin>().library = library.get();
    });
    // A bare model with a single primary shape. It borrows the hero's palette, so that there is a
    // real colour for the material to work on.
    runner.scene().CreateObject("Model", nullptr, [&](ps::GameObject& o) {
        ps::FigurePaint& paint = o.AddComponent<ps::FigurePaint>();
        paint.own = look->renderer.front()->own;
        paint.entries.push_back(
            {&o.AddComponent<ps::ShapeRenderer>(), SlotPaint(ps::PaletteSlot::Primary), {}});
        bound = &o.AddComponent<ps::BindMaterialWithSkin>();
        bound->library = library.get();
    });
    // Both objects already exist and are not shown again, so they can only pass by reacting to the
    // change in the player data.
    data->ChangeSkin("Pirate");
    EXPECT_TRUE(Same(label->color(), library->skins->GetPrimaryColor("Pirate")));
    EXPECT_TRUE(Same(bound->paint()->entries.front().shape->color(),
                     MaterialColor("Pirate", ps::PaletteSlot::Primary, bound->paint()->own)));
    data->ChangeSkin("Mummy");
    // For a skin the library does not know, the text turns black instead of keeping the Pirate
    // colour.
    EXPECT_TRUE(Same(label->color(), ps::Color::Black()));
}

TEST_F(AppearanceTest, EveryCatalogItemHasItsOwnLookAndPicture) {
    const auto shopPath = ps::ResolveAssetsDir() / "catalog" / "shop.json";
    // The catalog file is wrapped in an object under the key "shop", because ReadMember reads a
    // named member and not a whole document.
    const auto shop = figure_file::ReadMember<Data::Config::ShopData>(
        ps::json::Json{{"shop", figure_file::ReadDocument(shopPath)}}, "shop", shopPath);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(shop.Skins.empty());
    // A tuple gives the colour an ordering, which std::set needs. Alpha is left out, so two looks
    // that differ only in transparency count as the same.
    auto key = [](ps::Color c) { return std::tuple{c.r, c.g, c.b}; };
    std::set<std::tuple<float, float, float>> shirts;
    for (const auto& skin : shop.Skins) {
        ASSERT_NE(look->MaterialOf(skin.Id), nullptr) << skin.Id;
        look->TrySkinByString(skin.Id);
        // insert reports false when the colour is already there, so a skin whose shirt matches an
        // earlier one fails here under its own id.
        EXPECT_TRUE(shirts.insert(key(Shirt())).second) << skin.Id << " looks like another skin";
    }
    std::set<std::tuple<float, float, float>> armors;
    for (const auto& armor : shop.Armors) {
        // Default is the state without a bought armor, so no art is demanded for it.
        if (armor.Id == "Default") continue;
        const ps::FigureArmor* art = library->figures.art->Armor(armor.Id);
        ASSERT_NE(art, nullptr) << armor.Id;
        EXPECT_FALSE(art->model.shapes.empty()) << armor.Id;
        EXPECT_TRUE(armors.insert(key(art->armor)).second) << armor.Id << " looks like another armor";
    }
    // Weapons are told apart by shape and not by colour, since the skin's material repaints them.
    std::set<WeaponShape> shapes;
    for (const auto& weapon : shop.Weapons) {
        const EquipmentLook* w = library->WeaponLook(weapon.Id);
        ASSERT_NE(w, nullptr) << weapon.Id;
        EXPECT_TRUE(shapes.insert(w->shape).second) << weapon.Id << " shares its silhouette";
        EXPECT_TRUE(library->weaponTypes.contains(weapon.Id)) << weapon.Id;
    }
    // Each kind draws a picture.
    const std::pair<std::vector<std::string>, ps::EquipmentKind> kinds[] = {
        {{"Ninja", "Default"}, ps::EquipmentKind::Skin},
        {{"Dragon", "Default"}, ps::EquipmentKind::Armor},
        {{"Trident", "sword05"}, ps::EquipmentKind::Weapon}};
    for (const auto& [ids, itemKind] : kinds)
        for (const std::string& id : ids) {
            // A plain copy, because not every compiler lets a lambda capture a structured binding
            // such as itemKind.
            const ps::EquipmentKind kind = itemKind;
            ps::EquipmentPicture* picture = nullptr;
            Element("Picture " + id, {}, {200, 200},
                    [&](ps::GameObject& o) { picture = &ps::AddEquipmentPicture(o, id, kind); });
            EXPECT_NE(picture->figure(), nullptr) << id;
            EXPECT_EQ(picture->kind(), kind) << id;
        }
    // An id nobody draws, and clearing a picture, show nothing.
    ps::EquipmentPicture* picture = nullptr;
    // No kind is given, so the picture has to find it from the id. The list above passes it
    // because Default names both a skin and an armor.
    Element("Picture", {}, {200, 200},
            [&](ps::GameObject& o) { picture = &ps::AddEquipmentPicture(o, "Katana"); });
    EXPECT_EQ(picture->kind(), ps::EquipmentKind::Weapon);
    // An unknown id must clear the figure and the kind together, and the same picture must still
    // accept a known id afterwards.
    picture->SetItem("Spoon");
    EXPECT_EQ(picture->figure(), nullptr);
    EXPECT_FALSE(picture->kind().has_value());
    picture->SetItem("Ninja");
    EXPECT_EQ(picture->kind(), ps::EquipmentKind::Skin);
    picture->SetItem("");
    EXPECT_EQ(picture->figure(), nullptr);
}

// The battle hero, dressed on its prefab, wears the recorded choice whenever it is spawned.
TEST_F(AppearanceTest, TheBattleHeroWearsTheRecordedChoice) {
    // Recorded before the hero exists, so what it wears can only have been picked up from the
    // record.
    data->ChangeSkin("Astronaut");
    data->ChangeArmor("Dragon");
    data->ChangeWeapon("Spear", 1);
    const std::vector<ps::Prefab> heroes = LoadHeroPrefabs(
        ps::ResolveAssetsDir(), [this](ps::GameObject& root) { ps::DressBattleHero(root, *library); });
    ps::GameObject& fighter = runner.engine().pool().Spawn(heroes.front(), {}, {});
    auto* dress = fighter.GetComponent<ps::CharacterAppearance>();
    ASSERT_NE(dress, nullptr);
    // Each equipment of the character needs a counterpart to dress, or the hero could fight with a
    // weapon that the appearance cannot show or hide.
    EXPECT_EQ(dress->weapons.size(), fighter.GetComponent<Character>()->equipments.size());
    std::set<std::string> armors, weapons;
    for (const ps::ArmorSet& set : dress->armorSets)
        if (set.armorPieces.front()->gameObject().activeInHierarchy()) armors.insert(set.armorId);
    for (const ps::Weapon& w : dress->weapons)
        if (w.weapon->gameObject().activeInHierarchy()) weapons.insert(w.weaponId);
    EXPECT_EQ(armors, std::set<std::string>{"Dragon"});
    EXPECT_EQ(weapons, std::set<std::string>{"Spear"});
    // Compares pointers: the spawned hero uses the library's material for the skin and not merely
    // an equal colour.
    EXPECT_EQ(dress->currentMat, dress->MaterialOf("Astronaut"));
}

}  // namespace
