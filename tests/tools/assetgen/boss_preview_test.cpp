// The sheet bosses assembled over the scenes they are fought in. Each picture must show the boss where it
// stands and leave the rest of the scene alone; the pictures go to IRONHAIL_BOSS_PREVIEW_DIR when set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/assetgen/boss_preview.h"
#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/generator.h"

namespace assetgen {
namespace {

bool wanted(const std::string& name) {
    for (const std::string& s : bossPreviewScenes())
        if (name.rfind("game/scene_" + s + "_bg_", 0) == 0) return true;
    return name.rfind("game/gaming_scene_boss_blood", 0) == 0;
}

// Draws every boss frame and the scene layers the previews need.
struct Drawn {
    std::vector<std::pair<std::string, Image>> images;
    BossPictures pics;
    Drawn() {
        std::vector<const Picture*> todo;
        const Catalogue& cat = gameCatalogue();
        for (const SheetEntry& s : cat.sheets)
            if (s.frames.size() && s.frames[0].name.rfind("boss_", 0) == 0)
                for (const Picture& p : s.frames) todo.push_back(&p);
        for (const ImageEntry& i : cat.images)
            if (wanted(i.picture.name)) todo.push_back(&i.picture);
        images.resize(todo.size());
        parallelFor(todo.size(), 0, [&](size_t i) {
            Canvas c(todo[i]->w, todo[i]->h, 1);
            todo[i]->draw(c);
            images[i] = {todo[i]->name, c.finish()};
        });
        for (const auto& [name, img] : images) pics[name] = &img;
    }
};

double changedShare(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (a.at(x, y) != b.at(x, y)) ++changed;
    return all ? double(changed) / all : 0;
}

TEST(AssetgenBossPreview, EachBossShowsWhereItStandsOverItsScene) {
    Drawn d;
    for (size_t i = 0; i < bossPreviewScenes().size(); ++i) {
        SCOPED_TRACE(bossPreviewScenes()[i]);
        Image with = composeBossPreview(d.pics, 1, i, true),
              without = composeBossPreview(d.pics, 1, i, false);
        ASSERT_EQ(with.width, 1365);
        ASSERT_EQ(with.height, 768);
        BossSpot s = bossPreviewSpot(i);
        int cx = int(s.x), cy = 768 - int(s.y);
        EXPECT_GT(changedShare(with, without, cx - 60, cy - 40, cx + 60, cy + 40), 0.9)
            << "no boss at its spot";
        EXPECT_EQ(changedShare(with, without, 0, 0, 120, 80), 0) << "the boss spills over the scene";
    }
    if (const char* dir = std::getenv("IRONHAIL_BOSS_PREVIEW_DIR")) {
        EXPECT_TRUE(writeBossPreviews(d.pics, 1, dir));
    }
}

}  // namespace
}  // namespace assetgen
