// The level select: the passed-levels record made on first use and read through its
// recovery, the unlocked buttons, pages of nine, choosing a level, and the way back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Text.h"
#include "screens/ScreenRig.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Usable takes three signs together: the button is interactable, its second child is hidden and
// its first child's text is white. One differing sign makes it false, so a false result says that
// the button is locked in some way but not in which. The child order matters, as the first child
// must carry the Text.
bool Usable(eg::GameObject* button) {
  return button->GetComponent<eg::Button>()->interactable &&
         !button->transform().GetChild(1)->gameObject().activeSelf() &&
         button->transform().GetChild(0)->gameObject().GetComponent<eg::Text>()->color ==
             eg::Color::white();
}

// Both ends are included, so Range(10, 18) gives nine numbers; a start above the end gives an
// empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST(LevelSelect, FirstLaunchStoresLevelOneAndShowsTheFirstPage) {
  ScreenRig r;
  // Checked before the select opens, so the record found afterwards is the work of opening it and
  // not of the rig.
  ASSERT_EQ(r.table.GetString("ADD_LEVEL"), "");
  r.OpenLevelSelect();
  EXPECT_EQ(r.table.GetString("ADD_LEVEL"), "{\"listLevelPassed\":[1]}");
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(1, 9)));
  EXPECT_FALSE(r.ui->btnInitPreLevels->activeInHierarchy());
  EXPECT_TRUE(r.ui->btnInitNexLevels->activeInHierarchy());
  EXPECT_TRUE(Usable(r.LevelButton(1)));
  EXPECT_FALSE(Usable(r.LevelButton(2)));
  // The side panels have landed beside the field, still covered.
  EXPECT_FLOAT_EQ(r.ui->leftControll->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(r.ui->blackScreenLeftControll->color.a, 1);
  EXPECT_TRUE(r.ui->smokeEffectsImpact.front()->activeSelf());
}

TEST(LevelSelect, ARecordOfOneTwoThreeUnlocksExactlyThoseLevels) {
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,2,3]}"));
  r.OpenLevelSelect();
  for (int level = 1; level <= 9; ++level)
    EXPECT_EQ(Usable(r.LevelButton(level)), level <= 3) << level;
  // A locked button takes no click.
  r.Click(r.LevelButton(4));
  // 0 stands for no level chosen, so the click on level 4 left no trace.
  EXPECT_EQ(r.ui->selectedLevel(), 0);
}

TEST(LevelSelect, ADamagedRecordUnlocksTheLevelsItStillNames) {
  // The text breaks off after a comma: 1 and 2 are still whole, the closing brackets are gone.
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,2,"));
  r.OpenLevelSelect();
  // The mended text is back in the table, so the recovery is stored and not just used for this one
  // showing.
  EXPECT_EQ(r.table.GetString("ADD_LEVEL"), "{\"listLevelPassed\":[1,2]}");
  EXPECT_TRUE(Usable(r.LevelButton(1)));
  EXPECT_TRUE(Usable(r.LevelButton(2)));
  EXPECT_FALSE(Usable(r.LevelButton(3)));
}

TEST(LevelSelect, AStoredValueOfTheWrongKindIsKeptNotWrittenOver) {
  ScreenRig r([](eg::SettingsTable& t) { t.SetInt("ADD_LEVEL", 7); });
  r.OpenLevelSelect();
  EXPECT_EQ(r.table.GetString("ADD_LEVEL"), "{\"listLevelPassed\":[1]}");
  // The old value moves to a second key with its type intact: it must equal the integer 7, not the
  // text "7".
  const std::optional<eg::SettingValue> kept = r.table.Value("ADD_LEVEL_DAMAGED");
  // An ASSERT, because the next check dereferences the optional, which must not be done when it is
  // empty.
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, eg::SettingValue(7));
}

TEST(LevelSelect, PagesOfNineWithThePageButtonsShownOnlyWhereThereIsAPage) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.Click(r.ui->btnInitNexLevels.Get());
  // The bounds are zero-based and the end is excluded: [9, 18) covers levels 10 to 18.
  EXPECT_EQ(r.ui->pageBegin(), 9);
  EXPECT_EQ(r.ui->pageEnd(), 18);
  r.Frames(1);  // the old page goes at the end of the step
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(10, 18)));
  EXPECT_TRUE(r.ui->btnInitPreLevels->activeInHierarchy());
  EXPECT_TRUE(r.ui->btnInitNexLevels->activeInHierarchy());
  r.Click(r.ui->btnInitPreLevels.Get());
  r.Frames(1);
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(1, 9)));
  EXPECT_FALSE(r.ui->btnInitPreLevels->activeInHierarchy());
  // To the last page: 91 to 99, and no page after it.
  for (int i = 0; i < 10; ++i) r.Click(r.ui->btnInitNexLevels.Get());
  r.Frames(1);
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(91, 99)));
  EXPECT_FALSE(r.ui->btnInitNexLevels->activeInHierarchy());
}

TEST(LevelSelect, APageRunningPastTheListIsCutAtItsEnd) {
  ScreenRig r;
  r.OpenLevelSelect();
  // 95 entries leave a last page of five. Nine turns move the start from 0 to 81, the last page
  // that is still whole.
  r.lc->listLevelButton.resize(95);
  for (int i = 0; i < 9; ++i) r.Click(r.ui->btnInitNexLevels.Get());
  ASSERT_EQ(r.ui->pageBegin(), 81);
  r.Click(r.ui->btnInitNexLevels.Get());  // [90, 99) runs past the 95 templates
  r.Frames(1);
  EXPECT_THAT(r.LevelIds(), ElementsAre());
  r.ui->InitLevelsPanel();  // as the way home rebuilds the page
  // The rebuilt page still starts at 90 but stops at the list's end, so entries 90 to 94 give
  // levels 91 to 95.
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(91, 95)));
}

TEST(LevelSelect, ChoosingLevelSevenBuildsItBehindTheCurtain) {
  // Levels 2 to 6 are absent from the record, so button 7 opens by its own entry and not because
  // the levels before it were passed.
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,7]}"));
  r.OpenLevelSelect();
  r.Click(r.LevelButton(7));
  EXPECT_EQ(r.lc->level, 7);
  EXPECT_EQ(r.ui->levelText->text, "7");
  EXPECT_EQ(r.ui->levelInChangingScreen->text, "7");
  EXPECT_TRUE(r.Blocking());
  // The click takes about 0.03 s of its own, which is why 0.9 s here means 0.93 s after the press.
  r.Seconds(0.9);  // t ≈ 0.93: the curtain is closing, nothing built yet
  EXPECT_FALSE(r.gc->clonePlayer);
  EXPECT_TRUE(r.Shown("Start"));
  r.Seconds(0.15);  // t ≈ 1.08
  EXPECT_TRUE(r.gc->clonePlayer);
  EXPECT_FALSE(r.Shown("Start"));
  // The nine buttons outlive the hiding of the screen by a moment, so hiding it and clearing the
  // page are separate steps.
  EXPECT_EQ(r.ui->levelChoosingPanel->transform().childCount(), 9);
  r.Seconds(0.1);  // the old page goes at 1.1 s
  EXPECT_TRUE(r.LevelButtons().empty());
  r.Seconds(1.5);  // t ≈ 2.6
  EXPECT_FALSE(r.Blocking());
  EXPECT_FALSE(r.ui->upCurtain->activeSelf());
}

TEST(LevelSelect, ALevelOfZeroStartsNothing) {
  ScreenRig r;
  // Set directly, since the buttons start at level 1 and none of them could send a 0.
  r.ui->SetLevelIndex(0);
  r.ui->PlayLevel();
  // A real choice has its tank by about 1.08 s, so after 1.5 s a missing tank means that nothing
  // was started.
  r.Seconds(1.5);
  EXPECT_FALSE(r.gc->clonePlayer);
  EXPECT_FALSE(r.Blocking());
  EXPECT_TRUE(r.Shown("Start"));
}

TEST(LevelSelect, BackToTheTitleFromTheThirdPageThenStartShowsTheFirstPage) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.Click(r.ui->btnInitNexLevels.Get());
  r.Click(r.ui->btnInitNexLevels.Get());
  // Two turns of nine, 0 to 9 to 18, so the third page is up before going back.
  ASSERT_EQ(r.ui->pageBegin(), 18);
  r.Click(r.ui->btnBackToMenu.Get());
  EXPECT_TRUE(r.Blocking());
  r.Seconds(0.8);
  EXPECT_FALSE(r.Blocking());
  EXPECT_TRUE(r.LevelButtons().empty());
  EXPECT_FALSE(r.ui->btnInitPreLevels->activeSelf());
  EXPECT_FALSE(r.ui->btnInitNexLevels->activeSelf());
  EXPECT_FLOAT_EQ(r.ui->btnStart->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(r.ui->leftControll->transform().localPosition().x, -880);
  EXPECT_FALSE(r.ui->smokeEffectsImpact.front()->activeSelf());
  r.Click(r.ui->btnStart.Get());
  r.Seconds(2.6);
  // The start was 18 when the title was called back, so levels 1 to 9 show that the page does not
  // carry over.
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(1, 9)));
}
