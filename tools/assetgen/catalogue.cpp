/*
 * Collects the pictures, particles and files of the art families into one Catalogue and answers
 * lookups on it by linear search. gameCatalogue runs the families in turn, then the edge rule, and
 * keeps the result for the rest of the program.
 */
#include "tools/assetgen/catalogue.h"

#include "tools/assetgen/boss_family.h"
#include "tools/assetgen/edge_rule.h"
#include "tools/assetgen/families.h"
#include "tools/assetgen/sound_family.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen {

SheetEntry& Catalogue::sheet(const std::string& path) {
    for (SheetEntry& s : sheets)
        if (s.path == path) return s;
    // Growing the vector can move the entries, so references and pointers from earlier sheet or
    // findSheet calls must not be kept across this.
    sheets.push_back({path, {}, true});
    return sheets.back();
}

const SheetEntry* Catalogue::findSheet(const std::string& path) const {
    for (const SheetEntry& s : sheets)
        if (s.path == path) return &s;
    return nullptr;
}

const SheetEntry* Catalogue::sheetOfFrame(const std::string& frame) const {
    for (const SheetEntry& s : sheets)
        for (const Picture& p : s.frames)
            if (p.name == frame) return &s;
    return nullptr;
}

// Knows entries by their own paths; a sheet's page image and a particle's texture are not looked
// for.
bool Catalogue::hasFile(const std::string& path) const {
    if (findSheet(path)) return true;
    for (const ImageEntry& i : images)
        if (i.picture.name == path) return true;
    for (const ParticleEntry& p : particles)
        if (p.path == path) return true;
    for (const FileEntry& f : files)
        if (f.path == path) return true;
    return false;
}

std::string pageFileOf(const std::string& sheetPath) {
    std::string base = sheetPath;
    // "game/tank.plist" gives "game/tank.png"; a name without that ending just gets ".png"
    // appended.
    if (base.size() > 6 && base.compare(base.size() - 6, 6, ".plist") == 0) base.resize(base.size() - 6);
    return base + ".png";
}

const Catalogue& gameCatalogue() {
    static const Catalogue cat = [] {
        Catalogue c;
        addTankArt(c);
        addBulletArt(c);
        addAircraftArt(c);
        addExplosionArt(c);
        addSkillEffectArt(c);
        addPickupArt(c);
        addBannerArt(c);
        addSceneArt(c);
        addPlayImages(c);
        addParticles(c);
        addBossArt(c);
        addSoundFiles(c);
        addUiArt(c);
        // Must come last: it wraps the draw functions of pictures already in the catalogue, so a
        // family added after it would go unfitted.
        fitInsideFrames(c);
        return c;
    }();
    return cat;
}

}  // namespace assetgen
