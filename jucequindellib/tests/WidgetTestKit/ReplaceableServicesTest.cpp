/*
 * Checks that scoped replacements of the library's services nest and undo themselves. One typed
 * test runs for menus, dialogs, file choosers and the millisecond clock; each service type names
 * its registry and its replacement, and supplies an Ask that turns the library's answer into an
 * int. A replacement built with n must make Ask return n, which is all the shared test relies on.
 * Two further tests cover the clock's default and its manual form.
 */
#include "ManualClock.h"
#include "ModalAnswers.h"

#include "dialogs/QuindelDialog.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Each service with a replacement answering n and the answer read back
// through the library's own call.
struct MenuService
{
    using Services = MenuRunners;
    using Replacement = ScopedMenuAnswer;
    static int Ask()
    {
        juce::PopupMenu menu;
        menu.addItem(1, "one");
        return RunMenu(menu, MenuOptionsAt(nullptr));
    }
};

struct DialogService
{
    using Services = DialogRunners;
    using Replacement = ScopedDialogAnswer;
    static int Ask()
    {
        QuindelDialog dialog("d", 200, 100, nullptr);
        return RunDialog(dialog);
    }
};

struct ChooserService
{
    using Services = FileChooserRunners;
    struct Replacement : ScopedFileChooserAnswer
    {
        // A chooser answers with a file, so the number travels as the file name: 3 becomes
        // "/tmp/3", and Ask reads 3 back from it.
        explicit Replacement(int n) : ScopedFileChooserAnswer("/tmp/" + std::to_string(n)) {}
    };
    static int Ask()
    {
        const auto file = RunFileChooser({});
        // No file gives -1, which matches neither of the numbers the test expects.
        return file ? file->getFileName().getIntValue() : -1;
    }
};

struct ClockService
{
    using Services = MillisecondClocks;
    using Replacement = ManualClock;
    static int Ask() { return static_cast<int>(MillisecondsNow()); }
};

template <typename Service>
class ReplaceableServiceTest : public ::testing::Test
{
};

using ServiceTypes = ::testing::Types<MenuService, DialogService, ChooserService, ClockService>;
TYPED_TEST_SUITE(ReplaceableServiceTest, ServiceTypes);

TYPED_TEST(ReplaceableServiceTest, InnermostScopeAnswersAndEachScopeRestoresTheOneBefore)
{
    using Services = typename TypeParam::Services;
    auto* const original = &Services::Current();
    // Holds only if no replacement is still in force from elsewhere when the test starts.
    EXPECT_EQ(original, &Services::Default());
    {
        typename TypeParam::Replacement outer(3);
        EXPECT_EQ(TypeParam::Ask(), 3);
        {
            typename TypeParam::Replacement inner(4);
            EXPECT_EQ(TypeParam::Ask(), 4);
        }
        EXPECT_EQ(TypeParam::Ask(), 3);
        // The cast turns the replacement's address into that of its service base, the type the
        // registry hands out.
        EXPECT_EQ(&Services::Current(), static_cast<decltype(original)>(&outer));
    }
    EXPECT_EQ(&Services::Current(), original);
}

TEST(MillisecondClock, TheDefaultFollowsJucesCounter)
{
    const juce::uint32 before = juce::Time::getMillisecondCounter();
    const std::uint32_t now = MillisecondsNow();
    // Real time goes on between the calls, so the reading is held between two counter values
    // instead of compared with one.
    EXPECT_GE(now, before);
    EXPECT_LE(now, juce::Time::getMillisecondCounter());
}

TEST(MillisecondClock, TheManualClockMovesOnlyWhenTold)
{
    ManualClock clock(500);
    EXPECT_EQ(MillisecondsNow(), 500u);
    clock.Advance(299);
    EXPECT_EQ(MillisecondsNow(), 799u);
    // Set may also move the clock back, here from 799 to 10.
    clock.Set(10);
    EXPECT_EQ(MillisecondsNow(), 10u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
