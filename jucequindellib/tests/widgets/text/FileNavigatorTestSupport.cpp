/*
 * Sets up a temporary folder of files and subfolders and builds a navigator over it from a
 * description. NewBuilder provides a fresh builder, BuildNavigator builds the element with its
 * three children and connects its "FileChanged" signal to a slot that collects the announced
 * paths. The accessors look the components up in the current builder at each call, so they need a
 * successful build first, and references they gave out should not be kept across NewBuilder.
 */
#include "FileNavigatorTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

#include <filesystem>
#include <fstream>

namespace Quindel::JuceQuindelLib::Testing
{
FileNavigatorTest::FileNavigatorTest()
{
    NewBuilder();
    for (const char* file : {"a.wav", "b.aif", "c", "d.txt"})
        Touch(std::string("files/") + file);
    for (const char* folder : {"f1", "f2", "f3"})
        std::filesystem::create_directories(PathOf(folder));
    // Registered once for the whole test; each successful BuildNavigator connects its new
    // navigator to this same slot.
    mJournal.RegisterSlot(
        "announced", DeclarativeUI::kSignalString,
        DeclarativeUI::Slot<void(const std::string&)>([this](const std::string& path) { mAnnounced.push_back(path); }));
}

void FileNavigatorTest::NewBuilder()
{
    // Takes the components of the previous build off the root before their builder is replaced.
    mRoot.ClearSmartChildren();
    mAnnounced.clear();
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
    // The registry belongs to the builder, so the button type has to be registered anew for each
    // one.
    mBuilder->GetElementRegistry().Register(
        "pointed_button",
        {[](const DeclarativeUI::ElementFactoryInput& input) -> std::unique_ptr<DeclarativeUI::SmartComponent>
         { return std::make_unique<PointedButton>(input.mTitle); },
         true});
}

// The attributes are pasted into the start tag as they are. The children's titles are fixed,
// because the navigator and the accessors below find them by these names.
bool FileNavigatorTest::BuildNavigator(const std::string& attributes)
{
    const std::string children = "<label title=\"file_selector\" x=\"0\" y=\"0\" w=\"60\" h=\"10\"/>"
                                 "<pointed_button title=\"next_file\" x=\"60\" y=\"0\" w=\"10\" h=\"10\"/>"
                                 "<pointed_button title=\"previous_file\" x=\"70\" y=\"0\" w=\"10\" h=\"10\"/>";
    const bool built =
        Build(DeclarativeUI::Testing::Description("<file_navigator title=\"nav\" x=\"0\" y=\"0\" w=\"80\" h=\"10\" " +
                                                  attributes + ">" + children + "</file_navigator>"));
    // After a failed build there is no navigator to connect, and the log is left as it is.
    if (built)
    {
        EXPECT_TRUE(DeclarativeUI::SignalConnector(&Navigator(), &mJournal).Connect("FileChanged", "announced"));
        // Drops the lines of the build, so tests see only what their own actions log.
        mLog->mLines.clear();
    }
    return built;
}

FileNavigator& FileNavigatorTest::Navigator() const
{
    auto* navigator = dynamic_cast<FileNavigator*>(mBuilder->GetComponent("nav"));
    EXPECT_NE(navigator, nullptr);
    return *navigator;
}

DeclarativeUI::SmartComponent& FileNavigatorTest::Selector() const
{
    return *mBuilder->GetComponent("file_selector");
}

Button& FileNavigatorTest::NextButton() const
{
    // The cast to a reference throws std::bad_cast when the component is no Button, so a wrong
    // type fails the test at once.
    return dynamic_cast<Button&>(*mBuilder->GetComponent("next_file"));
}

Button& FileNavigatorTest::PreviousButton() const
{
    return dynamic_cast<Button&>(*mBuilder->GetComponent("previous_file"));
}

std::string FileNavigatorTest::PathOf(const std::string& name) const
{
    // Plain joining without a check that the entry exists; tests use it for missing names such as
    // f9 too.
    return mTemp / ("files/" + name);
}

std::string FileNavigatorTest::CurrentName() const
{
    return std::filesystem::path(Navigator().GetCurrentPath()).filename().string();
}

std::string FileNavigatorTest::Touch(const std::string& relative) const
{
    const std::string path = mTemp / relative;
    // Makes the folders on the way, so "gone/c" works without preparing "gone" first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of the statement, so the empty file is on disk
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << "";
    return path;
}
} // namespace Quindel::JuceQuindelLib::Testing
