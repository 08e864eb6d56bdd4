/*
 * Feeds figure files and inline JSON texts to the skeleton loader and compares the resulting
 * bones, slots, attachments and timelines with known numbers. Two kinds of failure are kept apart:
 * a malformed document gives null and one counted error, while a content slip in a well-formed
 * document is counted and the rest still loads. Error counts are static in AssetErrors and log
 * lines are gathered by a LogCapture in scope, so the loops over faulty input reset the one and
 * recreate the other on each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_json.h"
#include "tests/engine/skeleton/skeleton_test_support.h"

namespace eng {
namespace {

using SkeletonJsonLoad = test::SkeletonAssetsTest;

// Returns a reference into the animation, so the skeleton data must outlive its use. When no
// timeline matches, the test is marked failed and an empty static timeline is returned, which
// keeps the reference valid and lets the caller's size assertion stop the test before it indexes a
// key.
const BoneTimeline& timelineOf(const SkeletonData& d, const AnimationData& a, const char* bone) {
    static const BoneTimeline kNone;
    for (const BoneTimeline& t : a.bones)
        if (t.bone == d.findBone(bone)) return t;
    ADD_FAILURE() << a.name << " has no timeline for " << bone;
    return kNone;
}

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST_F(SkeletonJsonLoad, ReadsBonesSlotsAndColours) {
    SkeletonDataPtr d = loadFigure();
    ASSERT_NE(d, nullptr);
    // Sizes are checked with ASSERT, which ends the test, because the lines below index into the
    // list.
    ASSERT_EQ(d->bones.size(), 4u);
    EXPECT_EQ(d->bones[0].name, "root");
    EXPECT_EQ(d->bones[0].parent, -1);
    const BoneData& body = d->bones[size_t(d->findBone("body"))];
    EXPECT_EQ(body.parent, 0);
    EXPECT_FLOAT_EQ(body.length, 40);
    EXPECT_FLOAT_EQ(body.x, 100);
    EXPECT_FLOAT_EQ(body.y, 50);
    EXPECT_FLOAT_EQ(body.rotation, 90);
    const BoneData& gun = d->bones[size_t(d->findBone("gun"))];
    EXPECT_EQ(gun.parent, d->findBone("arm"));
    EXPECT_FLOAT_EQ(gun.scaleX, 2);
    EXPECT_FLOAT_EQ(gun.scaleY, 2);

    ASSERT_EQ(d->slots.size(), 5u);
    EXPECT_EQ(d->slots[0].name, "body");  // drawing order is file order
    EXPECT_EQ(d->slots[4].name, "gun_hit");
    EXPECT_EQ(d->slots[2].bone, d->findBone("gun"));
    EXPECT_EQ(d->slots[2].attachment, "gun");
    const Color4F& yellow = d->slots[2].color;
    EXPECT_FLOAT_EQ(yellow.r, 1);
    EXPECT_FLOAT_EQ(yellow.g, 1);
    EXPECT_FLOAT_EQ(yellow.b, 0);
    EXPECT_FLOAT_EQ(yellow.a, 1);
    EXPECT_FLOAT_EQ(d->slots[0].color.b, 1);  // absent colour is white
    EXPECT_EQ(d->findSlot("nothing"), -1);
}

TEST_F(SkeletonJsonLoad, RegionAttachmentsSitInTheirBoneSpace) {
    SkeletonDataPtr d = loadFigure();
    ASSERT_NE(d, nullptr);
    // 20 x 40 centred 20 along the bone, turned -90 degrees.
    const AttachmentData* body = d->findAttachment(d->findSlot("body"), "body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type, AttachmentType::Region);
    ASSERT_NE(body->texture.get(), nullptr);
    // Worked through for the bottom-left corner: it is (-10, -20) from the picture's centre,
    // turning by -90 degrees maps (x, y) to (y, -x), which gives (-20, 10), and adding the centre
    // (20, 0) gives (0, 10). As the body bone itself stands at 90 degrees, the picture ends up
    // upright.
    expectNear(body->corners[0], {0, 10});   // picture's bottom-left
    expectNear(body->corners[1], {0, -10});  // bottom-right
    expectNear(body->corners[2], {40, 10});  // top-left
    expectNear(body->corners[3], {40, -10});
    // Texture v grows downward, so the bottom-left corner has the larger v. The picture takes 20 x
    // 40 of a page 64 on a side.
    expectNear(body->uvs[0], {0, 40.0f / 64});
    expectNear(body->uvs[3], {20.0f / 64, 0});

    // The packed 10 x 10 picture keeps its place in the 20 x 20 original (offset 10, 0), drawn at 10 x 10.
    const AttachmentData* gun = d->findAttachment(d->findSlot("gun"), "gun");
    ASSERT_NE(gun, nullptr);
    // Drawing the 20 x 20 original at 10 x 10 halves everything: the packed part becomes 5 x 5 and
    // its offset (10, 0) becomes (5, 0). The full picture's bottom-left is at (0, -5), so the
    // visible part runs from (5, -5) to (10, 0).
    expectNear(gun->corners[0], {5, -5});
    expectNear(gun->corners[3], {10, 0});

    // Stored turned counter-clockwise in a 10 x 30 column: the bottom edge runs up the right side.
    const AttachmentData* arm = d->findAttachment(d->findSlot("arm"), "arm");
    ASSERT_NE(arm, nullptr);
    // The column covers x 24..34 and y 0..30 of the page. Going from bottom-left to bottom-right
    // changes only v, and going from bottom to top changes only u.
    expectNear(arm->uvs[0], {34.0f / 64, 30.0f / 64});
    expectNear(arm->uvs[1], {34.0f / 64, 0});
    expectNear(arm->uvs[2], {24.0f / 64, 30.0f / 64});
    expectNear(arm->uvs[3], {24.0f / 64, 0});
}

TEST_F(SkeletonJsonLoad, BoundingBoxesAndAnimations) {
    SkeletonDataPtr d = loadFigure();
    ASSERT_NE(d, nullptr);
    const AttachmentData* box = d->findAttachment(d->findSlot("gun_hit"), "gun_box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, AttachmentType::BoundingBox);
    ASSERT_EQ(box->vertices.size(), 4u);
    expectNear(box->vertices[2], {30, 5});

    struct Want {
        const char* name;
        float duration;
    };
    // The zero duration belongs to an animation that exists, which sets it apart from the unknown
    // name further down, where zero comes with a log line.
    for (Want w : {Want{"walk", 1}, Want{"breath", 2}, Want{"shot", 1}, Want{"spin", 1}, Want{"jump", 1},
                   Want{"still", 0}}) {
        SCOPED_TRACE(w.name);
        ASSERT_NE(d->findAnimation(w.name), nullptr);
        EXPECT_FLOAT_EQ(d->animationDuration(w.name), w.duration);
    }
    const AnimationData* shot = d->findAnimation("shot");
    ASSERT_EQ(shot->bones.size(), 1u);
    ASSERT_EQ(shot->bones[0].rotate.size(), 3u);
    EXPECT_TRUE(shot->bones[0].rotate[0].stepped);
    EXPECT_FLOAT_EQ(shot->bones[0].rotate[1].a, 45);
    EXPECT_FALSE(shot->bones[0].rotate[2].stepped);
    ASSERT_EQ(shot->slots.size(), 1u);
    ASSERT_EQ(shot->slots[0].keys.size(), 2u);
    // A null attachment in a key hides the slot from that time on. Other keys hold the very
    // pointer findAttachment returns, resolved at load, so playback needs no lookup by name.
    EXPECT_EQ(shot->slots[0].keys[0].attachment, nullptr);
    EXPECT_EQ(shot->slots[0].keys[1].attachment, d->findAttachment(d->findSlot("gun"), "gun"));
    EXPECT_FALSE(d->findAnimation("spin")->bones[0].rotate[0].stepped);  // bezier plays as linear

    test::LogCapture logs;
    EXPECT_FLOAT_EQ(d->animationDuration("fly"), 0);
    EXPECT_EQ(logs.countContaining("fly"), 1);
}

// Doubling the load scale must double distances, including translate keys, box vertices and
// picture corners, and leave angles, scale factors and key times alone. If bone scale were
// multiplied too, the gun would grow twice over, once through its corners and once through its
// bone.
TEST_F(SkeletonJsonLoad, ScaleAppliesToLengthsPositionsAndBoxesOnly) {
    SkeletonDataPtr d = loadFigure(2);
    ASSERT_NE(d, nullptr);
    const BoneData& body = d->bones[size_t(d->findBone("body"))];
    EXPECT_FLOAT_EQ(body.x, 200);
    EXPECT_FLOAT_EQ(body.y, 100);
    EXPECT_FLOAT_EQ(body.length, 80);
    EXPECT_FLOAT_EQ(body.rotation, 90);
    EXPECT_FLOAT_EQ(d->bones[size_t(d->findBone("gun"))].scaleX, 2);
    expectNear(d->findAttachment(d->findSlot("gun_hit"), "gun_box")->vertices[2], {60, 10});
    expectNear(d->findAttachment(d->findSlot("body"), "body")->corners[3], {80, -20});
    const AnimationData* walk = d->findAnimation("walk");
    const BoneTimeline& walkBody = timelineOf(*d, *walk, "body");
    ASSERT_EQ(walkBody.translate.size(), 2u);
    // The walk moves the body 20 by its last key, doubled here to 40.
    EXPECT_FLOAT_EQ(walkBody.translate[1].a, 40);
    const BoneTimeline& walkArm = timelineOf(*d, *walk, "arm");
    ASSERT_EQ(walkArm.rotate.size(), 3u);
    EXPECT_FLOAT_EQ(walkArm.rotate[1].a, 90);
    const BoneTimeline& breath = timelineOf(*d, *d->findAnimation("breath"), "body");
    ASSERT_EQ(breath.scale.size(), 3u);
    EXPECT_FLOAT_EQ(breath.scale[1].a, 1.5f);
    EXPECT_FLOAT_EQ(breath.scale[0].a, 1);  // absent scale values are 1
    EXPECT_FLOAT_EQ(walk->duration, 1);
}

// Skins can be an object keyed by skin name, as in the other inline texts, or a list of named
// skins as here. The default skin is placed second, so a loader that simply took the first entry
// would fail. The rotation key gives its angle under "value", and the animation lasts until its
// only key at 0.5.
TEST_F(SkeletonJsonLoad, NewerSkinListAndValueKeysRead) {
    std::shared_ptr<Atlas> atlas = Atlas::load("figure.atlas");
    ASSERT_NE(atlas, nullptr);
    const char* text = R"({
      "bones": [ { "name": "root" } ],
      "slots": [ { "name": "s", "bone": "root", "attachment": "body" } ],
      "skins": [ { "name": "other", "attachments": { "s": { "arm": { "width": 1, "height": 1 } } } },
                 { "name": "default", "attachments": { "s": { "body": { "width": 20, "height": 40 } } } } ],
      "animations": { "turn": { "bones": { "root": { "rotate": [ { "time": 0.5, "value": 30 } ] } } } }
    })";
    SkeletonDataPtr d = SkeletonJson::parse(text, *atlas, 1, "list.json");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->findAttachment(0, "body"), nullptr);
    EXPECT_EQ(d->findAttachment(0, "arm"), nullptr);  // only the default skin counts
    EXPECT_FLOAT_EQ(d->findAnimation("turn")->bones[0].rotate[0].a, 30);
    EXPECT_FLOAT_EQ(d->findAnimation("turn")->duration, 0.5f);
    EXPECT_EQ(AssetErrors::count(), 0);
}

TEST_F(SkeletonJsonLoad, MalformedDocumentsGiveNullWithOneCountedError) {
    std::shared_ptr<Atlas> atlas = Atlas::load("figure.atlas");
    ASSERT_NE(atlas, nullptr);
    struct Case {
        const char* what;
        const char* text;
        const char* logged;  // part of the log line that places the fault
    };
    // Apart from the fault it is about, each text is kept minimal. The animation cases show that
    // slots and skins may be absent, since loading gets past them to the timeline. A parent has to
    // be listed before its child, and a repeated name is reported at its second use. A bad box
    // vertex is reported by the path of its attachment.
    const std::vector<Case> cases = {
        {"not json", "{ bones: ", "not a JSON object"},
        {"array root", "[1, 2]", "not a JSON object"},
        {"no bones", R"({"slots": []})", "bones"},
        {"bones empty", R"({"bones": []})", "bones"},
        {"bone not an object", R"({"bones": [3]})", "bones[0]"},
        {"bone without name", R"({"bones": [{"x": 1}]})", "bones[0]"},
        {"bone named twice", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1]"},
        {"unknown parent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "bones[1]"},
        {"parent after child", R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})", "bones[0]"},
        {"x is text", R"({"bones": [{"name": "a", "x": "ten"}]})", "bones[0].x"},
        {"slots not a list", R"({"bones": [{"name": "a"}], "slots": {}})", "slots"},
        {"slot on unknown bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
         "slots[0]"},
        {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         "slots[0].color"},
        {"skin names unknown slot", R"({"bones": [{"name": "a"}], "skins": {"default": {"q": {}}}})",
         "skins.default.q"},
        {"attachment not an object",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {"s": {"x": 1}}}})",
         "skins.default.s.x"},
        {"box vertex not a number",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {"s":
             {"b": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 1, 0, "x", 1]}}}}})",
         "skins.default.s.b"},
        {"timeline on unknown bone",
         R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"z": {}}}}})", "animations.m.bones.z"},
        {"timeline on unknown slot",
         R"({"bones": [{"name": "a"}], "animations": {"m": {"slots": {"z": {}}}}})", "animations.m.slots.z"},
        {"keys not a list",
         R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": {"time": 0}}}}}})",
         "animations.m.bones.a.rotate"},
        {"negative key time",
         R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"translate": [{"time": -1}]}}}}})",
         "animations.m.bones.a.translate[0]"},
        {"key time is text",
         R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"scale": [{"time": "0"}]}}}}})",
         "animations.m.bones.a.scale[0].time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture logs;
        // The counter outlives a loop round, so without this reset the second case would already
        // see two errors.
        AssetErrors::reset();
        EXPECT_EQ(SkeletonJson::parse(c.text, *atlas, 1, "bad.json"), nullptr);
        EXPECT_EQ(AssetErrors::count(), 1);
        // Guards the reads of the first line below, and also holds the loader to a single message
        // for one fault.
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("bad.json"), std::string::npos) << logs.lines[0];
        EXPECT_NE(logs.lines[0].find(c.logged), std::string::npos) << logs.lines[0];
    }
}

TEST_F(SkeletonJsonLoad, ContentSlipsAreCountedButTheRestLoads) {
    std::shared_ptr<Atlas> atlas = Atlas::load("figure.atlas");
    ASSERT_NE(atlas, nullptr);
    // Box "w" lists nine numbers where three plain vertices need six, which marks it as weighted.
    // Box "ok" sits beside three rejected attachments to show that dropping them does not take the
    // whole slot along. Slot "b" starts with an attachment whose picture is not in the atlas, and
    // that is counted once, not again for the slot.
    const char* text = R"({
      "bones": [ { "name": "root" } ],
      "slots": [ { "name": "a", "bone": "root", "attachment": "ghost" },
                 { "name": "b", "bone": "root", "attachment": "nopic" },
                 { "name": "c", "bone": "root" } ],
      "skins": { "default": {
        "b": { "nopic": { "width": 5, "height": 5 } },
        "c": { "m": { "type": "mesh", "vertices": [] },
               "w": { "type": "boundingbox", "vertexCount": 3, "vertices": [ 3, 0, 0, 1, 0.5, 0, 0, 1, 0.5 ] },
               "few": { "type": "boundingbox", "vertexCount": 2, "vertices": [ 0, 0, 1, 1 ] },
               "ok": { "type": "boundingbox", "vertexCount": 3, "vertices": [ 0, 0, 1, 0, 0, 1 ] } } } },
      "animations": { "m": { "slots": { "c": { "attachment": [ { "time": 0, "name": "zzz" },
                                                            { "time": 1, "name": "ok" } ] } } } }
    })";
    test::LogCapture logs;
    SkeletonDataPtr d = SkeletonJson::parse(text, *atlas, 1, "slips.json");
    ASSERT_NE(d, nullptr);
    // ghost slot attachment, missing picture, mesh, weighted box, two-vertex box, unknown key attachment.
    EXPECT_EQ(AssetErrors::count(), 6);
    EXPECT_EQ(d->slots[0].attachment, "");  // starts empty
    const AttachmentData* nopic = d->findAttachment(1, "nopic");
    ASSERT_NE(nopic, nullptr);
    EXPECT_EQ(nopic->texture.get(), nullptr);  // kept, draws nothing
    EXPECT_EQ(d->findAttachment(2, "m"), nullptr);
    EXPECT_EQ(d->findAttachment(2, "w"), nullptr);
    EXPECT_EQ(d->findAttachment(2, "few"), nullptr);
    EXPECT_NE(d->findAttachment(2, "ok"), nullptr);
    const AnimationData* m = d->findAnimation("m");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->slots.size(), 1u);
    ASSERT_EQ(m->slots[0].keys.size(), 1u);  // the unknown key is dropped
    // The surviving key keeps its own time of 1 and does not move into the place of the dropped
    // key at 0.
    EXPECT_FLOAT_EQ(m->slots[0].keys[0].time, 1);
    EXPECT_EQ(logs.countContaining("ghost"), 1);
    EXPECT_EQ(logs.countContaining("zzz"), 1);
}

// A vertex count no size can hold (negative, huge, fractional) skips the box instead of converting it.
TEST_F(SkeletonJsonLoad, BoxVertexCountsOutsideAnySizeAreSkipped) {
    std::shared_ptr<Atlas> atlas = Atlas::load("figure.atlas");
    ASSERT_NE(atlas, nullptr);
    // The six numbers always suit three vertices, so the count alone is at fault. Two values would
    // pass if simply narrowed: 3.5 truncates to 3, and 4294967299 is 2^32 + 3, whose low 32 bits
    // are 3. The huge ones do not fit an integer at all, and converting such a floating-point
    // value is undefined behaviour in C++.
    for (const char* count : {"-3", "1e30", "-1e30", "3.5", "4294967299"}) {
        std::string text = std::string(R"({ "bones": [ { "name": "root" } ],
          "slots": [ { "name": "c", "bone": "root" } ],
          "skins": { "default": { "c": { "b": { "type": "boundingbox", "vertexCount": )") +
                           count + R"(, "vertices": [ 0, 0, 1, 0, 0, 1 ] } } } } })";
        test::LogCapture logs;
        AssetErrors::reset();
        SkeletonDataPtr d = SkeletonJson::parse(text, *atlas, 1, "count.json");
        ASSERT_NE(d, nullptr) << count;
        EXPECT_EQ(d->findAttachment(0, "b"), nullptr) << count;
        EXPECT_EQ(logs.countContaining("vertexCount"), 1) << count;
    }
    AssetErrors::reset();
}

// Either file can spoil the load: absent, unreadable as its format, or, for the atlas, lacking its
// page. The last pair hands an existing atlas file to the JSON side, so opening succeeds and
// parsing has to refuse it.
TEST_F(SkeletonJsonLoad, MissingAndBrokenFilesGiveNull) {
    struct Case {
        const char* json;
        const char* atlas;
    };
    for (Case c : {Case{"absent.json", "figure.atlas"}, Case{"broken.json", "figure.atlas"},
                   Case{"figure.json", "absent.atlas"}, Case{"figure.json", "missing_page.atlas"},
                   Case{"figure.json", "garbled.atlas"}, Case{"figure.atlas", "figure.atlas"}}) {
        SCOPED_TRACE(std::string(c.json) + " + " + c.atlas);
        test::LogCapture logs;
        AssetErrors::reset();
        EXPECT_EQ(SkeletonJson::load(c.json, c.atlas, 1), nullptr);
        EXPECT_EQ(AssetErrors::count(), 1);
        // Only the error count is exact here; the number of log lines is left open.
        EXPECT_FALSE(logs.lines.empty());
    }
    test::LogCapture logs;
    // Both files are good in these two calls, so the refusal comes from the scale alone, which has
    // to be above zero.
    EXPECT_EQ(SkeletonJson::load("figure.json", "figure.atlas", 0), nullptr);
    EXPECT_EQ(SkeletonJson::load("figure.json", "figure.atlas", -1), nullptr);
    EXPECT_EQ(logs.countContaining("scale"), 2);
}

}  // namespace
}  // namespace eng
