/*
 * Gives each asset file a compile-time name and gathers the names into one array that can be
 * walked. A member is named after the file alone, without its folder: the dot becomes two
 * underscores and a hyphen one, so project.tiled-project is project__tiled_project. Adding a file
 * takes three steps that belong together: the constant, its entry in allFiles and the array's
 * size. Too many entries for the size do not compile, but too few do, and leave empty views at the
 * end. The array has to stay below the constants, since its initializer can only use members
 * already declared.
 */
#pragma once

#include <array>
#include <string_view>

// The game's 105 asset files by name, relative to the application's folder. Nothing reads these to
// load an asset: each loader spells its own path; the list documents what the manifest must hold.
class AssetPaths {
public:
    // Nothing here depends on an object: the members are static and constexpr, so they are read
    // through the class name, and the header can be included in many places without a second
    // definition.
    AssetPaths() = delete;

    // The views point at string literals, so they stay valid for the whole run and may be kept or
    // copied freely. Each covers its whole literal, which means data() is also zero-terminated
    // here; a substr taken from one need not be.
    static constexpr std::string_view level_1__tmx = "assets/maps/level_1.tmx";
    static constexpr std::string_view tilemap_packed__png = "assets/maps/tilemap_packed.png";
    // A .tmx map and a .tsx tileset refer to other files by paths relative to their own folder, so
    // moving a file out of assets/maps can break links inside the map files as well as the path
    // spelled here.
    static constexpr std::string_view tilemap__tsx = "assets/maps/tilemap.tsx";
    static constexpr std::string_view project__tiled_project = "assets/maps/project.tiled-project";
    static constexpr std::string_view tasks__json = "assets/data/tasks.json";
    static constexpr std::string_view store__json = "assets/data/store.json";
    static constexpr std::string_view ambience__json = "assets/data/ambience.json";
    static constexpr std::string_view items__json = "assets/data/items.json";
    static constexpr std::string_view actors__json = "assets/data/actors.json";
    static constexpr std::string_view camera_shutter__ogg = "assets/sounds/sfx/camera_shutter.ogg";
    static constexpr std::string_view ghost__ogg = "assets/sounds/sfx/ghost.ogg";
    // Numbers that end a file name are part of it: power_up_1 and power_up_11 are two separate
    // files, and a text search for the shorter name also finds the longer one.
    static constexpr std::string_view power_up_1__ogg = "assets/sounds/sfx/power_up_1.ogg";
    static constexpr std::string_view power_up_11__ogg = "assets/sounds/sfx/power_up_11.ogg";
    static constexpr std::string_view space_trash_2__ogg = "assets/sounds/sfx/space_trash_2.ogg";
    static constexpr std::string_view three_tone_2__ogg = "assets/sounds/sfx/three_tone_2.ogg";
    // The folder is the only sign of a sound's group, since the member names leave it out:
    // city__ogg is an ambience and ghost__ogg an effect, though nothing in either name says so.
    static constexpr std::string_view suburbs__ogg = "assets/sounds/ambience/suburbs.ogg";
    static constexpr std::string_view warf__ogg = "assets/sounds/ambience/warf.ogg";
    static constexpr std::string_view pool__ogg = "assets/sounds/ambience/pool.ogg";
    static constexpr std::string_view city__ogg = "assets/sounds/ambience/city.ogg";
    static constexpr std::string_view park__ogg = "assets/sounds/ambience/park.ogg";
    static constexpr std::string_view beach__ogg = "assets/sounds/ambience/beach.ogg";
    static constexpr std::string_view forest__ogg = "assets/sounds/ambience/forest.ogg";
    // One file for each letter of the alphabet, 26 in all, in no sorted order. A path follows from
    // its letter, as "assets/sounds/speech/" + letter + ".ogg", in lower case; digits, spaces and
    // punctuation have no file, so code that goes from text to sound has to lower the case first
    // and skip the rest.
    static constexpr std::string_view e__ogg = "assets/sounds/speech/e.ogg";
    static constexpr std::string_view r__ogg = "assets/sounds/speech/r.ogg";
    static constexpr std::string_view q__ogg = "assets/sounds/speech/q.ogg";
    static constexpr std::string_view l__ogg = "assets/sounds/speech/l.ogg";
    static constexpr std::string_view k__ogg = "assets/sounds/speech/k.ogg";
    static constexpr std::string_view w__ogg = "assets/sounds/speech/w.ogg";
    static constexpr std::string_view g__ogg = "assets/sounds/speech/g.ogg";
    static constexpr std::string_view v__ogg = "assets/sounds/speech/v.ogg";
    static constexpr std::string_view a__ogg = "assets/sounds/speech/a.ogg";
    static constexpr std::string_view b__ogg = "assets/sounds/speech/b.ogg";
    static constexpr std::string_view i__ogg = "assets/sounds/speech/i.ogg";
    static constexpr std::string_view d__ogg = "assets/sounds/speech/d.ogg";
    static constexpr std::string_view t__ogg = "assets/sounds/speech/t.ogg";
    static constexpr std::string_view n__ogg = "assets/sounds/speech/n.ogg";
    static constexpr std::string_view o__ogg = "assets/sounds/speech/o.ogg";
    static constexpr std::string_view y__ogg = "assets/sounds/speech/y.ogg";
    static constexpr std::string_view z__ogg = "assets/sounds/speech/z.ogg";
    static constexpr std::string_view j__ogg = "assets/sounds/speech/j.ogg";
    static constexpr std::string_view s__ogg = "assets/sounds/speech/s.ogg";
    static constexpr std::string_view m__ogg = "assets/sounds/speech/m.ogg";
    static constexpr std::string_view h__ogg = "assets/sounds/speech/h.ogg";
    static constexpr std::string_view u__ogg = "assets/sounds/speech/u.ogg";
    static constexpr std::string_view f__ogg = "assets/sounds/speech/f.ogg";
    static constexpr std::string_view p__ogg = "assets/sounds/speech/p.ogg";
    static constexpr std::string_view x__ogg = "assets/sounds/speech/x.ogg";
    static constexpr std::string_view c__ogg = "assets/sounds/speech/c.ogg";
    static constexpr std::string_view jazzollie__ogg = "assets/sounds/music/jazzollie.ogg";
    static constexpr std::string_view ollietibby__ogg = "assets/sounds/music/ollietibby.ogg";
    // Each of the four store pictures has a partner in assets/images whose name starts with cat_:
    // hat.png goes with cat_hat.png, map.png with cat_map.png. A new store picture that follows
    // the pattern needs both entries.
    static constexpr std::string_view running_shoes__png = "assets/images/store/running_shoes.png";
    static constexpr std::string_view backpack__png = "assets/images/store/backpack.png";
    static constexpr std::string_view map__png = "assets/images/store/map.png";
    static constexpr std::string_view hat__png = "assets/images/store/hat.png";
    static constexpr std::string_view dialogue__png = "assets/images/dialogue.png";
    // The actor pictures come in pairs, name.png and name_profile.png, for eleven actors and so 22
    // files. The two halves are not kept next to each other: baker_profile is the first here and
    // baker stands near the end, so check for both when adding or removing an actor.
    static constexpr std::string_view baker_profile__png = "assets/images/actors/baker_profile.png";
    static constexpr std::string_view coolcat__png = "assets/images/actors/coolcat.png";
    static constexpr std::string_view librarian__png = "assets/images/actors/librarian.png";
    static constexpr std::string_view librarian_profile__png = "assets/images/actors/librarian_profile.png";
    static constexpr std::string_view fishercat__png = "assets/images/actors/fishercat.png";
    static constexpr std::string_view doctor__png = "assets/images/actors/doctor.png";
    static constexpr std::string_view teacher__png = "assets/images/actors/teacher.png";
    static constexpr std::string_view vuvoz__png = "assets/images/actors/vuvoz.png";
    static constexpr std::string_view wizard_profile__png = "assets/images/actors/wizard_profile.png";
    static constexpr std::string_view postcat__png = "assets/images/actors/postcat.png";
    static constexpr std::string_view coolcat_profile__png = "assets/images/actors/coolcat_profile.png";
    static constexpr std::string_view postcat_profile__png = "assets/images/actors/postcat_profile.png";
    static constexpr std::string_view lifeguard__png = "assets/images/actors/lifeguard.png";
    static constexpr std::string_view fishercat_profile__png = "assets/images/actors/fishercat_profile.png";
    static constexpr std::string_view lifeguard_profile__png = "assets/images/actors/lifeguard_profile.png";
    static constexpr std::string_view vuvoz_profile__png = "assets/images/actors/vuvoz_profile.png";
    static constexpr std::string_view doctor_profile__png = "assets/images/actors/doctor_profile.png";
    static constexpr std::string_view tibby__png = "assets/images/actors/tibby.png";
    static constexpr std::string_view baker__png = "assets/images/actors/baker.png";
    static constexpr std::string_view teacher_profile__png = "assets/images/actors/teacher_profile.png";
    static constexpr std::string_view wizard__png = "assets/images/actors/wizard.png";
    static constexpr std::string_view tibby_profile__png = "assets/images/actors/tibby_profile.png";
    // These three lie directly in assets/images, as do the eight after the item pictures; with
    // dialogue.png that folder itself holds twelve of the listed files.
    static constexpr std::string_view splash_brightmoot__png = "assets/images/splash_brightmoot.png";
    static constexpr std::string_view arrow__png = "assets/images/arrow.png";
    static constexpr std::string_view cat_backpack__png = "assets/images/cat_backpack.png";
    // Nine item pictures in a folder of their own. Two files of the same name in different folders
    // would get the same member name, which does not compile, so a second book.png elsewhere would
    // need another name here.
    static constexpr std::string_view book__png = "assets/images/items/book.png";
    static constexpr std::string_view bread__png = "assets/images/items/bread.png";
    static constexpr std::string_view medicine__png = "assets/images/items/medicine.png";
    static constexpr std::string_view apple__png = "assets/images/items/apple.png";
    static constexpr std::string_view fish__png = "assets/images/items/fish.png";
    static constexpr std::string_view ice_cream__png = "assets/images/items/ice_cream.png";
    static constexpr std::string_view toy_mouse__png = "assets/images/items/toy_mouse.png";
    static constexpr std::string_view letter__png = "assets/images/items/letter.png";
    static constexpr std::string_view catnip__png = "assets/images/items/catnip.png";
    static constexpr std::string_view palette__png = "assets/images/palette.png";
    static constexpr std::string_view title__png = "assets/images/title.png";
    static constexpr std::string_view cat_running_shoes__png = "assets/images/cat_running_shoes.png";
    static constexpr std::string_view cat__png = "assets/images/cat.png";
    static constexpr std::string_view splash_marrowfen__png = "assets/images/splash_marrowfen.png";
    static constexpr std::string_view marker__png = "assets/images/marker.png";
    static constexpr std::string_view cat_hat__png = "assets/images/cat_hat.png";
    static constexpr std::string_view cat_map__png = "assets/images/cat_map.png";
    // The fonts come in differing sets: glasstown has .png, .fnt and .ttf, glasstown_bold .png and
    // .fnt, atlantis_international .png and .ttf, and sonic_advance a .ttf alone. Code that
    // derives one name from another by swapping the extension therefore works for some fonts only.
    static constexpr std::string_view glasstown__png = "assets/fonts/glasstown.png";
    static constexpr std::string_view glasstown_bold__png = "assets/fonts/glasstown_bold.png";
    static constexpr std::string_view atlantis_international__png = "assets/fonts/atlantis_international.png";
    // A .fnt file describes where the glyphs lie in its picture, so it and the .png of the same
    // name have to be replaced together.
    static constexpr std::string_view glasstown__fnt = "assets/fonts/glasstown.fnt";
    static constexpr std::string_view sonic_advance__ttf = "assets/fonts/sonic_advance.ttf";
    static constexpr std::string_view glasstown__ttf = "assets/fonts/glasstown.ttf";
    static constexpr std::string_view atlantis_international__ttf = "assets/fonts/atlantis_international.ttf";
    // The last constant; allFiles keeps the same order, so a name added in between belongs at the
    // same place in both lists.
    static constexpr std::string_view glasstown_bold__fnt = "assets/fonts/glasstown_bold.fnt";

    // Every path above, in declaration order.
    static constexpr std::array<std::string_view, 105> allFiles{
        level_1__tmx,
        tilemap_packed__png,
        tilemap__tsx,
        project__tiled_project,
        tasks__json,
        store__json,
        ambience__json,
        items__json,
        actors__json,
        camera_shutter__ogg,
        ghost__ogg,
        power_up_1__ogg,
        power_up_11__ogg,
        space_trash_2__ogg,
        three_tone_2__ogg,
        suburbs__ogg,
        warf__ogg,
        pool__ogg,
        city__ogg,
        park__ogg,
        beach__ogg,
        forest__ogg,
        e__ogg,
        r__ogg,
        q__ogg,
        l__ogg,
        k__ogg,
        w__ogg,
        g__ogg,
        v__ogg,
        a__ogg,
        b__ogg,
        i__ogg,
        d__ogg,
        t__ogg,
        n__ogg,
        o__ogg,
        y__ogg,
        z__ogg,
        j__ogg,
        s__ogg,
        m__ogg,
        h__ogg,
        u__ogg,
        f__ogg,
        p__ogg,
        x__ogg,
        c__ogg,
        jazzollie__ogg,
        ollietibby__ogg,
        running_shoes__png,
        backpack__png,
        map__png,
        hat__png,
        dialogue__png,
        baker_profile__png,
        coolcat__png,
        librarian__png,
        librarian_profile__png,
        fishercat__png,
        doctor__png,
        teacher__png,
        vuvoz__png,
        wizard_profile__png,
        postcat__png,
        coolcat_profile__png,
        postcat_profile__png,
        lifeguard__png,
        fishercat_profile__png,
        lifeguard_profile__png,
        vuvoz_profile__png,
        doctor_profile__png,
        tibby__png,
        baker__png,
        teacher_profile__png,
        wizard__png,
        tibby_profile__png,
        splash_brightmoot__png,
        arrow__png,
        cat_backpack__png,
        book__png,
        bread__png,
        medicine__png,
        apple__png,
        fish__png,
        ice_cream__png,
        toy_mouse__png,
        letter__png,
        catnip__png,
        palette__png,
        title__png,
        cat_running_shoes__png,
        cat__png,
        splash_marrowfen__png,
        marker__png,
        cat_hat__png,
        cat_map__png,
        glasstown__png,
        glasstown_bold__png,
        atlantis_international__png,
        glasstown__fnt,
        sonic_advance__ttf,
        glasstown__ttf,
        atlantis_international__ttf,
        glasstown_bold__fnt,
    };
};
