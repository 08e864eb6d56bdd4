/*
 * Checks a single shared loader that reads sprite sheets into the shared frame cache and keeps an
 * ordered list of the names it has loaded. AddPlist skips a name that is already loaded, otherwise
 * reads the plain file, and if there is none and the flag allows it, reads the numbered series
 * from 0 up to the first gap. Removing a name changes the list and the cache's record of loaded
 * sheets, but leaves the frames in place. The tests therefore watch the list, the cache and the
 * log side by side.
 */
#include "ui/kit/qal_plist_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "tests/ui/kit/widget_test_support.h"

namespace {

using Common::QalPlistLoader;
using Names = std::vector<std::string>;

class QalPlistLoaderTest : public testing::Test {
  protected:
    // Declared first because members are initialised in order of declaration, so the assets are in
    // place before the loader and cache are fetched.
    widgets_test::WidgetAssets assets;
    // The loader is the same object in every test, and the exact lists expected below rely on each
    // test starting with no names recorded.
    QalPlistLoader* loader = QalPlistLoader::GetInstance();
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::shared();
};

TEST_F(QalPlistLoaderTest, IsOneInstance) {
    EXPECT_NE(loader, nullptr);
    EXPECT_EQ(QalPlistLoader::GetInstance(), loader);
}

TEST_F(QalPlistLoaderTest, ASheetFileLoadsOnce) {
    widgets_test::LogLines logs;
    loader->AddPlist("single.plist", true);
    EXPECT_TRUE(loader->ContainPlist("single.plist"));
    EXPECT_NE(cache.find("single_a.png"), nullptr);
    EXPECT_NE(cache.find("single_b.png"), nullptr);
    loader->AddPlist("single.plist", true);
    // The second add leaves one entry, so one RemovePlist is enough to forget the sheet.
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"single.plist"}));
    // The "Plist =" line belongs to numbered series; a plain file loads without it.
    EXPECT_TRUE(logs.containing("Plist =").empty());
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

// Whoever empties the frame cache directly must not leave the loader believing its sheets are there.
TEST_F(QalPlistLoaderTest, AnEmptiedFrameCacheIsLoadedAgain) {
    loader->AddPlist("single.plist", true);
    ASSERT_NE(cache.find("single_a.png"), nullptr);
    cache.clear();
    // The name was recorded and never removed, so this answer has to take the cache's state into
    // account as well as the list.
    EXPECT_FALSE(loader->ContainPlist("single.plist"));
    loader->AddPlist("single.plist", true);
    EXPECT_NE(cache.find("single_a.png"), nullptr);
    // Loading again must not leave the stale entry beside the new one, which would make the name
    // appear twice.
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"single.plist"}));
}

TEST_F(QalPlistLoaderTest, NumberedSeriesIsLoadedWholeAndRecordedOncePerFile) {
    widgets_test::LogLines logs;
    loader->AddPlist("series.plist", true);
    EXPECT_EQ(logs.containing("Plist ="), (Names{"Plist = series0.plist.", "Plist = series1.plist."}));
    EXPECT_NE(cache.find("series_a.png"), nullptr);
    EXPECT_NE(cache.find("series_b.png"), nullptr);
    // Each file of the series is recorded under the requested name, not as series0.plist or
    // series1.plist, so two files give two equal entries.
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"series.plist", "series.plist"}));

    // Recorded: a second add loads and logs nothing.
    loader->AddPlist("series.plist", true);
    EXPECT_EQ(logs.containing("Plist =").size(), 2u);
    EXPECT_EQ(loader->GetLoadedNames().size(), 2u);

    // One removal per file before the name is gone.
    loader->RemovePlist("series.plist", false);
    EXPECT_TRUE(loader->ContainPlist("series.plist"));
    loader->RemovePlist("series.plist", false);
    EXPECT_FALSE(loader->ContainPlist("series.plist"));
    // A third removal finds no entry and does nothing.
    loader->RemovePlist("series.plist", false);
    EXPECT_TRUE(loader->GetLoadedNames().empty());
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(QalPlistLoaderTest, SeriesStopsAtTheFirstGap) {
    widgets_test::LogLines logs;
    loader->AddPlist("gap.plist", true);
    // gap0.plist loads, gap1.plist is not found, and the search ends there, so frames beyond the
    // gap stay out of the cache.
    EXPECT_EQ(logs.containing("Plist ="), (Names{"Plist = gap0.plist."}));
    EXPECT_NE(cache.find("gap_a.png"), nullptr);
    EXPECT_EQ(cache.find("gap_c.png"), nullptr);
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"gap.plist"}));
}

TEST_F(QalPlistLoaderTest, APlainFileWinsOverItsSeries) {
    widgets_test::LogLines logs;
    loader->AddPlist("both.plist", true);
    EXPECT_NE(cache.find("both_plain.png"), nullptr);
    // Once the plain file is found the series is not tried, even with traversal allowed.
    EXPECT_EQ(cache.find("both_series.png"), nullptr);
    EXPECT_TRUE(logs.containing("Plist =").empty());
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"both.plist"}));
}

TEST_F(QalPlistLoaderTest, NothingToLoadRecordsAndLogsNothing) {
    widgets_test::LogLines logs;
    loader->AddPlist("absent.plist", true);
    loader->AddPlist("series.plist", false);  // only the series exists, and traversal is off
    // Called directly, the traversal also treats a series without a first file as nothing to do.
    loader->AddPlistTraverse("absent.plist");
    EXPECT_TRUE(loader->GetLoadedNames().empty());
    EXPECT_FALSE(loader->ContainPlist("absent.plist"));
    EXPECT_FALSE(loader->ContainPlist("series.plist"));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_TRUE(logs.lines.empty());
    // An absent file is no asset error here, unlike a file that exists but cannot be parsed.
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(QalPlistLoaderTest, AMalformedSheetIsReportedAndNotRecorded) {
    widgets_test::LogLines logs;
    loader->AddPlist("broken.plist", true);
    // A failed read leaves no entry, so the name does not pass for a loaded sheet.
    EXPECT_FALSE(loader->ContainPlist("broken.plist"));
    EXPECT_EQ(eng::AssetErrors::count(), 1);
    EXPECT_EQ(logs.containing("broken.plist").size(), 1u);
}

TEST_F(QalPlistLoaderTest, SingleAndTraverseCanBeCalledDirectly) {
    loader->AddPlistSingle("single.plist");
    // The check for repeats sits in AddPlist, so a direct caller that adds twice also needs two
    // removals to clear the name.
    loader->AddPlistSingle("single.plist");  // no check here: recorded twice
    loader->AddPlistTraverse("series.plist");
    EXPECT_EQ(loader->GetLoadedNames(),
              (Names{"single.plist", "single.plist", "series.plist", "series.plist"}));
}

TEST_F(QalPlistLoaderTest, RemovePlistDropsTheFirstEntryAndKeepsTheOrder) {
    loader->AddPlist("single.plist", true);
    loader->AddPlist("series.plist", true);
    loader->AddPlist("gap.plist", true);
    // Entries stand in the order of loading, with the two files of the series next to each other.
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"single.plist", "series.plist", "series.plist", "gap.plist"}));

    loader->RemovePlist("never_added.plist", false);
    loader->RemovePlist("single", false);  // names are compared whole
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"single.plist", "series.plist", "series.plist", "gap.plist"}));

    loader->RemovePlist("series.plist", true);  // the flag changes nothing
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"single.plist", "series.plist", "gap.plist"}));
    loader->RemovePlist("single.plist", false);
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"series.plist", "gap.plist"}));
}

TEST_F(QalPlistLoaderTest, RemovedSheetKeepsItsFramesAndIsReadAgainOnTheNextAdd) {
    loader->AddPlist("single.plist", true);
    // The reference keeps the old frame alive after the cache replaces it. Its address therefore
    // cannot be reused by the new frame, which makes the pointer comparison at the end meaningful.
    eng::RefPtr<eng::SpriteFrame> before = cache.find("single_a.png");
    ASSERT_TRUE(before);
    EXPECT_TRUE(cache.isSheetLoaded("single.plist"));

    loader->RemovePlist("single.plist", false);
    EXPECT_FALSE(loader->ContainPlist("single.plist"));
    EXPECT_EQ(cache.find("single_a.png"), before.get());  // still there for sprites made by name
    // The cache must forget the sheet too, or the next add could find it marked as loaded and skip
    // the read.
    EXPECT_FALSE(cache.isSheetLoaded("single.plist"));

    loader->AddPlist("single.plist", true);
    EXPECT_TRUE(loader->ContainPlist("single.plist"));
    eng::SpriteFrame* after = cache.find("single_a.png");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());  // the file was read again
}

TEST_F(QalPlistLoaderTest, RemoveAllForgetsEveryEntryButNoFrame) {
    loader->AddPlist("single.plist", true);
    loader->AddPlist("series.plist", true);
    // Taken before RemoveAll, to show that the list is emptied without dropping a single frame.
    size_t frames = cache.size();
    loader->RemoveAll();
    EXPECT_TRUE(loader->GetLoadedNames().empty());
    EXPECT_FALSE(loader->ContainPlist("series.plist"));
    EXPECT_EQ(cache.size(), frames);
    // The cache tracks the actual file, series0.plist, while the loader lists series.plist, so
    // RemoveAll has to clear the marks of the numbered files as well.
    EXPECT_FALSE(cache.isSheetLoaded("series0.plist"));
    loader->AddPlist("series.plist", true);
    // Two entries again, not four, as the old ones are gone and the whole series has been loaded
    // anew.
    EXPECT_EQ(loader->GetLoadedNames(), (Names{"series.plist", "series.plist"}));
}

}  // namespace
