/*
 * Checks the reader that turns atlas text into named regions, each tied to the texture of its
 * page. Good input comes from files or inline strings, and its regions are looked up by name and
 * compared field by field. Bad input must give null and count a single asset error. That count and
 * the texture cache are shared state, so loops over bad input reset the count on every round. The
 * last tests look at the cache itself, to see how page names turn into loaded textures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/skeleton/atlas.h"
#include "tests/engine/skeleton/skeleton_test_support.h"

namespace eng {
namespace {

using SkeletonAtlas = test::SkeletonAssetsTest;

TEST_F(SkeletonAtlas, ReadsRegionsAndTheirPage) {
    std::shared_ptr<Atlas> atlas = Atlas::load("figure.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->size(), 3u);

    const AtlasRegion* body = atlas->find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->rotated);
    EXPECT_EQ(body->x, 0);
    EXPECT_EQ(body->y, 0);
    EXPECT_EQ(body->width, 20);
    EXPECT_EQ(body->height, 40);
    ASSERT_NE(body->page.get(), nullptr);
    EXPECT_EQ(body->page->pixelWidth(), 64);
    EXPECT_EQ(body->page->pixelHeight(), 64);

    const AtlasRegion* arm = atlas->find("arm");
    ASSERT_NE(arm, nullptr);
    // Size stays as the picture is seen upright, so code that cuts a rotated region from the page
    // has to swap width and height.
    EXPECT_TRUE(arm->rotated);
    EXPECT_EQ(arm->x, 24);
    EXPECT_EQ(arm->width, 30);  // unrotated size
    EXPECT_EQ(arm->height, 10);
    // Regions of one page share a single texture object.
    EXPECT_EQ(arm->page.get(), body->page.get());

    // A trimmed region: the full picture is 20 by 20, and the offset says where the kept part sits
    // in it.
    const AtlasRegion* gun = atlas->find("gun_pic");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->origWidth, 20);
    EXPECT_EQ(gun->origHeight, 20);
    EXPECT_EQ(gun->offsetX, 10);
    EXPECT_EQ(gun->offsetY, 0);
    EXPECT_EQ(gun->index, -1);

    // Asking for an unknown name is an ordinary miss, with no asset error counted.
    EXPECT_EQ(atlas->find("nothing"), nullptr);
    EXPECT_EQ(AssetErrors::count(), 0);
}

TEST_F(SkeletonAtlas, OmittedOrigAndOffsetMeanUntrimmedAndSeveralPagesEachKeepTheirOwn) {
    // The blank line ends the first page, so the next line is a page name and not a region. The
    // second region uses the joined keys: bounds holds x, y, width and height, and offsets holds
    // both offsets and the full size.
    const std::string text =
        "figure.png\n"
        "a\n"
        "  xy: 1, 2\n"
        "  size: 3, 4\n"
        "\n"
        "second.png\n"
        "b\n"
        "  rotate: 90\n"
        "  bounds: 5, 6, 7, 8\n"
        "  offsets: 1, 1, 9, 10\n";
    std::shared_ptr<Atlas> atlas = Atlas::parse(text, "", "inline.atlas");
    ASSERT_NE(atlas, nullptr);
    const AtlasRegion* a = atlas->find("a");
    const AtlasRegion* b = atlas->find("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // With no full size given, the region's own 3 by 4 is taken.
    EXPECT_EQ(a->origWidth, 3);
    EXPECT_EQ(a->origHeight, 4);
    EXPECT_EQ(a->offsetX, 0);
    EXPECT_FALSE(a->rotated);
    EXPECT_TRUE(b->rotated);
    EXPECT_EQ(b->x, 5);
    EXPECT_EQ(b->y, 6);
    EXPECT_EQ(b->width, 7);
    EXPECT_EQ(b->height, 8);
    EXPECT_EQ(b->origWidth, 9);
    EXPECT_EQ(b->origHeight, 10);
    EXPECT_EQ(b->offsetY, 1);
    ASSERT_NE(b->page.get(), nullptr);
    // The two images differ in width, 64 against 8, which shows that each region got the page it
    // stands under.
    EXPECT_EQ(a->page->pixelWidth(), 64);
    EXPECT_EQ(b->page->pixelWidth(), 8);
}

TEST_F(SkeletonAtlas, WindowsLineEndingsRead) {
    // A carriage return left on the line would become part of the page name, and would trail the
    // last number of each pair.
    std::shared_ptr<Atlas> atlas =
        Atlas::parse("figure.png\r\nsize: 64,64\r\na\r\n  xy: 1, 2\r\n  size: 3, 4\r\n", "", "crlf.atlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->find("a"), nullptr);
    EXPECT_EQ(atlas->find("a")->height, 4);
}

TEST_F(SkeletonAtlas, MalformedTextGivesNullAndCountsOneError) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Each text has one fault, so a case fails for the reason in its label. In the one without a
    // size, the start of b closes a, and b's own size must not make up for it.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"page only", "figure.png\nsize: 64,64\n"},
        {"missing page image", "absent.png\na\n  xy: 0, 0\n  size: 1, 1\n"},
        {"xy not numbers", "figure.png\na\n  xy: one, 2\n  size: 1, 1\n"},
        {"xy one number", "figure.png\na\n  xy: 1\n  size: 1, 1\n"},
        {"size with junk", "figure.png\na\n  size: 1, 1x\n"},
        {"region without size", "figure.png\na\n  xy: 0, 0\nb\n  size: 1, 1\n"},
        {"negative size", "figure.png\na\n  size: -1, 1\n"},
        {"odd rotation", "figure.png\na\n  rotate: sideways\n  size: 1, 1\n"},
        {"region twice", "figure.png\na\n  size: 1, 1\na\n  size: 2, 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a message from an earlier one cannot satisfy the check
        // below.
        test::LogCapture logs;
        AssetErrors::reset();
        EXPECT_EQ(Atlas::parse(c.text, "", "bad.atlas"), nullptr);
        EXPECT_EQ(AssetErrors::count(), 1);
        EXPECT_FALSE(logs.lines.empty());
    }
}

TEST_F(SkeletonAtlas, MissingOrBadFilesAreLoggedCountedAndNull) {
    for (const char* file : {"absent.atlas", "missing_page.atlas", "garbled.atlas"}) {
        SCOPED_TRACE(file);
        test::LogCapture logs;
        AssetErrors::reset();
        EXPECT_EQ(Atlas::load(file), nullptr);
        // One per failed atlas, even where the failure began with a page image that would not
        // load.
        EXPECT_EQ(AssetErrors::count(), 1);
        ASSERT_FALSE(logs.lines.empty());
    }
    test::LogCapture logs;
    Atlas::load("garbled.atlas");
    // This file already failed in the loop above; loading it again still reports the fault, with
    // its name and line.
    EXPECT_EQ(logs.countContaining("garbled.atlas, line 5"), 1);
}

// A fuzz input that ran out of memory: the page line goes on past a NUL, the decoder stopped at the
// NUL and loaded the real page, and every new tail made a new cache entry with a page texture of its own.
TEST_F(SkeletonAtlas, APageNameWithANulLoadsNothingHoweverItEnds) {
    static const char kFound[] =
        "\nfigure.png\0\0\0\001S%%e%%)%%%%%%%-e\":\002\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
        "\004<svg :offs: 1,\n \n  }a,\n  {\n   \"na,se\n \n   ";
    // The explicit length keeps the NULs inside the text, where a plain C string would end at the
    // first. The 1 taken off is the literal's own terminator.
    const std::string found(kFound, sizeof kFound - 1);
    for (int tail = 0; tail < 20; ++tail) {
        SCOPED_TRACE(tail);
        test::LogCapture logs;
        AssetErrors::reset();
        std::string text = found;
        // Index 14 lies just past the three NULs: a newline, the ten letters of the page name,
        // then the NULs. The name up to the first NUL stays the same while the whole line differs
        // each round.
        text.insert(14, std::to_string(tail));
        EXPECT_EQ(Atlas::parse(text, "", "fuzz.atlas"), nullptr);
        EXPECT_EQ(AssetErrors::count(), 1);
        // Neither the short name nor the long one may leave an entry behind.
        EXPECT_EQ(TextureCache::shared().size(), 0u);
    }
}

TEST_F(SkeletonAtlas, PageNamesThatNameOneFileShareItsTexture) {
    std::shared_ptr<Atlas> plain = Atlas::parse("figure.png\na\n  size: 1, 1\n", "", "a.atlas");
    ASSERT_NE(plain, nullptr);
    // Each folder is put before the page name and spells the same place differently, so a cache
    // keyed by the raw path would load the image again.
    for (const char* folder : {"./", "elsewhere/../", ".//./"}) {
        SCOPED_TRACE(folder);
        std::shared_ptr<Atlas> other = Atlas::parse("figure.png\na\n  size: 1, 1\n", folder, "b.atlas");
        ASSERT_NE(other, nullptr);
        // Compares the texture objects themselves, since equal pictures loaded twice would look
        // alike. The first atlas stays alive throughout to compare with.
        EXPECT_EQ(other->find("a")->page.get(), plain->find("a")->page.get());
    }
    EXPECT_EQ(TextureCache::shared().size(), 1u);
    EXPECT_EQ(AssetErrors::count(), 0);
}

}  // namespace
}  // namespace eng
