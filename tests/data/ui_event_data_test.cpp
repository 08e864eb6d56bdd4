/*
 * Checks that the UI event record lives in memory only. It starts from fixed values, and its Load
 * and Save report success without writing to the store, so a DataPool can handle it like the saved
 * records while a new object begins from the initial values again.
 */
#include "data/ui_event_data.h"

#include <gtest/gtest.h>

#include "common/data_pool.h"
#include "tests/common/store_sandbox.h"

namespace {

class UIEventDataTest : public ih_test::StoreSandbox {};

TEST_F(UIEventDataTest, StartsWithItsInitialValues) {
    UIEventData e;
    EXPECT_EQ(*e.GetName(), "UIEventData");
    EXPECT_EQ(e.m_SelectIndex, -1);
    EXPECT_EQ(e.m_UnlimitedMoney, 0);
    EXPECT_EQ(e.m_CurrentStage, -1);
    EXPECT_FALSE(e.m_NewStageUnlocked);
    EXPECT_EQ(e.m_LotteryAward, 0);
}

TEST_F(UIEventDataTest, RegistryLoadSucceedsWithoutTouchingTheStore) {
    Common::DataPool pool;
    auto* e = new UIEventData();
    // Any value other than the initial -1 works here: a reset during the pool's Load would then
    // show.
    e->m_CurrentStage = 4;
    ASSERT_TRUE(pool.AddData(e, nullptr));
    EXPECT_TRUE(pool.Load());
    EXPECT_TRUE(pool.Save());
    EXPECT_EQ(e->m_CurrentStage, 4) << "Init must not have reset anything";
    EXPECT_EQ(store().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(store().filePath()));
    pool.ReleaseData();  // releasable: deleted here
}

TEST_F(UIEventDataTest, NothingSurvivesARestart) {
    {
        UIEventData e;
        e.m_CurrentStage = 99;
        e.m_SelectIndex = 3;
        EXPECT_TRUE(e.Save());
    }
    restart();
    UIEventData again;
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.m_CurrentStage, -1);
    EXPECT_EQ(again.m_SelectIndex, -1);
}

}  // namespace
