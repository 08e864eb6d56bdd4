// The eight scenes: four parallax layers each (1 nearest, 4 the sky) and four scenery objects.
#include "tools/assetgen/families.h"
#include "tools/assetgen/scene_kit.h"

namespace assetgen {

// Registers four layers and four objects for each of eight scenes, 64 images in all. Layers share
// the width kLayerW and take their height from heights[l - 1], while objects ask sceneObjectSize.
// The lambdas copy s, which points to a string literal and so outlives the loop.
void addSceneArt(Catalogue& cat) {
    const char* order[8] = {"haibian", "chengshi", "xueshan",  "gongchang",
                            "senlin",  "shamo",    "pingyuan", "huoshan"};
    const int heights[4] = {kGroundH, kMidH, kFarH, kSkyH};
    for (const char* s : order) {
        for (int l = 1; l <= 4; ++l)
            cat.addImage({std::string("game/scene_") + s + "_bg_" + std::to_string(l) + ".png.webp", kLayerW,
                          heights[l - 1], [s, l](Canvas& c) { drawSceneLayer(c, s, l); }});
        for (int o = 1; o <= 4; ++o) {
            ObjectSize sz = sceneObjectSize(s, o);
            cat.addImage({std::string("game/scene_") + s + "_obj_" + std::to_string(o) + ".png.webp", sz.w,
                          sz.h, [s, o](Canvas& c) { drawSceneObject(c, s, o); }});
        }
    }
}

}  // namespace assetgen
