/*
 * Brings up each front screen the way a player would, by taps on a headless driver, and checks
 * where its buttons lie. A table pairs a name with a closure that builds the screen from nothing,
 * and the single test runs the whole table at three screen sizes. Each pass makes its own driver,
 * then drops the game and the scene, so no pass sees the one before. Errors from missing pictures
 * add up over all the passes and are checked once at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/app/headless.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/home/ui_game_help_layer.h"
#include "screens/home/ui_home_about.h"
#include "screens/home/ui_home_option_layer.h"
#include "tests/screens/home/front_test_support.h"
#include "ui/kit/qal_switch_button.h"

namespace {

// Every front screen as the player sees it, on narrow, common and wide screens: every button lies on
// the screen. With IRONHAIL_SHOT_DIR set the screens are also written there as PNG files to look a
class FrontScreensLook : public ih_test::FrontWorld {
  protected:
    // The name goes into the failure trace and into the PNG file name, so it has to be unique in
    // the table and fit for a file name.
    struct Screen {
        const char* name;
        std::function<void()> show;
    };

    // Walks the running scene and measures a button only if it and all its ancestors are visible,
    // so buttons inside a hidden panel do not count.
    static void checkButtonsOnScreen(const std::string& where) {
        eng::Size v = eng::Director::get().visibleSize();
        running()->walkInDrawOrder([&](eng::Node* n) {
            if (!dynamic_cast<QalButton*>(n) && !dynamic_cast<QalSwitchButton*>(n)) return;
            for (eng::Node* up = n; up; up = up->parent())
                if (!up->isVisible()) return;
            const eng::Size& s = n->contentSize();
            eng::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
            // The round icon buttons may lose their clear rim, never their face.
            const float rim = 4;
            // With a visible size of 1024 x 768 a button may reach from -4 to 1028 across and from
            // -4 to 772 up.
            EXPECT_TRUE(a.x >= -rim && a.y >= -rim && b.x <= v.width + rim && b.y <= v.height + rim)
                << where << ": a button spans (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y
                << ") on a screen of " << v.width << " x " << v.height;
        });
    }
};

TEST_F(FrontScreensLook, EveryScreenKeepsItsButtonsOnNarrowCommonAndWideScreens) {
    const Screen screens[] = {
        {"home",
         [this] {
             setProgress(1);
             showHome();
         }},
        {"options",
         [this] {
             setProgress(1);
             tap(showHome()->settingButton.get());
         }},
        {"about", [this] { tap(showHome()->aboutButton.get()); }},
        {"help", [this] { tap(showHome()->helpButton.get()); }},
        {"endless_locked",
         [this] {
             setProgress(2);
             tap(showHome()->unlimitedButton.get());
             // An ASSERT inside this lambda leaves only the lambda, so the button check after
             // show() still runs.
             ASSERT_NE(find<UIDialogLayer>(running()), nullptr);
         }},
        {"map_page1",
         [this] {
             setProgress(6);
             showMap(1);
             seconds(0.5f);
         }},
        {"map_page2",
         [this] {
             setProgress(12);
             showMap(2);
             seconds(0.5f);
         }},
        {"info_open",
         [this] {
             setProgress(6);
             // The point is covered by this part's mask alone, so no overlapping neighbour can
             // take the tap. Stage 4 lies within progress 6; the next entry taps stage 8, which
             // lies beyond it.
             tapAt(pointOnPart(showMap(1)->partOfStage(4), true));
             seconds(1);
         }},
        {"info_closed",
         [this] {
             setProgress(6);
             tapAt(pointOnPart(showMap(1)->partOfStage(8), true));
             seconds(1);
         }},
        {"info_page2",
         [this] {
             setProgress(12);
             tapAt(pointOnPart(showMap(2)->partOfStage(11), true));
             seconds(1);
         }},
    };
    // The count is shared by the process, so errors left by earlier tests must not reach the check
    // at the end.
    eng::AssetErrors::reset();
    const std::pair<int, int> sizes[] = {{1024, 768}, {1365, 768}, {1792, 768}};
    const char* dir = std::getenv("IRONHAIL_SHOT_DIR");
    for (auto [w, h] : sizes) {
        for (const Screen& s : screens) {
            std::string where = std::string(s.name) + " at " + std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(where);
            // Made before the screen, so that the screen is laid out at this size.
            eng::HeadlessDriver driver(w, h);
            ASSERT_TRUE(driver.ok());
            s.show();
            ASSERT_NE(running(), nullptr);
            checkButtonsOnScreen(where);
            if (dir) {
                driver.render();
                // The width alone tells the sizes apart, because all three share one height.
                std::string file = std::string(dir) + "/" + s.name + "_" + std::to_string(w) + ".png";
                EXPECT_TRUE(driver.savePng(file)) << file;
            }
            // The scenes go while the driver still exists; it is destroyed at the end of this loop
            // body.
            GameScene::clear();
            eng::Director::get().reset();
        }
    }
    EXPECT_EQ(eng::AssetErrors::count(), 0) << "every picture of these screens is there";
}

}  // namespace
